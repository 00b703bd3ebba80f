#pragma once
// SoftRasterizer: fills coloured triangles straight into a 32-bit memory surface, with the same
// alpha blending as SDL_RenderGeometry. Used wherever SDL's software renderer draws (off screen
// for screenshots, the demo and the render benchmark; a window's own surface where there is no
// GPU), in place of SDL's software triangle fill, which visits every pixel of a triangle's
// bounding box with 64-bit edge arithmetic; this one walks exact spans row by row.
//
// Pixel centres decide coverage, and spans are half open, so two triangles sharing an edge cover
// each pixel along it once: no seams and no double blending.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace zentrak {

class SoftRasterizer {
public:
    // What Draw keeps from call to call (see Draw): sized on first use, then nothing allocated.
    class Scratch {
    private:
        friend class SoftRasterizer;
        struct Span {
            int first = 0, end = 0;  // [first, end); empty: none
        };
        std::vector<Span> pending_;  // by row: the pixels of the current run of one colour not drawn yet
        std::vector<int> touched_;   // the rows holding such a span
    };

    // Draws the indexed triangles into surface (RGBA32, ARGB8888, or RGB888 as a window's surface
    // is: no alpha kept), inside clip when given.
    // With `scratch` (kept by the caller) runs of triangles of one colour are filled row by row
    // as single spans: the same image, far fewer (and longer) spans where a shape's body is a fan
    // of thin triangles.
    static void Draw(SDL_Surface* surface, const SDL_Rect* clip, const SDL_Vertex* vertices,
                     const int* indices, int indexCount, Scratch* scratch = nullptr);
    // Blends the ARGB8888 image `src` with its top-left at (x, y) into surface, its alpha scaled
    // by alphaMod, inside clip when given, in the arithmetic of the blitter SDL's software
    // renderer picks for an unscaled copy of a texture of that image (without decoding every
    // pixel through the formats as SDL does): the very pixels SDL gives, except at full alpha
    // into ARGB8888 or RGB888, where SDL's vector blitter on x86 rounds colours up to two units
    // off its own plain one, which this is.
    // With `ink` (one entry a row of src, see FindInk) only the inked columns are read.
    struct InkRow {
        uint16_t first = 0, end = 0;  // the columns [first, end) holding any alpha; empty: none
    };
    static void Blend(SDL_Surface* surface, const SDL_Rect* clip, const SDL_Surface* src, int x, int y,
                      Uint8 alphaMod, const InkRow* ink = nullptr);
    // Blend of an image that holds `pixel` (ARGB8888) throughout, placed over `rect`: the same
    // pixels, without an image to read.
    static void BlendUniform(SDL_Surface* surface, const SDL_Rect* clip, const SDL_Rect& rect, uint32_t pixel,
                             Uint8 alphaMod);
    // The inked columns of each row of an ARGB8888 image (a wrapped text is mostly air: line
    // gaps, short lines); empty when the image is too wide to say.
    static std::vector<InkRow> FindInk(const SDL_Surface* image);
    // The renderer's clip, kept in `clip`; nullptr when it has none.
    static const SDL_Rect* ClipOf(SDL_Renderer* renderer, SDL_Rect& clip);
    // Before drawing straight into a software renderer's own target: runs what the renderer was
    // asked before, so layering holds, and gives its clip (see ClipOf).
    static const SDL_Rect* CatchUp(SDL_Renderer* renderer, SDL_Rect& clip) {
        SDL_RenderFlush(renderer);
        return ClipOf(renderer, clip);
    }
    // Whether Draw can write into this surface.
    static bool Supports(const SDL_Surface* surface);
};

}  // namespace zentrak
