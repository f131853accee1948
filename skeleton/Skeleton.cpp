/*
 * Builds a posable copy of the bones and slots described by shared skeleton data, and works out
 * where they are in the world. Local bone values are turned into world matrices by
 * updateWorldTransform, and vertices and bounds are computed from those matrices, so it has to run
 * after a pose change and before either is asked for. Attachments are looked up by slot and name
 * in the current skin first and then in the default one.
 */
#include "skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vx::skel {

namespace {
float cosDeg(float d) {
    return std::cos(degreesToRadians(d));
}
float sinDeg(float d) {
    return std::sin(degreesToRadians(d));
}
}  // namespace

// Resets local values; the world matrix stays as it was until the next updateWorldTransform.
void Bone::setToSetupPose() {
    x = _data.x;
    y = _data.y;
    rotation = _data.rotation;
    scaleX = _data.scaleX;
    scaleY = _data.scaleY;
    shearX = _data.shearX;
    shearY = _data.shearY;
}

// The parent's world matrix must already be up to date. In the result (a, c) is the bone's x axis
// in the world, (b, d) its y axis and (worldX, worldY) its origin.
void Bone::updateWorldTransform(const Skeleton& skeleton) {
    // Local axes: x turned by rotation + shearX, y by rotation + 90 + shearY.
    float la = cosDeg(rotation + shearX) * scaleX;
    // With rotation 90, scaleX 2 and no shear, la is about 0 and lc is 2: the x axis points along
    // the parent's y at double length.
    float lc = sinDeg(rotation + shearX) * scaleX;
    float lb = cosDeg(rotation + 90 + shearY) * scaleY;
    float ld = sinDeg(rotation + 90 + shearY) * scaleY;

    // A root takes the skeleton's own scale and position in place of a parent; other bones inherit
    // them through it.
    if (!_parent) {
        float sx = skeleton.scaleX, sy = skeleton.scaleY;
        a = la * sx;
        b = lb * sx;
        c = lc * sy;
        d = ld * sy;
        worldX = x * sx + skeleton.x;
        worldY = y * sy + skeleton.y;
        return;
    }
    const Bone& p = *_parent;
    // The origin goes through the full parent matrix in each mode; the transform mode below
    // affects just the axes.
    worldX = p.a * x + p.b * y + p.worldX;
    worldY = p.c * x + p.d * y + p.worldY;

    // The parent matrix this bone inherits, depending on its transform mode.
    float pa = p.a, pb = p.b, pc = p.c, pd = p.d;
    switch (_data.transformMode) {
        case TransformMode::Normal:
            break;
        case TransformMode::OnlyTranslation:
            // The skeleton's scale normally arrives through the parent matrix, which is dropped
            // here, so it is put back by hand.
            pa = skeleton.scaleX;
            pb = 0;
            pc = 0;
            pd = skeleton.scaleY;
            break;
        case TransformMode::NoRotationOrReflection: {
            // The parent's scale along its own axes, without its turn.
            float sx = std::sqrt(p.a * p.a + p.c * p.c);
            // The area spanned by the axes divided by the x length gives the y extent at right
            // angles to x. For a = 0, b = -3, c = 2, d = 0, sx is 2 and sy is 6 / 2 = 3. An x axis
            // of zero length would divide by zero, so the y length is used.
            float sy = sx > 0 ? std::fabs(p.a * p.d - p.b * p.c) / sx : std::sqrt(p.b * p.b + p.d * p.d);
            pa = sx;
            pb = 0;
            pc = 0;
            pd = sy;
            break;
        }
        case TransformMode::NoScale:
        case TransformMode::NoScaleOrReflection: {
            // The parent's turn without its scale; NoScale keeps a mirror image.
            float len = std::sqrt(p.a * p.a + p.c * p.c);
            // A parent x axis of zero length has no direction, so it counts as unturned.
            float cs = len > 0 ? p.a / len : 1, sn = len > 0 ? p.c / len : 0;
            // A negative determinant means the parent is mirrored. For a = 2, d = -3 and b = c = 0
            // it is -6, so NoScale inherits a y axis of -1 and NoScaleOrReflection one of 1.
            float flip =
                _data.transformMode == TransformMode::NoScale && (p.a * p.d - p.b * p.c) < 0 ? -1.0f : 1.0f;
            pa = cs;
            pb = -sn * flip;
            pc = sn;
            pd = cs * flip;
            break;
        }
    }
    a = pa * la + pb * lc;
    b = pa * lb + pb * ld;
    c = pc * la + pd * lc;
    d = pc * lb + pd * ld;
}

// The direction of the world x axis, from -180 to 180 degrees.
float Bone::getWorldRotationX() const {
    return radiansToDegrees(std::atan2(c, a));
}
float Bone::getWorldScaleX() const {
    return std::sqrt(a * a + c * c);
}
// A length, so it is not negative even for a mirrored bone.
float Bone::getWorldScaleY() const {
    return std::sqrt(b * b + d * d);
}

