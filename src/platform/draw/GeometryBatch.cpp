/*
 * Turns shapes into one indexed triangle list in drawable pixels, with soft edges made by fading
 * vertex alpha to zero. The filled shapes build a transformed outline in scratch_ and pass it to
 * the pixel FillPolygon, which lays a solid inner ring and a clear outer ring, fills the inside
 * through Triangulate and bridges the two rings. Strokes and gradient quads append their own
 * vertices and indices. Shapes accumulate in call order, which is also their paint order, until
 * Draw submits them together; Draw leaves the vectors filled.
 */
#include "platform/draw/GeometryBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/SoftRasterizer.h"

namespace zentrak {

namespace {

constexpr float kPi = 3.14159265358979f;

// Clamps and then rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
SDL_Color ToSdl(const Color& c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// A quarter turn that keeps the length: (1, 0) becomes (0, 1).
Vec2 Perp(Vec2 v) {
    return {-v.y, v.x};
}

}  // namespace

// The longer of the images of the two unit axes. Radii and stroke widths are converted to pixels
// with it.
float Affine2::MaxScale() const {
    return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d));
}

// The product applies o first and then this transform, so o's translation is itself scaled and
// turned by this one.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

GeometryBatch::GeometryBatch() {
    // Starting capacities only, with three indices per vertex (3 × 16384 = 49152); the vectors
    // still grow when a batch needs more.
    vertices_.reserve(16384);
    indices_.reserve(49152);
    scratch_.reserve(512);
    normals_.reserve(512);
    subdivided_.reserve(1024);
    ring_.reserve(512);
}

