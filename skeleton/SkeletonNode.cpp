/*
 * Plays a skeletal animation inside the scene graph and turns its pose into textured quads.
 * Creation obtains the data, then builds a Skeleton and an AnimationState on it; until that
 * succeeds both pointers are null, and the forwarding methods use them unchecked. Per frame,
 * update() moves the tracks on, applies them to the skeleton and derives world transforms, and
 * draw() reads the result without changing the pose. Textures are fetched when first drawn and
 * cached on the atlas pages, so nodes that share an atlas share them too.
 */
#include "skeleton/SkeletonNode.h"

#include <algorithm>
#include <new>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace vx::skel {

namespace {

// A local static is built on the first call, so the loader can be set even during another file's
// static initialisation. The whole process shares one.
SkeletonNode::DataLoader& dataLoader() {
    static SkeletonNode::DataLoader loader;
    return loader;
}

// The pairs are source and destination factors: result = source * first + destination * second.
BlendFunc blendFor(BlendMode mode) {
    // Pictures and vertex colours are premultiplied.
    switch (mode) {
        case BlendMode::Normal:
            return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
        case BlendMode::Additive:
            return {GL_ONE, GL_ONE};
        case BlendMode::Multiply:
            // An opaque white texel gives d * 1 + d * 0 = d, and a clear one, all zeros when
            // premultiplied, gives 0 + d * 1 = d, so neither changes the background.
            return {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA};
        case BlendMode::Screen:
            // This is s + d * (1 - s): 0.5 over 0.5 gives 0.75, and the sum of two values up to 1
            // cannot pass 1.
            return {GL_ONE, GL_ONE_MINUS_SRC_COLOR};
    }
    // Reached by a value that none of the cases names.
    return BlendFunc::ALPHA_PREMULTIPLIED;
}

// Rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. The clamp comes first because converting a
// float beyond the range of uint8_t is undefined.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

SkeletonNode* SkeletonNode::create(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    // With nothrow a failed allocation arrives as a null pointer instead of an exception. The
    // lambda holds references to the arguments, so it has to run before create returns.
    return autoreleasedIfInit(new (std::nothrow) SkeletonNode(),
                              [&](SkeletonNode* n) { return n->initWithFiles(jsonFile, atlasFile, scale); });
}

SkeletonNode* SkeletonNode::createWithData(SkeletonData* data) {
    return autoreleasedIfInit(new (std::nothrow) SkeletonNode(),
                              [&](SkeletonNode* n) { return n->initWithData(data); });
}

void SkeletonNode::setDataLoader(DataLoader loader) {
    // initWithFiles reads the loader each time it runs, so a change affects later nodes only.
    dataLoader() = std::move(loader);
}

// Members are destroyed in reverse order of declaration: the state, then the skeleton, then the
// reference to the data both were built on.
SkeletonNode::~SkeletonNode() = default;

bool SkeletonNode::initWithFiles(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    SkeletonData* data = dataLoader() ? dataLoader()(jsonFile, atlasFile, scale)
                                      : SkeletonData::createFromFiles(jsonFile, atlasFile, scale);
    if (!data) {
        logTag("skeleton", "no skeleton from '%s' and '%s'", jsonFile.c_str(), atlasFile.c_str());
        return false;
    }
    return initWithData(data);
}

bool SkeletonNode::initWithData(SkeletonData* data) {
    if (!data || !Node::init()) return false;
    // The reference is taken before the two objects below are built on the same pointer.
    _data = data;
    _skeleton = std::make_unique<Skeleton>(data);
    _state = std::make_unique<AnimationState>(data);
    // Puts update() into the per-frame schedule; without it the pose would stand still.
    scheduleUpdate();
    return true;
}

// Listeners run inside these calls and may remove (and so release) the node.
TrackEntry* SkeletonNode::setAnimation(int track, std::string_view name, bool loop) {
    RefPtr<SkeletonNode> keep(this);
    return _state->setAnimation(track, name, loop);
}

TrackEntry* SkeletonNode::addAnimation(int track, std::string_view name, bool loop, float delay) {
    RefPtr<SkeletonNode> keep(this);
    return _state->addAnimation(track, name, loop, delay);
}

TrackEntry* SkeletonNode::getCurrent(int track) const {
    return _state->getCurrent(track);
}
void SkeletonNode::clearTrack(int track) {
    RefPtr<SkeletonNode> keep(this);
    _state->clearTrack(track);
}

void SkeletonNode::clearTracks() {
    RefPtr<SkeletonNode> keep(this);
    _state->clearTracks();
}
void SkeletonNode::setTimeScale(float scale) {
    _state->setTimeScale(scale);
}
float SkeletonNode::getTimeScale() const {
    return _state->getTimeScale();
}
void SkeletonNode::setAnimationListener(AnimationListener listener) {
    _state->setListener(std::move(listener));
}

void SkeletonNode::setToSetupPose() {
    _skeleton->setToSetupPose();
}
void SkeletonNode::setBonesToSetupPose() {
    _skeleton->setBonesToSetupPose();
}
void SkeletonNode::setSlotsToSetupPose() {
    _skeleton->setSlotsToSetupPose();
}
void SkeletonNode::updateWorldTransform() {
    _skeleton->updateWorldTransform();
}
Bone* SkeletonNode::findBone(std::string_view name) const {
    return _skeleton->findBone(name);
}
Slot* SkeletonNode::findSlot(std::string_view name) const {
    return _skeleton->findSlot(name);
}
bool SkeletonNode::setSkin(std::string_view name) {
    return _skeleton->setSkin(name);
}

bool SkeletonNode::setAttachment(std::string_view slotName, std::string_view attachmentName) {
    return _skeleton->setAttachment(slotName, attachmentName);
}

const Attachment* SkeletonNode::getAttachment(std::string_view slotName,
                                              std::string_view attachmentName) const {
    return _skeleton->getAttachment(slotName, attachmentName);
}

Rect SkeletonNode::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(_skeleton->getBounds());
}

