/*
 * Builds picture regions and keeps them by name in one shared cache, which can be filled from code
 * or from a frame list. Loading a list first settles which texture belongs to it, then reads each
 * entry in the layout its format number calls for and stores a frame under the entry's name.
 * Frames from one list share that texture. Lookups hand out pointers that the cache still owns, so
 * a caller that needs a frame beyond its removal must retain it.
 */
#include "engine/scene/SpriteFrame.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/TextureCache.h"

namespace vx {

SpriteFrame* SpriteFrame::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    Rect rect(0, 0, static_cast<float>(texture->getPixelsWide()),
              static_cast<float>(texture->getPixelsHigh()));
    return createWithTexture(texture, rect, false);
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture, rect, false) : nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return createWithTexture(texture, rect, rotated, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    // A null texture makes init fail, so no frame without a texture is ever returned. Deleting is
    // harmless when the allocation itself gave null. The result is autoreleased, so whoever keeps
    // it must retain it.
    auto* f = new (std::nothrow) SpriteFrame();
    if (f && f->init(texture, rect, rotated, offset, originalSize)) {
        f->autorelease();
        return f;
    }
    delete f;
    return nullptr;
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (!texture) return false;
    _texture = texture;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

// --- cache -----------------------------------------------------------------------

SpriteFrameCache* SpriteFrameCache::getInstance() {
    // Created on the first call and never deleted, so the cache outlives static destruction at
    // exit.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A null frame removes the name, so the map holds no null entries and the loops over it need
    // no test.
    if (frame)
        _frames[name] = frame;
    else
        _frames.erase(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    _frames.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    // Sprites copy a frame's region and hold its texture themselves, so those already showing a
    // frame keep their picture.
    _frames.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = _frames.begin(); it != _frames.end();) {
        // A count of one is the cache's own reference. Erasing returns the next entry, so the
        // iterator must not be advanced as well.
        if (it->second->getReferenceCount() == 1)
            it = _frames.erase(it);
        else
            ++it;
    }
}

namespace {

// "{x,y}" and "{{x,y},{w,h}}", as frame lists write them.
bool parseNumbers(const std::string& text, float* out, int count) {
    // Skips everything that cannot start a number, so "{{2,3},{40,50}}" yields 2, 3, 40, 50. Stops
    // once count numbers are read and ignores the rest. With too few numbers it returns false, but
    // those already found stay in out.
    int found = 0;
    const char* p = text.c_str();
    while (*p && found < count) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
            char* end = nullptr;
            out[found++] = std::strtof(p, &end);
            // A lone minus sign or point converts to nothing; going on would leave p on the same
            // character forever.
            if (end == p) return false;
            p = end;
        } else {
            ++p;
        }
    }
    return found == count;
}

Rect rectFrom(const Value& v) {
    // The parse result is ignored, so these zeros stand in for any number the text lacks.
    float n[4] = {0, 0, 0, 0};
    parseNumbers(v.asString(), n, 4);
    return Rect(n[0], n[1], n[2], n[3]);
}

Vec2 pointFrom(const Value& v) {
    float n[2] = {0, 0};
    parseNumbers(v.asString(), n, 2);
    return Vec2(n[0], n[1]);
}

Size sizeFrom(const Value& v) {
    Vec2 p = pointFrom(v);
    return Size(p.x, p.y);
}

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    // Keeps the slash so that a file name can be appended directly; a path with no folder gives an
    // empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    ValueMap dict = valueMapFromFile(plist);
    std::string textureName;
    if (const Value* meta = dict.find("metadata"); meta && meta->getType() == Value::Type::MAP) {
        const ValueMap& m = meta->asValueMap();
        textureName = m.at("realTextureFileName").asString();
        if (textureName.empty()) textureName = m.at("textureFileName").asString();
    }
    if (textureName.empty()) {
        textureName = plist;
        auto dot = textureName.rfind('.');
        // Cuts only an extension of the last path part: "ui/menu.plist" becomes "ui/menu.png",
        // while "v1.2/menu" keeps its folder's dot and becomes "v1.2/menu.png". With no slash,
        // npos + 1 wraps to 0, so only a leading dot is spared.
        if (dot != std::string::npos && dot > textureName.rfind('/') + 1) textureName.erase(dot);
        textureName += ".png";
    } else {
        // A name from the metadata is relative to the list's folder; the derived name above
        // already includes that folder.
        textureName = folderOf(plist) + textureName;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(textureName);
    if (!texture) {
        logTag("sprite", "frame list %s: no texture %s", plist.c_str(), textureName.c_str());
        return 0;
    }
    return addSpriteFramesWithFile(plist, texture);
}

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (!texture) return 0;
    ValueMap dict = valueMapFromFile(plist);
    const Value* frames = dict.find("frames");
    if (!frames || frames->getType() != Value::Type::MAP) {
        logTag("sprite", "frame list %s has no frames", plist.c_str());
        return 0;
    }
    // A list without metadata is read as format 0.
    int format = 0;
    if (const Value* meta = dict.find("metadata"); meta && meta->getType() == Value::Type::MAP)
        format = meta->asValueMap().at("format").asInt();

    int added = 0;
    for (const auto& [name, value] : frames->asValueMap()) {
        if (value.getType() != Value::Type::MAP) continue;
        const ValueMap& f = value.asValueMap();
        Rect rect;
        Vec2 offset;
        Size original;
        bool rotated = false;
        if (format == 0) {
            rect = Rect(f.at("x").asFloat(), f.at("y").asFloat(), f.at("width").asFloat(),
                        f.at("height").asFloat());
            offset = Vec2(f.at("offsetX").asFloat(), f.at("offsetY").asFloat());
            // Original sizes may be written as negative numbers in this format, so only the
            // magnitude is used.
            original =
                Size(std::abs(f.at("originalWidth").asFloat()), std::abs(f.at("originalHeight").asFloat()));
        } else if (format == 1 || format == 2) {
            rect = rectFrom(f.at("frame"));
            // Format 1 has the same keys but is never treated as rotated.
            rotated = format == 2 && f.at("rotated").asBool();
            offset = pointFrom(f.at("offset"));
            original = sizeFrom(f.at("sourceSize"));
        } else if (format == 3) {
            Size size = sizeFrom(f.at("spriteSize"));
            Rect texRect = rectFrom(f.at("textureRect"));
            // Only the origin comes from textureRect; the size is taken from spriteSize.
            rect = Rect(texRect.origin, size);
            rotated = f.at("textureRotated").asBool();
            offset = pointFrom(f.at("spriteOffset"));
            original = sizeFrom(f.at("spriteSourceSize"));
        } else {
            logTag("sprite", "frame list %s: format %d not supported", plist.c_str(), format);
            // The format is the same for the whole list, so this leaves at the first map entry,
            // with nothing added.
            return added;
        }
        // A missing or zero original size would give sprites an empty box, so the region's own
        // size is used instead.
        if (original.width <= 0 || original.height <= 0) original = rect.size;
        if (SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset, original)) {
            addSpriteFrame(frame, name);
            // A frame that replaces an earlier one of the same name is counted too.
            ++added;
        }
    }
    return added;
}

}  // namespace vx