// Appends triangles for the polygon whose vertices already sit at base, in the same order as
// points. The points serve only for the geometry tests; what is drawn are the vertices.
// Multiplying by sign makes a corner that turns the polygon's way positive for either winding.
void GeometryBatch::Triangulate(int base, const Vec2* points, int count, bool counterClockwise) {
    auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    const float sign = counterClockwise ? 1.0f : -1.0f;
    bool convex = true;
    // The small negative tolerance lets collinear points through, which FillPolygon creates in
    // numbers when it cuts straight edges, despite rounding noise.
    for (int i = 0; i < count && convex; ++i)
        convex = sign * cross(points[i], points[(i + 1) % count], points[(i + 2) % count]) >= -1e-4f;
    if (convex) {
        // A fan: its shared edges run out from one corner, which every rasterizer fills without
        // seams (SDL's software one leaves gaps along shared edges that lie nearly flat).
        for (int i = 1; i + 1 < count; ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
        return;
    }
    // Ear clipping: cut off a corner that turns the polygon's way and holds no other vertex.
    ring_.clear();
    for (int i = 0; i < count; ++i) ring_.push_back(i);
    // Bounds the search when no corner qualifies. While each round finds an ear, the tests stay
    // well below it: 5 points allow 25 tests and need at most 5 + 4.
    int guard = count * count;
    size_t i = 0;
    while (ring_.size() > 3 && guard-- > 0) {
        const size_t n = ring_.size();
        const int a = ring_[(i + n - 1) % n], b = ring_[i % n], c = ring_[(i + 1) % n];
        bool ear = sign * cross(points[a], points[b], points[c]) > 1e-6f;
        for (size_t k = 0; ear && k < n; ++k) {
            int p = ring_[k];
            if (p == a || p == b || p == c) continue;
            // A vertex exactly on the candidate's border counts as inside and blocks the ear.
            ear = !(sign * cross(points[a], points[b], points[p]) >= 0 &&
                    sign * cross(points[b], points[c], points[p]) >= 0 &&
                    sign * cross(points[c], points[a], points[p]) >= 0);
        }
        if (ear) {
            indices_.insert(indices_.end(), {base + a, base + b, base + c});
            // The index i is not wrapped when it grows, hence the remainder here and above.
            ring_.erase(ring_.begin() + static_cast<long>(i % n));
        } else {
            ++i;
        }
    }
    if (ring_.size() == 3)
        indices_.insert(indices_.end(), {base + ring_[0], base + ring_[1], base + ring_[2]});
}

void GeometryBatch::FillPolygon(const Affine2& m, const Vec2* points, int count, const Color& color,
                                float feather) {
    // The points must not lie in scratch_, which is emptied before they are read. Feather is in
    // pixels already and is passed on unscaled.
    scratch_.clear();
    for (int i = 0; i < count; ++i) scratch_.push_back(m.Apply(points[i]));
    FillPolygon(scratch_.data(), count, color, feather);
}

void GeometryBatch::StrokePolyline(const Affine2& m, const Vec2* points, int count, float width,
                                   const Color& color, float feather) {
    if (count < 1 || color.a <= 0.0f) return;
    // In pixels: the path, and the stroke's half width (the transforms here scale evenly).
    scratch_.clear();
    for (int i = 0; i < count; ++i) {
        const Vec2 p = m.Apply(points[i]);
        // Dropping points that nearly coincide with the last kept one means dir never normalizes a
        // zero vector.
        if (scratch_.empty() || glm::length(p - scratch_.back()) > 1e-3f) scratch_.push_back(p);
    }
    const float hw = width * 0.5f * m.MaxScale();
    const int n = static_cast<int>(scratch_.size());
    if (n == 1 || hw <= 0) {
        // A path that shrinks to one point becomes a dot. The centre is passed by value, so
        // FillEllipse may clear scratch_.
        if (hw > 0) FillEllipse(Affine2{}, scratch_[0], Vec2(hw), color, feather);
        return;
    }
    const SDL_Color solid = ToSdl(color);
    const SDL_Color clear{solid.r, solid.g, solid.b, 0};
    // The fade straddles the nominal edge: a half width of 5 with feather 1 gives 4.5 and 5.5. For
    // a hairline the inner distance stops at 0, so the two solid vertices meet on the path instead
    // of crossing over.
    const float inner = std::max(hw - feather * 0.5f, 0.0f), outer = hw + feather * 0.5f;
    auto dir = [&](int i) { return glm::normalize(scratch_[i + 1] - scratch_[i]); };

    // A ribbon of cross-sections (clear, solid, solid, clear) along the path, one at each vertex:
    // the joins are mitred (the track bends gently) and the two ends get round caps. (Cutting
    // segments into steps would leave seams with SDL's software rasterizer.)
    auto section = [&](Vec2 c, Vec2 normal, float scale) {
        PushVertex(c + normal * outer * scale, clear);
        PushVertex(c + normal * inner * scale, solid);
        PushVertex(c - normal * inner * scale, solid);
        PushVertex(c - normal * outer * scale, clear);
    };
    auto joinRibbon = [&](int from) {  // quads between the sections at vertex `from` and `from + 4`
        for (int k = 0; k < 3; ++k) {
            const int a0 = from + k, a1 = from + k + 1, b0 = from + 4 + k, b1 = from + 4 + k + 1;
            // Two triangles for each of the three bands: fade, solid core, fade.
            indices_.insert(indices_.end(), {a0, b0, b1, a0, b1, a1});
        }
    };
    for (int i = 0; i < n; ++i) {
        // The normal at a vertex: of its segment at the ends, the mitre of both between them.
        Vec2 nrm = Perp(dir(std::min(i, n - 2)));
        float scale = 1;
        if (i > 0 && i < n - 1) {
            const Vec2 in = Perp(dir(i - 1)), mid = in + nrm;
            // Where the path doubles straight back the two normals cancel, and the segment's own
            // normal is kept.
            if (glm::length(mid) > 1e-3f) {
                nrm = glm::normalize(mid);
                // Lengthens the section so that the stroke keeps its width through the bend. A
                // right-angle turn gives 1 / 0.707 = 1.41; the floor of 0.5 caps it at 2.
                scale = 1.0f / std::max(glm::dot(nrm, in), 0.5f);
            }
        }
        // Taken before the section is pushed. Subtracting 4 finds the previous section only
        // because nothing else adds vertices inside this loop.
        const int at = static_cast<int>(vertices_.size());
        section(scratch_[i], nrm, scale);
        if (i > 0) joinRibbon(at - 4);
    }
    // Round caps: half discs beyond each end.
    for (int end = 0; end < 2; ++end) {
        const Vec2 c = end == 0 ? scratch_[0] : scratch_[n - 1];
        const Vec2 out = end == 0 ? -dir(0) : dir(n - 2);
        const float base = std::atan2(out.y, out.x);
        const int steps = std::max(4, SegmentsFor(hw) / 2);
        const int center = static_cast<int>(vertices_.size());
        PushVertex(c, solid);
        for (int k = 0; k <= steps; ++k) {
            // Sweeps from 90 degrees before the outward direction to 90 degrees after it, so the
            // cap starts and ends on the path's end section, which has the same inner and outer
            // distances.
            const float t = base - kPi * 0.5f + kPi * k / steps;
            const Vec2 u(std::cos(t), std::sin(t));
            PushVertex(c + u * inner, solid);
            PushVertex(c + u * outer, clear);
        }
        for (int k = 0; k < steps; ++k) {
            // Rim vertices come in solid, clear pairs after the centre: for k = 0 they are center
            // + 1 to center + 4. Each step adds one fan triangle and one fading quad.
            const int i0 = center + 1 + 2 * k, o0 = i0 + 1, i1 = i0 + 2, o1 = i0 + 3;
            indices_.insert(indices_.end(), {center, i0, i1, i0, o0, o1, i0, o1, i1});
        }
    }
}

// A radius of 30 px gives 62 segments. The lower bound takes over below about 6 px, the upper
// above about 76 px.
int GeometryBatch::SegmentsFor(float pixelRadius) const {
    // About one segment per 3 px of rim keeps circles round without wasting vertices.
    int n = static_cast<int>(2 * kPi * pixelRadius / 3.0f);
    return std::clamp(n, 12, 160);
}

// The texture coordinates stay zero because the batch is drawn without a texture.
void GeometryBatch::PushVertex(Vec2 p, SDL_Color c) {
    vertices_.push_back(SDL_Vertex{{p.x, p.y}, c, {0, 0}});
}

// The input is often scratch_.data(), so nothing in here may change scratch_; the work goes into
// subdivided_, normals_ and ring_.
void GeometryBatch::FillPolygon(const Vec2* input, int inputCount, const Color& color, float feather) {
    if (inputCount < 3 || color.a <= 0.0f) return;
    // Long edges are cut into short ones: a rasterizer that scans each triangle's bounding box
    // (SDL's software one) then never scans a long diagonal sliver of the rim.
    subdivided_.clear();
    for (int i = 0; i < inputCount; ++i) {
        const Vec2 a = input[i], b = input[(i + 1) % inputCount];
        // Pieces come out no longer than kMaxEdge unless the limit of 64 is reached. Each edge
        // adds its start but not its end, which the next edge contributes.
        const int pieces = std::min(64, static_cast<int>(glm::length(b - a) / kMaxEdge) + 1);
        for (int k = 0; k < pieces; ++k)
            subdivided_.push_back(a + (b - a) * (static_cast<float>(k) / pieces));
    }
    const Vec2* points = subdivided_.data();
    const int count = static_cast<int>(subdivided_.size());
    // Winding decides which side is outward.
    float area = 0;
    // The shoelace sum, twice the signed area. The square (0,0), (1,0), (1,1), (0,1) gives 2, so
    // outward is -1 and its first edge gets the normal (0, -1), pointing away from the inside.
    for (int i = 0; i < count; ++i) {
        const Vec2& p = points[i];
        const Vec2& q = points[(i + 1) % count];
        area += p.x * q.y - q.x * p.y;
    }
    if (std::fabs(area) < 1e-6f) return;
    const float outward = area > 0 ? -1.0f : 1.0f;

    normals_.clear();
    for (int i = 0; i < count; ++i) {
        Vec2 prev = points[(i + count - 1) % count];
        Vec2 cur = points[i];
        Vec2 next = points[(i + 1) % count];
        Vec2 e0 = cur - prev, e1 = next - cur;
        float l0 = glm::length(e0), l1 = glm::length(e1);
        // An edge of zero length, left by repeated points, adds no normal, so the other edge
        // decides alone.
        Vec2 n0 = l0 > 1e-6f ? Perp(e0 / l0) * outward : Vec2(0);
        Vec2 n1 = l1 > 1e-6f ? Perp(e1 / l1) * outward : Vec2(0);
        Vec2 n = n0 + n1;
        float len = glm::length(n);
        // Opposite normals cancel at a spike that folds back on itself; the previous edge's normal
        // stands in, avoiding a division by zero.
        if (len < 1e-6f) {
            normals_.push_back(n0);
            continue;
        }
        n /= len;
        // Miter: keep the rim width constant along both edges, bounded at sharp corners.
        float cosHalf = std::max(glm::dot(n, l0 > 1e-6f ? n0 : n1), 0.25f);
        normals_.push_back(n / cosHalf);
    }

    const SDL_Color solid = ToSdl(color);
    const SDL_Color clear{solid.r, solid.g, solid.b, 0};
    const float half = feather * 0.5f;
    const int base = static_cast<int>(vertices_.size());
    // The inner ring must come first, since Triangulate numbers its corners from base. The true
    // outline lies halfway through the fade.
    for (int i = 0; i < count; ++i) PushVertex(points[i] - normals_[i] * half, solid);
    for (int i = 0; i < count; ++i) PushVertex(points[i] + normals_[i] * half, clear);
    Triangulate(base, points, count, area > 0);
    for (int i = 0; i < count; ++i) {
        int j = (i + 1) % count;
        int in0 = base + i, in1 = base + j, out0 = base + count + i, out1 = base + count + j;
        indices_.insert(indices_.end(), {in0, out0, out1, in0, out1, in1});
    }
}

void GeometryBatch::FillEllipse(const Affine2& m, Vec2 center, Vec2 radius, const Color& color,
                                float feather) {
    // The larger radius sets the segment count, so a flat ellipse is as fine as a circle of its
    // long axis.
    float pixelRadius = std::max(radius.x, radius.y) * m.MaxScale();
    if (pixelRadius < 0.25f) return;
    int n = SegmentsFor(pixelRadius);
    scratch_.clear();
    for (int i = 0; i < n; ++i) {
        float t = 2 * kPi * i / n;
        scratch_.push_back(m.Apply(center + Vec2(std::cos(t) * radius.x, std::sin(t) * radius.y)));
    }
    FillPolygon(scratch_.data(), n, color, feather);
}

void GeometryBatch::FillRoundedRect(const Affine2& m, Vec2 center, Vec2 size, float radius,
                                    const Color& color, float feather) {
    Vec2 half = size * 0.5f;
    // A radius beyond half the shorter side would make the corners overlap: 100 × 40 with radius
    // 30 is drawn with 20, as a pill.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    // The value 1 for sharp corners only keeps the division below valid.
    int perCorner = radius > 0 ? std::max(2, SegmentsFor(radius * m.MaxScale()) / 4) : 1;
    scratch_.clear();
    const Vec2 corners[4] = {{half.x - radius, half.y - radius},
                             {-half.x + radius, half.y - radius},
                             {-half.x + radius, -half.y + radius},
                             {half.x - radius, -half.y + radius}};
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= perCorner; ++i) {
            // Corner k covers the quarter turn starting at k × 90 degrees, so the order of corners
            // must match. In a pill neighbouring arcs share an end point, and FillPolygon copes
            // with the repeat.
            float t = kPi * 0.5f * (k + static_cast<float>(i) / perCorner);
            Vec2 p = center + corners[k] + Vec2(std::cos(t), std::sin(t)) * radius;
            scratch_.push_back(m.Apply(p));
            // With no radius all the points of a corner coincide, so one is enough.
            if (radius == 0) break;
        }
    }
    FillPolygon(scratch_.data(), static_cast<int>(scratch_.size()), color, feather);
}

