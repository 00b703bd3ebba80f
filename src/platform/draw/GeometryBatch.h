#pragma once
// GeometryBatch: anti-aliased flat shapes for SDL_RenderGeometry.
//
// Every fill is a convex polygon in pixel space with a feathered rim: the solid body is pulled in
// by half the feather and a ring of fully transparent vertices is pushed out by the other half,
// so the edge fades over `feather` pixels. A feather of one pixel is plain anti-aliasing; a wide
// feather turns the same shape into a soft shadow or glow. Vertices and indices collect in reused
// buffers and go to the renderer in one call per Flush, so steady drawing allocates nothing.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/draw/SoftRasterizer.h"

namespace zentrak {

// A 2D affine map (pixels = m * local + t), the drawing transform of one shape.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1;  // columns (a, b) and (c, d)
    float tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The larger stretch of the map: how many pixels one local unit spans at most.
    float MaxScale() const;
    Affine2 operator*(const Affine2& o) const;  // this after o
    static Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
};

class GeometryBatch {
public:
    // Longest edge of a rim in pixels (see FillPolygon).
    static constexpr float kMaxEdge = 24.0f;

    GeometryBatch();

    // Simple polygon (convex or not) given in pixels, either winding.
    void FillPolygon(const Vec2* points, int count, const Color& color, float feather = 1.0f);
    // A polygon in local units drawn through `m`.
    void FillPolygon(const Affine2& m, const Vec2* points, int count, const Color& color,
                     float feather = 1.0f);
    // Shapes in local units drawn through `m` (so rotation and squash come for free).
    void FillEllipse(const Affine2& m, Vec2 center, Vec2 radius, const Color& color, float feather = 1.0f);
    void FillRoundedRect(const Affine2& m, Vec2 center, Vec2 size, float radius, const Color& color,
                         float feather = 1.0f);
    // A ring between two radii (rims, coin edges).
    void StrokeEllipse(const Affine2& m, Vec2 center, Vec2 radius, float width, const Color& color);
    // A stroke from a to b, width wide, with round caps (a stadium).
    void FillCapsule(const Affine2& m, Vec2 a, Vec2 b, float width, const Color& color, float feather = 1.0f);
    // An open polyline stroke with mitred joins and round caps (through `m`, which must scale
    // evenly). Strokes that turn sharply overlap themselves on the inside of the turn.
    void StrokePolyline(const Affine2& m, const Vec2* points, int count, float width, const Color& color,
                        float feather = 1.0f);
    // A quad in pixels (a, b along the bottom edge, c, d along the top) shading from one colour at
    // its bottom edge to another at its top edge.
    void FillQuadGradient(Vec2 a, Vec2 b, Vec2 c, Vec2 d, const Color& bottom, const Color& top);

    // Sends what was collected to the renderer and empties the buffers. With a direct surface
    // (the renderer's own target in memory) the triangles are filled into it by SoftRasterizer,
    // after the renderer has finished what it was asked before.
    void Flush(SDL_Renderer* renderer, SDL_Surface* direct = nullptr) {
        Draw(renderer, direct);
        Clear();
    }
    // Flush in two steps: what was collected drawn (again and again, in another clip each time),
    // then emptied.
    void Draw(SDL_Renderer* renderer, SDL_Surface* direct = nullptr);
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    bool Empty() const { return indices_.empty(); }

private:
    int SegmentsFor(float pixelRadius) const;
    void PushVertex(Vec2 p, SDL_Color c);
    // Triangles of the polygon whose vertices start at `base` (ear clipping; a fan when convex).
    void Triangulate(int base, const Vec2* points, int count, bool counterClockwise);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> scratch_;  // outline of the shape being built
    std::vector<Vec2> normals_;
    std::vector<Vec2> subdivided_;    // the polygon being filled, its long edges cut
    std::vector<int> ring_;           // ear clipping: the vertices not cut off yet
    SoftRasterizer::Scratch raster_;  // what the rasterizer keeps from call to call
};

}  // namespace zentrak
