#pragma once
// Value types shared by the renderer and everything that draws through it.
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/GL.h"

namespace vx {

// Source and destination factors of glBlendFunc.
struct BlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    // Where the source is clear (all zero), the destination stays as it was.
    constexpr bool keepsDestinationUnderClearSource() const {
        return dst == GL_ONE || dst == GL_ONE_MINUS_SRC_ALPHA || dst == GL_ONE_MINUS_SRC_COLOR;
    }

    // The default: pictures and vertex colours are premultiplied.
    static const BlendFunc ALPHA_PREMULTIPLIED;      // ONE, ONE_MINUS_SRC_ALPHA
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
    static const BlendFunc ADDITIVE;                 // SRC_ALPHA, ONE
    static const BlendFunc DISABLE;                  // ONE, ZERO
};

inline const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
inline const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
inline const BlendFunc BlendFunc::ADDITIVE{GL_SRC_ALPHA, GL_ONE};
inline const BlendFunc BlendFunc::DISABLE{GL_ONE, GL_ZERO};

struct Tex2F {
    float u = 0, v = 0;
};

// One vertex as the GPU sees it: a position in the space of the current
// target (design units on screen, pixels in a render target), a colour that is
// already premultiplied, and a texture coordinate (v = 0 is the first row the
// texture was uploaded with).
struct Vertex {
    Vec2 position;
    Color4B color;
    Tex2F texCoord;
};

// Four corners of a textured rectangle; drawn as (tl, bl, tr) and (tr, bl, br).
struct Quad {
    Vertex tl, bl, tr, br;
};

// A node's colour and opacity as a vertex colour: rgb scaled by opacity (so it
// matches premultiplied pictures), rounded to nearest so that 255 at opacity 1
// gives 1, never 0.
constexpr Color4B premultipliedColor(const Color3B& c, uint8_t opacity) {
    auto mul = [](unsigned x, unsigned o) { return static_cast<uint8_t>((x * o + 127) / 255); };
    return Color4B(mul(c.r, opacity), mul(c.g, opacity), mul(c.b, opacity), opacity);
}

}  // namespace vx