void SkeletonNode::update(float dt) {
    // A listener may remove this node; it lives until the update is over.
    RefPtr<SkeletonNode> keep(this);
    // The order matters: time first, then the pose at that time, then the world transforms that
    // follow from the posed bones. Leaving out the last step would draw the bones where they were
    // before.
    _state->update(dt);
    _state->apply(*_skeleton);
    _skeleton->updateWorldTransform();
}

Texture2D* SkeletonNode::textureFor(const RegionAttachment& region) {
    const auto& pages = region.atlas->getPages();
    // A page index out of range gives null and draw() skips the slot. That check is also what lets
    // draw() index the pages again without one.
    if (region.region.page < 0 || static_cast<size_t>(region.region.page) >= pages.size()) return nullptr;
    const AtlasPage& page = pages[static_cast<size_t>(region.region.page)];
    if (page.texture) return static_cast<Texture2D*>(page.texture.get());
    if (page.textureMissing) return nullptr;
    // A page saved premultiplied is uploaded as it is; the slot blends expect premultiplied texels either
    // way.
    Texture2D* texture = TextureCache::getInstance()->addImage(page.path, page.premultipliedAlpha);
    if (!texture) {
        // Asked for once: a picture that cannot be had stays missing.
        page.textureMissing = true;
        logTag("skeleton", "atlas page '%s' has no picture", page.path.c_str());
        return nullptr;
    }
    // Both filters must ask for it; a page with only one Nearest leaves the texture's filtering as
    // it is. Later calls return the cached texture above and do not come here again.
    if (page.minFilter == "Nearest" && page.magFilter == "Nearest") texture->setAliasTexParameters();
    page.texture = texture;
    return texture;
}

void SkeletonNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const float nodeR = _displayedColor.r / 255.0f, nodeG = _displayedColor.g / 255.0f,
                nodeB = _displayedColor.b / 255.0f, nodeA = _displayedOpacity / 255.0f;
    // Neighbouring slots with the same texture and blend share one addQuads call. Only neighbours
    // can be joined, since pulling a later quad forward would change what covers what.
    std::vector<Quad> run;
    Texture2D* runTexture = nullptr;
    BlendFunc runBlend;
    auto flushRun = [&]() {
        if (!run.empty()) renderer.addQuads(runTexture, runBlend, nullptr, run.data(), run.size());
        run.clear();
    };
    for (const Slot* slot : _skeleton->getDrawOrder()) {
        const Attachment* a = slot->getAttachment();
        if (!a || a->type != AttachmentType::Region) continue;
        const auto& region = static_cast<const RegionAttachment&>(*a);
        if (!region.atlas) continue;
        const Color4F& sc = slot->getColor();
        float alpha = sc.a * region.color.a * nodeA;
        // The negated test also skips NaN. It stands before textureFor, so a fully transparent
        // slot does not cause its page to be loaded.
        if (!(alpha > 0)) continue;
        Texture2D* texture = textureFor(region);
        if (!texture) continue;
        BlendFunc blend = blendFor(slot->getData().blendMode);
        // For the first visible slot runTexture is still null and so differs; the flush then finds
        // an empty run and sends nothing.
        if (texture != runTexture || blend != runBlend) {
            flushRun();
            runTexture = texture;
            runBlend = blend;
        }
        // Red 1 * 0.5 * 1 with alpha 0.5 gives 0.25, stored as 64, beside an alpha of 128.
        Color4B color(toByte(sc.r * region.color.r * nodeR * alpha),
                      toByte(sc.g * region.color.g * nodeG * alpha),
                      toByte(sc.b * region.color.b * nodeB * alpha), toByte(alpha));
        float world[8];
        Skeleton::computeWorldVertices(region, slot->getBone(), world);
        const AtlasPage& page = region.atlas->getPages()[static_cast<size_t>(region.region.page)];
        float uvs[8];
        // When the page has no size, the coordinates are worked out from the loaded picture's
        // pixel size, so the texture must be fetched first.
        if (page.width > 0 && page.height > 0)
            std::copy(region.uvs, region.uvs + 8, uvs);
        else
            region.computeUVs(static_cast<float>(texture->getPixelsWide()),
                              static_cast<float>(texture->getPixelsHigh()), uvs);
        Vertex* corners[4];
        Quad q;
        // The order matches the x, y pairs in world and uvs: bottom left first, then clockwise.
        corners[0] = &q.bl;
        corners[1] = &q.tl;
        corners[2] = &q.tr;
        corners[3] = &q.br;
        for (int i = 0; i < 4; ++i) {
            corners[i]->position = nodeToWorld.apply(Vec2(world[2 * i], world[2 * i + 1]));
            corners[i]->color = color;
            corners[i]->texCoord = {uvs[2 * i], uvs[2 * i + 1]};
        }
        run.push_back(q);
    }
    // No later change of texture or blend follows the last run, so it is sent here.
    flushRun();
}

}  // namespace vx::skel
