#pragma once
// Draws one node into a window-sized picture and cuts it away wherever a mask
// sprite is opaque.
//
// The node shows the result through its only child, a render target of the
// window's size (whole pixels) at the window centre whose sprite blends
// (source alpha, one minus source alpha). A mask operation draws the object
// into the render target, then the mask with colour writes limited to alpha
// and the blend (zero, one minus source alpha), so the target's alpha becomes
// alpha x (1 - mask alpha); the pass is flushed at once, so the result is
// final when the call returns. Moving the object or the mask afterwards shows
// only at the next mask operation.
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"

class FxMask : public vx::Node {
  public:
    // Null when the render target cannot be made (no GL context).
    static FxMask* createMaskForObject(vx::Node* object, vx::Sprite* mask);
    bool initWithObject(vx::Node* object, vx::Sprite* mask);

    // Clears to transparent black, draws the object, applies the mask.
    void mask();
    void maskWithClear(float r, float g, float b, float a);
    // Draws the object over the previous result, then applies the mask.
    void maskWithoutClear();
    // Applies the mask to the previous result again, without the object.
    void reDrawMask();

    void setObject(vx::Node* object);
    vx::Node* getObject() const { return _object.get(); }
    // The new mask gets the mask blend.
    void setMask(vx::Sprite* mask);
    vx::Sprite* maskSprite() const { return _mask.get(); }
    virtual vx::RenderTarget* getMasked() const { return _masked.get(); }
    // Replaces the kept render target (the node's child stays as it was).
    virtual void setMasked(vx::RenderTarget* masked);
    // Shows the result only inside `rect` (the render target's pixels, origin
    // lower left), for a result that matches what lies under it elsewhere.
    void showOnly(const vx::Rect& rect);

  protected:
    FxMask() = default;
    ~FxMask() override;

  private:
    // One pass into the render target: the object unless skipped, then the mask.
    void runPass(bool clear, const vx::Color4F& clearColor, bool drawObject);

    vx::RefPtr<vx::Sprite> _mask;
    vx::RefPtr<vx::Node> _object;
    vx::RefPtr<vx::RenderTarget> _masked;
};

// A render target shown only inside `pixels` (origin lower left), whole pixels
// outward and cut to the picture; an empty rect (or one outside the picture)
// shows nothing. Drawing the target into another one draws the same part, so
// a pass that needs the whole picture shows it whole first.
void showPartOf(vx::RenderTarget* target, const vx::Rect& pixels);
void showWholeOf(vx::RenderTarget* target);
