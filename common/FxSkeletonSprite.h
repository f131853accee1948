#pragma once
// A sprite that follows one bone of a skeleton node every frame: position
// from the bone's world position (in the skeleton node's space) plus an
// offset, rotation from the bone's local rotation, scale from the bone's
// local scale with x and y crossed over.
//
// The sprite follows its skeleton only while it is that skeleton's child (as
// create() makes it). It holds no reference to the skeleton, which already
// holds the sprite; once the sprite has left the skeleton it no longer reads
// it, so a skeleton that goes away first leaves nothing dangling. The bone is
// looked up by name whenever it is needed, never kept.
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonNode.h"

class FxSkeletonSprite : public vx::Sprite {
  public:
    // The picture (null when it cannot be loaded), added to the skeleton at z 0.
    static FxSkeletonSprite* create(const char* file, vx::skel::SkeletonNode* skeleton);
    static FxSkeletonSprite* create(const char* file, const vx::Rect& rect, vx::skel::SkeletonNode* skeleton);
    // An empty sprite, attached to nothing.
    static FxSkeletonSprite* create();

    bool init() override;
    // Loads the picture, remembers the skeleton and schedules the per-frame update.
    virtual bool initWithFile(const char* file, vx::skel::SkeletonNode* skeleton);
    virtual bool initWithFile(const char* file, const vx::Rect& rect, vx::skel::SkeletonNode* skeleton);
    using Sprite::initWithFile;

    // Follows the named bone from the next frame on; an empty name stops it.
    void AttachBone(const char* boneName);
    void AttachBone(const char* boneName, float x, float y);
    void AttachBone(const char* boneName, float x, float y, float scaleX, float scaleY, float rotation);

    void SetOffsetPosition(float x, float y);
    void SetOffsetScaleX(float scaleX) { _offsetScaleX = scaleX; }
    void SetOffsetScaleY(float scaleY) { _offsetScaleY = scaleY; }
    void SetOffsetRotation(float rotation) { _offsetRotation = rotation; }
    float GetOffsetX() const { return _offsetX; }
    float GetOffsetY() const { return _offsetY; }
    float GetOffsetScaleX() const { return _offsetScaleX; }
    float GetOffsetScaleY() const { return _offsetScaleY; }
    float GetOffsetRotation() const { return _offsetRotation; }

    void CanUpdateScaling(bool on) { _updateScaling = on; }
    void CanUpdateRotation(bool on) { _updateRotation = on; }
    void CanUpdatePosition(bool on) { _updatePosition = on; }
    bool GetAttachedScaling() const { return _updateScaling; }
    bool GetAttachedRotation() const { return _updateRotation; }
    bool GetAttachedPosition() const { return _updatePosition; }

    // Kept for the sprite's users; the sprite itself does not read them.
    void SetForcedVisibility(bool forced) { _forcedVisibility = forced; }
    bool GetForcedVisibility() const { return _forcedVisibility; }
    void SetTrack(int track) { _track = track; }
    int GetTrack() const { return _track; }
    void ExcludedAnimationInList(const char* name);
    const std::vector<std::string>& GetExcludedAnimations() const { return _excludedAnimations; }

    // The skeleton while the sprite is its child, else null.
    vx::skel::SkeletonNode* getSkeletonNode() const;
    // The attached bone of that skeleton, or null.
    vx::skel::Bone* GetBone() const;
    const std::string& GetBoneName() const { return _boneName; }

    void update(float dt) override;

  protected:
    FxSkeletonSprite() = default;
    ~FxSkeletonSprite() override;

  private:
    int _track = 0;
    // Identity only: compared with the parent, never dereferenced.
    const vx::Node* _skeleton = nullptr;
    std::string _boneName;
    float _offsetX = 0, _offsetY = 0;
    float _offsetScaleX = 0, _offsetScaleY = 0;
    float _offsetRotation = 0;
    bool _updateScaling = true, _updateRotation = true, _updatePosition = true;
    bool _forcedVisibility = false;
    std::vector<std::string> _excludedAnimations;
};