void GeometryBatch::StrokeEllipse(const Affine2& m, Vec2 center, Vec2 radius, float width,
                                  const Color& color) {
    float pixelRadius = std::max(radius.x, radius.y) * m.MaxScale();
    if (pixelRadius < 0.5f || color.a <= 0) return;
    // Four rings: transparent inside, solid inner edge, solid outer edge, transparent outside.
    const float pxPerUnit = std::max(m.MaxScale(), 1e-4f);
    // Unlike the fills, this works in local units, because the rings are offset before the
    // transform. Width 4 at scale 2 gives feather 0.25 and offsets -2.25, -1.75, 1.75 and 2.25.
    const float feather = 0.5f / pxPerUnit;  // half a pixel in local units
    const float hw = width * 0.5f;
    const float offsets[4] = {-hw - feather, -hw + feather, hw - feather, hw + feather};
    const SDL_Color solid = ToSdl(color);
    const SDL_Color clear{solid.r, solid.g, solid.b, 0};
    int n = SegmentsFor(pixelRadius);
    const int base = static_cast<int>(vertices_.size());
    for (int r = 0; r < 4; ++r) {
        for (int i = 0; i < n; ++i) {
            float t = 2 * kPi * i / n;
            Vec2 dir(std::cos(t), std::sin(t));
            Vec2 p = center + Vec2(dir.x * (radius.x + offsets[r]), dir.y * (radius.y + offsets[r]));
            PushVertex(m.Apply(p), (r == 0 || r == 3) ? clear : solid);
        }
    }
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; i < n; ++i) {
            // The last segment wraps to the first vertex of the same ring, closing the band.
            int j = (i + 1) % n;
            int a0 = base + r * n + i, a1 = base + r * n + j;
            int b0 = a0 + n, b1 = a1 + n;
            indices_.insert(indices_.end(), {a0, b0, b1, a0, b1, a1});
        }
    }
}

