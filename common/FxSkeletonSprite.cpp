/*
 * Makes a sprite follow one bone of a skeleton. The creation functions that take a skeleton make
 * the sprite its child, and update() then copies the bone's scale, rotation and position, plus
 * stored offsets, onto the sprite. The bone is looked up by name at each update through GetBone()
 * and getSkeletonNode(), so attaching only stores values and can be done or changed at any time.
 */
#include "common/FxSkeletonSprite.h"

#include <new>

#include "engine/render/TextureCache.h"

using namespace vx;
using vx::skel::Bone;
using vx::skel::SkeletonNode;

FxSkeletonSprite::~FxSkeletonSprite() = default;

FxSkeletonSprite* FxSkeletonSprite::create(const char* file, SkeletonNode* skeleton) {
    FxSkeletonSprite* sprite =
        autoreleasedIfInit(new (std::nothrow) FxSkeletonSprite(),
                           [&](FxSkeletonSprite* s) { return s->initWithFile(file, skeleton); });
    // Being the skeleton's child is what getSkeletonNode() checks; without a skeleton the sprite
    // is still returned, but follows nothing.
    if (sprite && skeleton) skeleton->addChild(sprite, 0);
    return sprite;
}

FxSkeletonSprite* FxSkeletonSprite::create(const char* file, const Rect& rect, SkeletonNode* skeleton) {
    FxSkeletonSprite* sprite =
        autoreleasedIfInit(new (std::nothrow) FxSkeletonSprite(),
                           [&](FxSkeletonSprite* s) { return s->initWithFile(file, rect, skeleton); });
    if (sprite && skeleton) skeleton->addChild(sprite, 0);
    return sprite;
}

FxSkeletonSprite* FxSkeletonSprite::create() {
    // Unlike initWithFile(), init() sets no skeleton and schedules no update.
    return autoreleasedIfInit(new (std::nothrow) FxSkeletonSprite(),
                              [](FxSkeletonSprite* s) { return s->init(); });
}

bool FxSkeletonSprite::init() {
    return Sprite::init();
}

bool FxSkeletonSprite::initWithFile(const char* file, SkeletonNode* skeleton) {
    Texture2D* texture = file ? TextureCache::getInstance()->addImage(file) : nullptr;
    if (!texture) return false;
    // The texture is fetched here for its size alone; the overload asks the cache for it again by
    // the same name.
    const Rect whole(0, 0, static_cast<float>(texture->getPixelsWide()),
                     static_cast<float>(texture->getPixelsHigh()));
    return initWithFile(file, whole, skeleton);
}

bool FxSkeletonSprite::initWithFile(const char* file, const Rect& rect, SkeletonNode* skeleton) {
    Texture2D* texture = file ? TextureCache::getInstance()->addImage(file) : nullptr;
    if (!texture) return false;
    _skeleton = skeleton;
    if (!initWithTexture(texture, rect)) return false;
    // Reached only after the texture is set, so a sprite that failed to initialise is never
    // scheduled.
    scheduleUpdate();
    return true;
}

void FxSkeletonSprite::AttachBone(const char* boneName) {
    // A null name detaches: GetBone() then finds nothing and the sprite stays where it last was.
    _boneName = boneName ? boneName : "";
}

void FxSkeletonSprite::AttachBone(const char* boneName, float x, float y) {
    AttachBone(boneName);
    SetOffsetPosition(x, y);
}

void FxSkeletonSprite::AttachBone(const char* boneName, float x, float y, float scaleX, float scaleY,
                                  float rotation) {
    // The shorter overloads leave the scale and rotation offsets as they were; only this one sets
    // them.
    AttachBone(boneName, x, y);
    _offsetScaleX = scaleX;
    _offsetScaleY = scaleY;
    _offsetRotation = rotation;
}

void FxSkeletonSprite::SetOffsetPosition(float x, float y) {
    _offsetX = x;
    _offsetY = y;
}

void FxSkeletonSprite::ExcludedAnimationInList(const char* name) {
    if (name) _excludedAnimations.emplace_back(name);
}

SkeletonNode* FxSkeletonSprite::getSkeletonNode() const {
    // The parent is alive while the sprite is its child; the remembered
    // skeleton may not be.
    if (!_skeleton || _skeleton != getParent()) return nullptr;
    // The cast goes through the parent, since the remembered skeleton serves only for the
    // comparison above.
    return dynamic_cast<SkeletonNode*>(getParent());
}

Bone* FxSkeletonSprite::GetBone() const {
    if (_boneName.empty()) return nullptr;
    SkeletonNode* skeleton = getSkeletonNode();
    return skeleton ? skeleton->findBone(_boneName) : nullptr;
}

void FxSkeletonSprite::update(float) {
    const Bone* bone = GetBone();
    // Without a bone the last scale, rotation and position stay in place.
    if (!bone) return;
    if (_updateScaling) {
        // Crossed over: the sprite's x from the bone's y.
        setScaleX(bone->getScaleY() + _offsetScaleY);
        setScaleY(bone->getScaleX() + _offsetScaleX);
    }
    // The bone turns counter-clockwise, nodes clockwise.
    if (_updateRotation) setRotation(_offsetRotation - bone->getRotation());
    if (_updatePosition) setPosition(bone->getWorldX() + _offsetX, bone->getWorldY() + _offsetY);
}
