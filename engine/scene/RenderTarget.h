#pragma once
// An offscreen picture to draw nodes into, which is also a node that shows it.
//
// Between begin() and end(), visit nodes into it with drawNode(node): each is
// drawn with its own transform relative to the texture, as if its parent were
// the identity (a node at (w/2, h/2) lands in the middle, whatever its parent
// in the scene). To capture a whole scene, visit the scene node itself: its own
// scale then applies. Invisible nodes are skipped. The pass is recorded in
// order with everything else; after end() plus a renderer flush the content is
// final (readPixels, saveToFile and newImage flush by themselves).
//
// Sizes are whole pixels, one per design unit; the storage is RGBA8 with a
// readable alpha and starts transparent. The node is centred on its position
// (anchor 0.5, content size = pixel size) and shows the picture upright through
// its sprite, which is vertically flipped because GL stores the bottom row
// first: a plain sprite made from getTexture() shows the picture upside down.
//
// The renderer keeps the bounds of what its passes drew into the picture (see
// Texture2D::getContentTexels), so the sprite draws only that part of it.
// While the picture is known to hold nothing (never drawn into, or cleared to
// transparent with nothing drawn since) and showing it could change no pixel
// (its sprite alone, standard program, a blend that keeps the destination
// where the source is clear), the node draws nothing: a window-sized canvas
// waiting for its first stroke then costs no fill.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/FrameBuffer.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Types.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace vx {

class RenderTarget : public Node {
  public:
    // Null without a GL context or for a size GL cannot hold.
    static RenderTarget* create(int width, int height);
    bool initWithSize(int width, int height);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Draws the node (and its subtree) into the open pass.
    void drawNode(Node* node);
    void end();
    // A pass of its own that only clears.
    void clear(float r, float g, float b, float a);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Texture2D* getTexture() const;
    FrameBuffer* getFrameBuffer() const { return _buffer.get(); }
    // Child of this node, flipped vertically; give it a blend function to
    // change how the picture is drawn in the scene.
    Sprite* getSprite() const { return _sprite.get(); }
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const;

    // RGBA8 of a rectangle in pixels, origin lower left, rows bottom first, as
    // stored (premultiplied). Flushes first. False outside the picture.
    bool readPixels(int x, int y, int width, int height, std::vector<uint8_t>& out);
    // The whole picture upright (rows top first), as stored. Flushes first.
    bool newImage(Image& out);
    // Writes a PNG with rows top first: with alpha (colour un-premultiplied, as
    // PNG expects) or RGB (the stored channels as they are, so transparent
    // pixels come out black). A bare name goes into the writable folder; a
    // full path is used as given. Atomic; drops any cached texture of that
    // path so the next load reads the new file. Returns success.
    bool saveToFile(const std::string& name, bool withAlpha = true);

    // Nothing has been drawn into the picture since it was made or last
    // cleared to transparent (as far as the passes recorded so far tell; a
    // clear under a colour mask that spares any channel clears nothing here).
    bool isKnownEmpty() const;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

  protected:
    RenderTarget() = default;
    ~RenderTarget() override;

  private:
    int _width = 0, _height = 0;
    RefPtr<FrameBuffer> _buffer;
    RefPtr<Sprite> _sprite;
    bool _open = false;
};

}  // namespace vx
