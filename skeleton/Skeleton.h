#pragma once
// One posed instance of shared SkeletonData: its own bones (local values and
// world transforms), slots (colour and attachment), draw order and skin.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "skeleton/SkeletonData.h"

namespace vx::skel {

class Skeleton;

class Bone {
  public:
    Bone(const BoneData& data, Bone* parent) : _data(data), _parent(parent) { setToSetupPose(); }
    const BoneData& getData() const { return _data; }
    const std::string& getName() const { return _data.name; }
    Bone* getParent() const { return _parent; }

    void setToSetupPose();
    // From the parent's world transform (or the skeleton's position and scale
    // for a root) and this bone's local values.
    void updateWorldTransform(const Skeleton& skeleton);

    // Local pose (degrees counter-clockwise for rotation).
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;

    float getX() const { return x; }
    float getY() const { return y; }
    float getRotation() const { return rotation; }
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }

    // World transform, in the skeleton's space (the node's space when drawn by a
    // SkeletonNode): world = (a b; c d) * local + (worldX, worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    float getWorldX() const { return worldX; }
    float getWorldY() const { return worldY; }
    // Degrees, counter-clockwise, of the bone's local x axis in the world.
    float getWorldRotationX() const;
    float getWorldScaleX() const;
    float getWorldScaleY() const;
    Vec2 localToWorld(const Vec2& local) const {
        return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY};
    }

  private:
    const BoneData& _data;
    Bone* _parent;
};

class Slot {
  public:
    Slot(const SlotData& data, Bone& bone) : _data(data), _bone(bone) {}
    const SlotData& getData() const { return _data; }
    const std::string& getName() const { return _data.name; }
    Bone& getBone() const { return _bone; }

    // Components 0..1; read back exactly as set.
    const Color4F& getColor() const { return _color; }
    void setColor(const Color4F& color) { _color = color; }
    void setAlpha(float alpha) { _color.a = alpha; }

    const Attachment* getAttachment() const { return _attachment; }
    void setAttachment(const Attachment* attachment) { _attachment = attachment; }

  private:
    friend class Skeleton;
    const SlotData& _data;
    Bone& _bone;
    Color4F _color{1, 1, 1, 1};
    const Attachment* _attachment = nullptr;
};

class Skeleton {
  public:
    // Retains the data; starts at the set-up pose with the default skin, world
    // transforms computed.
    explicit Skeleton(SkeletonData* data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    SkeletonData* getData() const { return _data.get(); }

    // In data order.
    const std::vector<Bone*>& getBones() const { return _bonePointers; }
    const std::vector<Slot*>& getSlots() const { return _slotPointers; }
    // Slots in the order they are drawn (animations may change it).
    const std::vector<Slot*>& getDrawOrder() const { return _drawOrder; }
    std::vector<Slot*>& getDrawOrder() { return _drawOrder; }

    Bone* findBone(std::string_view name) const;
    Slot* findSlot(std::string_view name) const;
    Bone* getRootBone() const { return _bonePointers.empty() ? nullptr : _bonePointers.front(); }

    // Bones and slots (with draw order) to the set-up pose.
    void setToSetupPose();
    void setBonesToSetupPose();
    // Colours, set-up attachments and draw order.
    void setSlotsToSetupPose();
    void updateWorldTransform();

    // Skin by name; false (and nothing changes) when the data has none of that
    // name. Each slot whose set-up attachment the new skin has shows it; other
    // slots keep what they show.
    bool setSkin(std::string_view name);
    const Skin* getSkin() const { return _skin; }
    // Looks in the current skin, then the default skin.
    const Attachment* getAttachment(int slotIndex, std::string_view name) const;
    const Attachment* getAttachment(std::string_view slotName, std::string_view name) const;
    // Sets the slot's attachment by name; an empty name clears it. False when the
    // slot or the attachment does not exist (nothing changes).
    bool setAttachment(std::string_view slotName, std::string_view attachmentName);

    // Offsets every root bone (the skeleton's own position and flip-by-scale).
    float x = 0, y = 0, scaleX = 1, scaleY = 1;

    // Axis-aligned box around the region attachments that are drawn (a slot
    // with an attachment and colour alpha above 0), in the skeleton's space, from
    // the current world transforms. Empty (zero size at the origin) when none is drawn.
    Rect getBounds() const;
    // World corners of a region attachment on a slot: bottom-left, top-left,
    // top-right, bottom-right.
    static void computeWorldVertices(const RegionAttachment& region, const Bone& bone, float out[8]);

  private:
    RefPtr<SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    std::vector<Bone*> _bonePointers;
    std::vector<Slot*> _slotPointers;
    std::vector<Slot*> _drawOrder;
    const Skin* _skin = nullptr;
};

}  // namespace vx::skel
