#pragma once
// A layer filled with one colour: a solid quad of its content size in its
// colour and opacity (premultiplied, like every sprite). Like a plain layer it
// does not cascade opacity to its children unless asked to.
#include "engine/base/Color.h"
#include "engine/render/Types.h"
#include "engine/scene/Layer.h"

namespace vx {

class LayerColor : public Layer {
  public:
    // Transparent black, window-sized.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    LayerColor() = default;

  private:
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace vx
