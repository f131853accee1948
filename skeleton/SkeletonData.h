#pragma once
// Shared, immutable skeleton data read from the JSON skeleton format: bones,
// slots, skins with region attachments, events and animations. One data object
// serves any number of Skeleton instances; everything here is reference
// counted (RefPtr) so a data object stays valid while any instance uses it.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "skeleton/Atlas.h"

namespace vx::skel {

enum class TransformMode { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };
enum class BlendMode { Normal, Additive, Multiply, Screen };

struct BoneData {
    int index = 0;
    std::string name;
    int parent = -1;  // index of the parent bone, -1 for a root
    float length = 0;
    // Local set-up pose. Rotation in degrees, counter-clockwise (the skeleton's
    // y axis points up, as in the design space).
    float x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    TransformMode transformMode = TransformMode::Normal;
};

struct SlotData {
    int index = 0;
    std::string name;
    int bone = 0;
    Color4F color{1, 1, 1, 1};
    std::optional<std::string> attachmentName;  // set-up attachment
    BlendMode blendMode = BlendMode::Normal;
};

enum class AttachmentType { Region };

struct Attachment {
    explicit Attachment(AttachmentType t) : type(t) {}
    virtual ~Attachment() = default;
    AttachmentType type;
    std::string name;
};

// A picture placed on a bone.
struct RegionAttachment : Attachment {
    RegionAttachment() : Attachment(AttachmentType::Region) {}
    std::string path;  // region name in the atlas (defaults to the attachment name)
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color4F color{1, 1, 1, 1};
    // The atlas region the picture comes from; no atlas when the loader had none
    // or the region was missing (then it counts for bounds but draws nothing).
    RefPtr<Atlas> atlas;
    AtlasRegion region;
    // Corners in bone space: bottom-left, top-left, top-right, bottom-right (x, y pairs).
    float offset[8] = {};
    // Texture coordinates of the same corners (v = 0 is the page's top row).
    float uvs[8] = {};

    // Recomputes offset[] (and uvs[] when the page size is known) from the
    // fields above; readers call it.
    void update();
    // Texture coordinates of the corners for a page of the given pixel size.
    void computeUVs(float pageWidth, float pageHeight, float out[8]) const;
};

// Attachments by (slot index, attachment name).
class Skin {
  public:
    explicit Skin(std::string name) : _name(std::move(name)) {}
    const std::string& getName() const { return _name; }
    void setAttachment(int slot, const std::string& name, Attachment* attachment);
    Attachment* getAttachment(int slot, std::string_view name) const;
    const std::map<std::pair<int, std::string>, Attachment*>& getAttachments() const { return _attachments; }

  private:
    std::string _name;
    std::map<std::pair<int, std::string>, Attachment*> _attachments;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    std::string audioPath;
};

struct AnimationEvent {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// Interpolation from one key to the next, for one value channel. Bezier
// control points are absolute (time, value), between the two keys' points.
struct Curve {
    enum Type { Linear, Stepped, Bezier } type = Linear;
    float cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
};

struct BoneTimeline {
    enum Kind { Rotate, Translate, Scale, Shear } kind = Rotate;
    int bone = 0;
    int channels = 1;                 // 1 for rotate, 2 (x, y) for the others
    bool setsX = true, setsY = true;  // single-axis timelines set one channel
    // Rotation keys of the older layout ("angle") turn the short way round
    // between keys; the newer layout ("value") interpolates as written.
    bool shortestRotation = false;
    std::vector<float> times;
    std::vector<std::array<float, 2>> values;
    std::vector<std::array<Curve, 2>> curves;  // curves[i]: from key i to key i + 1
};

struct SlotColorTimeline {
    int slot = 0;
    bool setsColor = true, setsAlpha = true;  // "rgb" and "alpha" keys set one part only
    std::vector<float> times;
    std::vector<Color4F> values;
    std::vector<std::array<Curve, 4>> curves;
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<std::optional<std::string>> names;  // nullopt: no attachment
};

struct DrawOrderTimeline {
    std::vector<float> times;
    // Per key, slot indices in drawing order; empty: the set-up order.
    std::vector<std::vector<int>> orders;
};

struct EventTimeline {
    std::vector<AnimationEvent> events;  // by time
};

class Skeleton;

class SkeletonAnimation {
  public:
    const std::string& getName() const { return name; }
    float getDuration() const { return duration; }

