#pragma once
// A picture region: a texture, a rectangle in its pixels (origin top left),
// whether the region is stored turned 90 degrees clockwise (atlases), and for
// trimmed atlas frames the untrimmed size and the centre offset of the region
// within it. Sprites showing a frame take its untrimmed size.
//
// The sprite-frame cache holds frames by name; it is filled by code or from a
// frame atlas property list. A miss returns null.
#include <string>
#include <unordered_map>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace vx {

class SpriteFrame : public Ref {
  public:
    // The whole picture, or a region of it, through the texture cache; null
    // when the picture cannot be had.
    static SpriteFrame* create(const std::string& file);
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    // Untrimmed: original size = rect size, offset (0, 0).
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return _texture.get(); }
    // Size of the region as shown (before the 90-degree turn of rotated frames).
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }

  private:
    SpriteFrame() = default;
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);

    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();

    // Keeps (retains) the frame under the name, replacing an earlier one.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // A frame atlas property list ("frames" + "metadata", formats 0 to 3). The
    // texture is the metadata's file name, else the list's name with ".png",
    // looked up beside the list. Returns how many frames were added.
    int addSpriteFramesWithFile(const std::string& plist);
    int addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    // Drops frames nothing but the cache holds.
    void removeUnusedSpriteFrames();
    std::size_t getSpriteFrameCount() const { return _frames.size(); }

  private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
};

}  // namespace vx