// data must not be null. Bones keep pointers to their parents and slots refer to bones, so the
// elements must not move: space is reserved up front, and adding one later could break those
// links. A parent has to come before its children, as its address is taken while the list is being
// filled.
Skeleton::Skeleton(SkeletonData* data) : _data(data) {
    const auto& bones = data->getBones();
    _bones.reserve(bones.size());
    for (const auto& bd : bones)
        _bones.emplace_back(bd, bd.parent >= 0 ? &_bones[static_cast<size_t>(bd.parent)] : nullptr);
    for (auto& b : _bones) _bonePointers.push_back(&b);
    const auto& slots = data->getSlots();
    _slots.reserve(slots.size());
    for (const auto& sd : slots) _slots.emplace_back(sd, _bones[static_cast<size_t>(sd.bone)]);
    for (auto& s : _slots) _slotPointers.push_back(&s);
    // The skin comes first because the setup pose finds its attachments through it, and the pose
    // comes before the world matrices built from it.
    _skin = data->getDefaultSkin();
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(std::string_view name) const {
    for (Bone* b : _bonePointers)
        if (b->getName() == name) return b;
    return nullptr;
}

Slot* Skeleton::findSlot(std::string_view name) const {
    for (Slot* s : _slotPointers)
        if (s->getName() == name) return s;
    return nullptr;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (auto& b : _bones) b.setToSetupPose();
}

// Also undoes draw order changes. Attachments are resolved through the current skin, and a slot
// without a setup attachment ends up empty.
void Skeleton::setSlotsToSetupPose() {
    _drawOrder = _slotPointers;
    for (auto& s : _slots) {
        s._color = s._data.color;
        s._attachment =
            s._data.attachmentName ? getAttachment(s._data.index, *s._data.attachmentName) : nullptr;
    }
}

void Skeleton::updateWorldTransform() {
    // Parents come before their children in data order.
    for (auto& b : _bones) b.updateWorldTransform(*this);
}

// An unknown name changes nothing. Otherwise each slot whose setup attachment exists in the new
// skin switches to it, even if it was showing something else; the remaining slots keep what they
// show, including attachments of the previous skin.
bool Skeleton::setSkin(std::string_view name) {
    const Skin* skin = _data->findSkin(name);
    if (!skin) return false;
    _skin = skin;
    for (auto& s : _slots) {
        if (!s._data.attachmentName) continue;
        if (const Attachment* a = skin->getAttachment(s._data.index, *s._data.attachmentName))
            s._attachment = a;
    }
    return true;
}

const Attachment* Skeleton::getAttachment(int slotIndex, std::string_view name) const {
    if (_skin)
        if (const Attachment* a = _skin->getAttachment(slotIndex, name)) return a;
    const Skin* def = _data->getDefaultSkin();
    // When the default skin is the current one it has already been searched.
    if (def && def != _skin) return def->getAttachment(slotIndex, name);
    return nullptr;
}

const Attachment* Skeleton::getAttachment(std::string_view slotName, std::string_view name) const {
    int index = _data->findSlotIndex(slotName);
    return index < 0 ? nullptr : getAttachment(index, name);
}

// An empty attachment name clears the slot. If the slot or the attachment is not found, nothing
// changes.
bool Skeleton::setAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* slot = findSlot(slotName);
    if (!slot) return false;
    if (attachmentName.empty()) {
        slot->setAttachment(nullptr);
        return true;
    }
    const Attachment* a = getAttachment(slot->getData().index, attachmentName);
    if (!a) return false;
    slot->setAttachment(a);
    return true;
}

// offset holds four corners as x, y pairs in the bone's space, and out keeps their order. With a =
// d = 2, b = c = 0 and the bone at (10, 5), corner (3, 4) lands on (16, 13).
void Skeleton::computeWorldVertices(const RegionAttachment& region, const Bone& bone, float out[8]) {
    for (int i = 0; i < 8; i += 2) {
        float ox = region.offset[i], oy = region.offset[i + 1];
        out[i] = bone.a * ox + bone.b * oy + bone.worldX;
        out[i + 1] = bone.c * ox + bone.d * oy + bone.worldY;
    }
}

Rect Skeleton::getBounds() const {
    // The limits start inverted so that the first corner replaces them all.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = -minX, maxY = -minX;
    bool any = false;
    for (const Slot* slot : _drawOrder) {
        const Attachment* a = slot->getAttachment();
        if (!a || a->type != AttachmentType::Region) continue;
        const auto& region = static_cast<const RegionAttachment&>(*a);
        // Fully transparent regions do not widen the bounds; written this way the test also skips
        // a NaN alpha.
        if (!(slot->getColor().a * region.color.a > 0)) continue;
        float v[8];
        computeWorldVertices(region, slot->getBone(), v);
        for (int i = 0; i < 8; i += 2) {
            minX = std::min(minX, v[i]);
            maxX = std::max(maxX, v[i]);
            minY = std::min(minY, v[i + 1]);
            maxY = std::max(maxY, v[i + 1]);
        }
        any = true;
    }
    // With nothing visible the limits are still inverted and would give a meaningless size.
    if (!any) return Rect();
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace vx::skel
