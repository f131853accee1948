#pragma once
// Texture atlas: the line-based text format of pages and regions that skeleton
// exports come with. Parsing needs no GL; a page's texture is looked up by the
// drawing side (SkeletonNode) through the texture cache and kept on the page.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"

namespace vx::skel {

struct AtlasPage {
    std::string name;           // the image name as the atlas writes it
    std::string path;           // name joined to the atlas file's folder, as handed to the texture cache
    int width = 0, height = 0;  // 0 when the atlas leaves the size out (then the texture's size counts)
    std::string format = "RGBA8888";
    std::string minFilter = "Linear", magFilter = "Linear";
    bool repeatX = false, repeatY = false;
    bool premultipliedAlpha = false;
    // The page's texture (a Texture2D) once the drawing side has loaded it;
    // textureMissing once it found none.
    mutable RefPtr<Ref> texture;
    mutable bool textureMissing = false;
};

struct AtlasRegion {
    std::string name;
    int page = 0;  // index into Atlas::getPages()
    int index = -1;
    // Packed rectangle in page pixels, origin at the page's top-left. width and
    // height are the picture's own (unrotated) size; a region rotated by 90 or
    // 270 degrees covers height x width pixels of the page.
    int x = 0, y = 0, width = 0, height = 0;
    // Whitespace stripped by the packer: where the packed rectangle sits inside
    // the original picture (from its lower-left corner) and the original size.
    int offsetX = 0, offsetY = 0, originalWidth = 0, originalHeight = 0;
    int degrees = 0;  // 0, 90, 180 or 270: how the picture is turned in the page
};

class Atlas : public Ref {
  public:
    // Reads the atlas file (a bare name resolves through the asset roots).
    // Page paths are the page names joined to the folder part of `file` as
    // given, so a bare atlas name gives bare page names (placeholder art when
    // the picture is missing). Null and a logged line when the file is missing
    // or malformed.
    static Atlas* createFromFile(const std::string& file);
    // Parses atlas text; `folder` is prefixed to page names ("" or ending in '/').
    // On failure returns null, logs, and sets *error when given.
    static Atlas* createFromText(std::string_view text, const std::string& folder,
                                 std::string* error = nullptr);

    const std::vector<AtlasPage>& getPages() const { return _pages; }
    const std::vector<AtlasRegion>& getRegions() const { return _regions; }
    // The first region of that name, or null.
    const AtlasRegion* findRegion(std::string_view name) const;

    bool init() { return true; }

  private:
    friend struct AtlasParser;
    static Atlas* parse(std::string_view text, const std::string& folder, std::string& error);
    std::vector<AtlasPage> _pages;
    std::vector<AtlasRegion> _regions;
};

}  // namespace vx::skel