// Both ends at the same point give a disc, through the stroke's one-point case.
void GeometryBatch::FillCapsule(const Affine2& m, Vec2 a, Vec2 b, float width, const Color& color,
                                float feather) {
    const Vec2 ends[2] = {a, b};
    StrokePolyline(m, ends, 2, width, color, feather);
}

// Takes pixel points, with no transform and no soft rim. The corners must run round the quad, a
// and b at the bottom, since it is split along the line from a to c.
void GeometryBatch::FillQuadGradient(Vec2 a, Vec2 b, Vec2 c, Vec2 d, const Color& bottom, const Color& top) {
    if (bottom.a <= 0 && top.a <= 0) return;
    const SDL_Color lo = ToSdl(bottom), hi = ToSdl(top);
    const int base = static_cast<int>(vertices_.size());
    PushVertex(a, lo);
    PushVertex(b, lo);
    PushVertex(c, hi);
    PushVertex(d, hi);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void GeometryBatch::Draw(SDL_Renderer* renderer, SDL_Surface* direct) {
    if (!indices_.empty()) {
        if (direct && SoftRasterizer::Supports(direct)) {
            SDL_Rect clip;
            SoftRasterizer::Draw(direct, SoftRasterizer::CatchUp(renderer, clip), vertices_.data(),
                                 indices_.data(), static_cast<int>(indices_.size()), &raster_);
        } else {
            // Without a texture SDL_RenderGeometry uses the renderer's draw blend mode, and the
            // soft edges need alpha blending to fade.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.data(), static_cast<int>(indices_.size()));
        }
    }
}

}  // namespace zentrak
