#pragma once
// A node that shows a picture: a texture region drawn as one quad with the
// node's displayed colour and opacity (premultiplied), its own blend function
// and optionally its own program state.
//
// Pictures are addressed like files: a bare name is packaged art (missing:
// placeholder, or null in strict mode), a full path is used as given (missing:
// null). Rectangles are in picture pixels with the origin at the top left.
// A sprite with no picture has zero size and draws nothing.
//
// Flipping mirrors only the sprite's own picture: children are neither
// mirrored nor moved and the box stays the same.
//
// Under a blend that keeps the destination where the source is clear (and the
// standard program), an upright sprite draws only the part of its quad that
// can sample anything but clear texels: the same pixels for less fill.
//
// A sprite of a render target's texture shows it upside down (GL stores the
// bottom row first); flip it vertically to show it upright, as the render
// target's own sprite does.
#include <string>

#include "engine/action/ActionTargets.h"
#include "engine/base/Geometry.h"
#include "engine/render/Program.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Types.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace vx {

class Renderer;

class Sprite : public Node, public Flippable {
  public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Through the sprite-frame cache; null on a miss.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    // Each overload ends in the more specific virtual one, so a subclass that
    // overrides the texture and frame forms sees every creation path.
    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // --- picture ------------------------------------------------------------
    // Swaps the picture; the texture rectangle and content size become the
    // whole new picture. A file that cannot be had leaves the sprite as it
    // was; a null texture removes the picture (nothing is drawn).
    virtual void setTexture(const std::string& file);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }
    // Region of the texture shown; the content size becomes its size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    // Shows the frame; the sprite takes the frame's (untrimmed) size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // A frame of what is shown now (for restoring it later).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    // --- look -----------------------------------------------------------------
    void setFlippedX(bool flipped) override;
    void setFlippedY(bool flipped) override;
    bool isFlippedX() const override { return _flippedX; }
    bool isFlippedY() const override { return _flippedY; }
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    // Null: the standard program. The state's uniforms are uploaded whenever
    // the sprite is drawn.
    void setProgramState(ProgramState* state) { _programState = state; }
    ProgramState* getProgramState() const { return _programState.get(); }

    // Recomputes the vertex colour; subclasses that override it call it first.
    void updateColor() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // The quad in node space (positions) with texture coordinates and colour.
    const Quad& getQuad() const { return _quad; }

  protected:
    Sprite();
    ~Sprite() override;
    void updateQuad();
    // Narrows q (the node-space quad) to what the texture's content can
    // reach; false when nothing of it can show.
    bool trimToContent(Quad& q) const;
    void setFrameInternal(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                          const Size& untrimmedSize);

    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _frameOffset;  // centre offset of a trimmed region within the untrimmed size
    Size _untrimmedSize;
    bool _flippedX = false, _flippedY = false;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    RefPtr<ProgramState> _programState;
    Quad _quad;
};

}  // namespace vx