    // Poses the skeleton at `time` (wrapped into the duration when looping),
    // replacing every keyed value: a key's value over the set-up value (rotate,
    // translate, shear add; scale multiplies; colours and attachments replace).
    // Before a timeline's first key its property is at the set-up pose. Values
    // no timeline keys are left as they are.
    void apply(Skeleton& skeleton, float time, bool loop) const;

    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<SlotColorTimeline> colorTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;
    std::vector<DrawOrderTimeline> drawOrderTimelines;
    EventTimeline eventTimeline;
};

// Makes attachments for the reader, resolving their pictures.
class AttachmentLoader : public Ref {
  public:
    // Fills the region of a new region attachment from `path`; false when no
    // picture of that name exists (the attachment is kept, without a picture).
    virtual bool resolveRegion(RegionAttachment& attachment, const std::string& path) = 0;

  protected:
    AttachmentLoader() = default;
};

class AtlasAttachmentLoader : public AttachmentLoader {
  public:
    static AtlasAttachmentLoader* create(Atlas* atlas);
    bool init(Atlas* atlas);
    bool resolveRegion(RegionAttachment& attachment, const std::string& path) override;
    Atlas* getAtlas() const { return _atlas.get(); }

  private:
    RefPtr<Atlas> _atlas;
};

class SkeletonData : public Ref {
  public:
    // Reads skeleton JSON. `scale` multiplies lengths and positions (bones,
    // translate keys, attachments). The loader may be null (no pictures). On a
    // missing file or malformed content: null, a logged line naming the problem,
    // and *error set when given. Results are autoreleased.
    static SkeletonData* createFromJson(std::string_view json, AttachmentLoader* loader, float scale = 1,
                                        std::string* error = nullptr);
    static SkeletonData* createFromFile(const std::string& jsonFile, AttachmentLoader* loader,
                                        float scale = 1);
    // Atlas + loader + data in one step; the data keeps the atlas alive.
    static SkeletonData* createFromFiles(const std::string& jsonFile, const std::string& atlasFile,
                                         float scale = 1);

    bool init() { return true; }

    // In data (file) order.
    const std::vector<BoneData>& getBones() const { return _bones; }
    const std::vector<SlotData>& getSlots() const { return _slots; }
    const std::vector<std::unique_ptr<Skin>>& getSkins() const { return _skins; }
    const std::vector<EventData>& getEvents() const { return _events; }
    const std::vector<SkeletonAnimation>& getAnimations() const { return _animations; }

    const BoneData* findBone(std::string_view name) const;
    int findBoneIndex(std::string_view name) const;
    const SlotData* findSlot(std::string_view name) const;
    int findSlotIndex(std::string_view name) const;
    const Skin* findSkin(std::string_view name) const;
    const Skin* getDefaultSkin() const { return _defaultSkin; }
    const EventData* findEvent(std::string_view name) const;
    // The first animation of that name, or null.
    const SkeletonAnimation* findAnimation(std::string_view name) const;

    float getWidth() const { return _width; }
    float getHeight() const { return _height; }

  private:
    friend struct JsonReader;
    static SkeletonData* parse(std::string_view json, AttachmentLoader* loader, float scale,
                               std::string& error);
    std::vector<BoneData> _bones;
    std::vector<SlotData> _slots;
    std::vector<std::unique_ptr<Skin>> _skins;
    const Skin* _defaultSkin = nullptr;
    std::vector<EventData> _events;
    std::vector<SkeletonAnimation> _animations;
    std::vector<std::unique_ptr<Attachment>> _attachments;  // owned; skins point at them
    RefPtr<AttachmentLoader> _loader;                       // keeps the atlas behind the attachments alive
    float _width = 0, _height = 0;
};

}  // namespace vx::skel
