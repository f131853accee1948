/*
 * Turns region attachments into corner positions and texture coordinates, and loads and searches
 * the shared skeleton data. Loading from files goes from the atlas to a loader, then through the
 * JSON text to parse; the loader's resolveRegion copies a picture's atlas entry into an
 * attachment. RegionAttachment::update must run after that copy, since both corners and texture
 * coordinates depend on the region. The find methods are linear searches in which the first match
 * wins, and they report a missing name as null or -1.
 */
#include "skeleton/SkeletonData.h"

#include <cmath>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace vx::skel {

void RegionAttachment::update() {
    // Without picture data the region is the whole attachment rectangle.
    float origW = region.originalWidth > 0 ? static_cast<float>(region.originalWidth) : width;
    float origH = region.originalHeight > 0 ? static_cast<float>(region.originalHeight) : height;
    float packedW = region.originalWidth > 0 ? static_cast<float>(region.width) : width;
    float packedH = region.originalHeight > 0 ? static_cast<float>(region.height) : height;
    // Converts picture units to bone units. With width 100, original width 200, packed width 120,
    // offset 30 and scaleX 1, the factor is 0.5, so left is -50 + 15 = -35 and right is -35 + 60 =
    // 25: the corners enclose just the packed part.
    float regionScaleX = origW != 0 ? width / origW * scaleX : 0;
    float regionScaleY = origH != 0 ? height / origH * scaleY : 0;
    float left = -width / 2 * scaleX + region.offsetX * regionScaleX;
    float bottom = -height / 2 * scaleY + region.offsetY * regionScaleY;
    float right = left + packedW * regionScaleX;
    float top = bottom + packedH * regionScaleY;
    float r = degreesToRadians(rotation);
    float c = std::cos(r), s = std::sin(r);
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    // The corners are already scaled; each is rotated about the attachment's own centre and then
    // moved by x and y, so the rotation does not swing that position around the bone.
    for (int i = 0; i < 8; i += 2) {
        float lx = corners[i], ly = corners[i + 1];
        offset[i] = lx * c - ly * s + x;
        offset[i + 1] = lx * s + ly * c + y;
    }
    // Without an atlas, a valid page index or a known page size, uvs keeps its earlier values.
    if (atlas && region.page >= 0 && region.page < static_cast<int>(atlas->getPages().size())) {
        const AtlasPage& page = atlas->getPages()[static_cast<size_t>(region.page)];
        if (page.width > 0 && page.height > 0) computeUVs(page.width, page.height, uvs);
    }
}

void RegionAttachment::computeUVs(float pageWidth, float pageHeight, float out[8]) const {
    // The region's width and height describe the upright picture, so a quarter turn swaps the
    // sides it occupies on the page.
    bool turned = region.degrees == 90 || region.degrees == 270;
    float pw = static_cast<float>(turned ? region.height : region.width);
    float ph = static_cast<float>(turned ? region.width : region.height);
    float u = region.x / pageWidth, v = region.y / pageHeight;
    float u2 = (region.x + pw) / pageWidth, v2 = (region.y + ph) / pageHeight;
    // Page corners clockwise from the bottom-left, like the attachment's; a
    // picture turned clockwise by 90 degrees starts one corner further on.
    const float page[8] = {u, v2, u, v, u2, v, u2, v2};
    // At 90 degrees the shift is 1, so the attachment's bottom-left corner takes the page's
    // top-left one. Degrees must not be negative, or the index would fall before the array.
    int shift = region.degrees / 90;
    for (int i = 0; i < 4; ++i) {
        int j = (i + shift) % 4;
        out[2 * i] = page[2 * j];
        out[2 * i + 1] = page[2 * j + 1];
    }
}

void Skin::setAttachment(int slot, const std::string& name, Attachment* attachment) {
    // A second attachment under the same slot and name replaces the first. The skin holds a plain
    // pointer and does not own it.
    _attachments[{slot, name}] = attachment;
}

Attachment* Skin::getAttachment(int slot, std::string_view name) const {
    auto it = _attachments.find({slot, std::string(name)});
    return it == _attachments.end() ? nullptr : it->second;
}

AtlasAttachmentLoader* AtlasAttachmentLoader::create(Atlas* atlas) {
    return createAutoreleased<AtlasAttachmentLoader>(atlas);
}

bool AtlasAttachmentLoader::init(Atlas* atlas) {
    _atlas = atlas;
    // resolveRegion uses the atlas without a null test, so it relies on this having succeeded.
    return atlas != nullptr;
}

bool AtlasAttachmentLoader::resolveRegion(RegionAttachment& attachment, const std::string& path) {
    const AtlasRegion* region = _atlas->findRegion(path);
    // Leaves the attachment untouched when the name is missing.
    if (!region) return false;
    attachment.atlas = _atlas;
    attachment.region = *region;
    return true;
}

SkeletonData* SkeletonData::createFromFile(const std::string& jsonFile, AttachmentLoader* loader,
                                           float scale) {
    std::string text;
    if (!FileUtils::getInstance()->readFile(jsonFile, text)) {
        logTag("skeleton", "skeleton '%s': cannot read the file", jsonFile.c_str());
        return nullptr;
    }
    std::string error;
    SkeletonData* data = parse(text, loader, scale, error);
    if (!data) logTag("skeleton", "skeleton '%s' is not readable: %s", jsonFile.c_str(), error.c_str());
    return data;
}

SkeletonData* SkeletonData::createFromFiles(const std::string& jsonFile, const std::string& atlasFile,
                                            float scale) {
    Atlas* atlas = Atlas::createFromFile(atlasFile);
    // Stops before the skeleton file is read, since without an atlas there is no loader to build.
    if (!atlas) return nullptr;
    return createFromFile(jsonFile, AtlasAttachmentLoader::create(atlas), scale);
}

const BoneData* SkeletonData::findBone(std::string_view name) const {
    int i = findBoneIndex(name);
    // The stored index serves as the position in the vector, so the two must agree for every bone;
    // findSlot relies on the same rule.
    return i < 0 ? nullptr : &_bones[static_cast<size_t>(i)];
}

int SkeletonData::findBoneIndex(std::string_view name) const {
    for (const auto& b : _bones)
        if (b.name == name) return b.index;
    return -1;
}

const SlotData* SkeletonData::findSlot(std::string_view name) const {
    int i = findSlotIndex(name);
    return i < 0 ? nullptr : &_slots[static_cast<size_t>(i)];
}

int SkeletonData::findSlotIndex(std::string_view name) const {
    for (const auto& s : _slots)
        if (s.name == name) return s.index;
    return -1;
}

const Skin* SkeletonData::findSkin(std::string_view name) const {
    for (const auto& s : _skins)
        if (s->getName() == name) return s.get();
    return nullptr;
}

const EventData* SkeletonData::findEvent(std::string_view name) const {
    for (const auto& e : _events)
        if (e.name == name) return &e;
    return nullptr;
}

// The result points into this data object's own vector, so a caller that keeps it must also keep
// the data alive.
const SkeletonAnimation* SkeletonData::findAnimation(std::string_view name) const {
    for (const auto& a : _animations)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace vx::skel
