#pragma once
// A scene node that shows one Skeleton: it advances its AnimationState in the
// node's per-frame update (so it pauses with the node), poses the skeleton and
// draws its region attachments in draw order, each slot with its blend mode,
// coloured by skeleton slot colour x attachment colour x the node's displayed
// colour and opacity (premultiplied). Children are drawn with it as with any
// node. The skeleton's space is the node's space (y up, origin at the node's
// position); node scale, rotation and mirroring apply as usual.
//
// Page pictures are loaded through the texture cache by the page's path, so a
// missing packaged picture draws as placeholder art.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"

namespace vx {
class Texture2D;
}

namespace vx::skel {

class SkeletonNode : public Node {
  public:
    // Loads the atlas and the JSON (scale: the loader scale) through the data
    // loader, by default SkeletonData::createFromFiles. Null, with a logged
    // line, when either file is missing or malformed.
    static SkeletonNode* create(const std::string& jsonFile, const std::string& atlasFile, float scale = 1);
    // A node on data loaded elsewhere (kept alive while the node lives).
    static SkeletonNode* createWithData(SkeletonData* data);

    // Where create(json, atlas, scale) gets its data: lets a process-wide cache
    // hand out data it keeps. Null restores the default.
    using DataLoader =
        std::function<SkeletonData*(const std::string& jsonFile, const std::string& atlasFile, float scale)>;
    static void setDataLoader(DataLoader loader);

    virtual bool initWithFiles(const std::string& jsonFile, const std::string& atlasFile, float scale);
    virtual bool initWithData(SkeletonData* data);

    SkeletonData* getSkeletonData() const { return _data.get(); }
    Skeleton* getSkeleton() const { return _skeleton.get(); }
    AnimationState* getState() const { return _state.get(); }

    // --- animation (see AnimationState for queueing and events) -------------
    TrackEntry* setAnimation(int track, std::string_view name, bool loop);
    TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track = 0) const;
    void clearTrack(int track = 0);
    void clearTracks();
    void setTimeScale(float scale);
    float getTimeScale() const;
    void setAnimationListener(AnimationListener listener);

    // --- pose ---------------------------------------------------------------
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Recomputes world transforms now (update() does it every frame).
    void updateWorldTransform();
    Bone* findBone(std::string_view name) const;
    Slot* findSlot(std::string_view name) const;
    bool setSkin(std::string_view name);
    bool setAttachment(std::string_view slotName, std::string_view attachmentName);
    const Attachment* getAttachment(std::string_view slotName, std::string_view attachmentName) const;

    // The drawn attachments of the current pose, in the parent's space.
    Rect getBoundingBox() const override;

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    SkeletonNode() = default;
    ~SkeletonNode() override;

  private:
    Texture2D* textureFor(const RegionAttachment& region);

    RefPtr<SkeletonData> _data;
    std::unique_ptr<Skeleton> _skeleton;
    std::unique_ptr<AnimationState> _state;
};

}  // namespace vx::skel
