/*
 * Poses a skeleton at one moment of an animation. SkeletonAnimation::apply settles the time, then
 * runs the bone, colour, attachment and draw order timelines in that order; bones and colours also
 * blend towards the next key through interpolate. Keyed results are built from the set-up values,
 * not from the previous call, so repeated calls do not add up. Bones get new local values only, so
 * the skeleton's world transforms must be updated afterwards, before drawing.
 */
#include <algorithm>
#include <cmath>

#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"

namespace vx::skel {

namespace {

// Index of the last key at or before `time` (time is at or after the first key).
size_t keyBefore(const std::vector<float>& times, float time) {
    // Finds the first key later than time and steps back one, so the last of several equal times
    // wins: keys 0, 1, 1, 2 at time 1 give index 2. A time before the first key would wrap below
    // zero, which is why callers test for that first.
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<size_t>(it - times.begin()) - 1;
}

float cubic(float p0, float p1, float p2, float p3, float s) {
    float u = 1 - s;
    return u * u * u * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s * p3;
}

// Value at `time` between key (t0, v0) and key (t1, v1).
float interpolate(const Curve& curve, float t0, float v0, float t1, float v1, float time) {
    switch (curve.type) {
        case Curve::Stepped:
            return v0;
        case Curve::Linear: {
            // Two keys at the same time would divide by zero, so the later value is taken.
            float p = t1 > t0 ? (time - t0) / (t1 - t0) : 1;
            return v0 + (v1 - v0) * p;
        }
        case Curve::Bezier: {
            // Time along the curve rises with its parameter (control times lie
            // within the keys), so bisection finds the one parameter for `time`.
            float lo = 0, hi = 1;
            // A fixed forty halvings take the parameter to the limit of float precision; the value
            // curve is then read at that same parameter.
            for (int i = 0; i < 40; ++i) {
                float mid = (lo + hi) / 2;
                if (cubic(t0, curve.cx1, curve.cx2, t1, mid) < time)
                    lo = mid;
                else
                    hi = mid;
            }
            return cubic(v0, curve.cy1, curve.cy2, v1, (lo + hi) / 2);
        }
    }
    return v0;
}

// Removes whole turns to bring an angle within -180 to 180: 350 becomes -10. Exactly 180 becomes
// -180, as round moves halves away from zero.
float wrapDegrees(float d) {
    return d - 360.0f * std::round(d / 360.0f);
}

void applyBone(const BoneTimeline& tl, Bone& bone, float time) {
    const BoneData& setup = bone.getData();
    float v[2] = {0, 0};
    // Needs at least one key, since front() is undefined on an empty vector.
    if (time < tl.times.front()) {
        switch (tl.kind) {
            case BoneTimeline::Rotate:
                bone.rotation = setup.rotation;
                break;
            case BoneTimeline::Translate:
                if (tl.setsX) bone.x = setup.x;
                if (tl.setsY) bone.y = setup.y;
                break;
            case BoneTimeline::Scale:
                if (tl.setsX) bone.scaleX = setup.scaleX;
                if (tl.setsY) bone.scaleY = setup.scaleY;
                break;
            case BoneTimeline::Shear:
                if (tl.setsX) bone.shearX = setup.shearX;
                if (tl.setsY) bone.shearY = setup.shearY;
                break;
        }
        return;
    }
    size_t i = keyBefore(tl.times, time);
    // The last key has no successor to blend with, so its value is held.
    if (i + 1 >= tl.times.size()) {
        v[0] = tl.values[i][0];
        v[1] = tl.values[i][1];
    } else {
        float t0 = tl.times[i], t1 = tl.times[i + 1];
        for (int c = 0; c < tl.channels; ++c) {
            float v0 = tl.values[i][static_cast<size_t>(c)], v1 = tl.values[i + 1][static_cast<size_t>(c)];
            const Curve& curve = tl.curves[i][static_cast<size_t>(c)];
            if (tl.shortestRotation && curve.type != Curve::Stepped) {
                // Turn the short way: measure the curve against the wrapped end value.
                float end = v0 + wrapDegrees(v1 - v0);
                Curve shifted = curve;
                if (curve.type == Curve::Bezier && v1 != v0) {
                    // Scales the control values about v0 so the curve keeps its shape over the
                    // shorter turn. From 350 to 10, end is 370 and k is 20 / -340, so a control
                    // value of 265 becomes 355.
                    float k = (end - v0) / (v1 - v0);
                    shifted.cy1 = v0 + (curve.cy1 - v0) * k;
                    shifted.cy2 = v0 + (curve.cy2 - v0) * k;
                }
                v[c] = interpolate(shifted, t0, v0, t1, end, time);
            } else {
                v[c] = interpolate(curve, t0, v0, t1, v1, time);
            }
        }
    }
    // Single-axis timelines hold their one value in channel 0.
    float vx = v[0], vy = tl.channels == 2 ? v[1] : v[0];
    switch (tl.kind) {
        case BoneTimeline::Rotate:
            bone.rotation = setup.rotation + v[0];
            break;
        case BoneTimeline::Translate:
            if (tl.setsX) bone.x = setup.x + vx;
            if (tl.setsY) bone.y = setup.y + vy;
            break;
        case BoneTimeline::Scale:
            if (tl.setsX) bone.scaleX = setup.scaleX * vx;
            if (tl.setsY) bone.scaleY = setup.scaleY * vy;
            break;
        case BoneTimeline::Shear:
            if (tl.setsX) bone.shearX = setup.shearX + vx;
            if (tl.setsY) bone.shearY = setup.shearY + vy;
            break;
    }
}

void applyColor(const SlotColorTimeline& tl, Slot& slot, float time) {
    // Starts from the slot's present colour so that the part this timeline does not set survives.
    Color4F c = slot.getColor();
    Color4F value;
    if (time < tl.times.front()) {
        value = slot.getData().color;
    } else {
        size_t i = keyBefore(tl.times, time);
        if (i + 1 >= tl.times.size()) {
            value = tl.values[i];
        } else {
            float t0 = tl.times[i], t1 = tl.times[i + 1];
            const Color4F &a = tl.values[i], &b = tl.values[i + 1];
            const auto& k = tl.curves[i];
            value = {interpolate(k[0], t0, a.r, t1, b.r, time), interpolate(k[1], t0, a.g, t1, b.g, time),
                     interpolate(k[2], t0, a.b, t1, b.b, time), interpolate(k[3], t0, a.a, t1, b.a, time)};
        }
    }
    if (tl.setsColor) {
        // Bezier control values may carry the curve outside 0 to 1, hence the clamp.
        c.r = std::clamp(value.r, 0.0f, 1.0f);
        c.g = std::clamp(value.g, 0.0f, 1.0f);
        c.b = std::clamp(value.b, 0.0f, 1.0f);
    }
    if (tl.setsAlpha) c.a = std::clamp(value.a, 0.0f, 1.0f);
    slot.setColor(c);
}

}  // namespace

void SkeletonAnimation::apply(Skeleton& skeleton, float time, bool loop) const {
    // Time 2.5 in a duration of 1 becomes 0.5, and a time equal to the duration restarts at 0. A
    // zero duration is skipped because fmod would give NaN.
    if (loop && duration > 0) time = std::fmod(time, duration);
    const auto& bones = skeleton.getBones();
    const auto& slots = skeleton.getSlots();
    for (const auto& tl : boneTimelines) applyBone(tl, *bones[static_cast<size_t>(tl.bone)], time);
    for (const auto& tl : colorTimelines) applyColor(tl, *slots[static_cast<size_t>(tl.slot)], time);
    for (const auto& tl : attachmentTimelines) {
        Slot& slot = *slots[static_cast<size_t>(tl.slot)];
        const std::optional<std::string>* name =
            time < tl.times.front() ? &slot.getData().attachmentName : &tl.names[keyBefore(tl.times, time)];
        // The name is looked up through the skeleton on each call, so one animation can show
        // different pictures under different skins.
        slot.setAttachment(*name ? skeleton.getAttachment(tl.slot, **name) : nullptr);
    }
    for (const auto& tl : drawOrderTimelines) {
        auto& order = skeleton.getDrawOrder();
        const std::vector<int>* keyed =
            time < tl.times.front() ? nullptr : &tl.orders[keyBefore(tl.times, time)];
        if (!keyed || keyed->empty()) {
            order = slots;
        } else {
            // Fills from the data-order slots, not the current order, so earlier reorderings do
            // not matter: keys 2, 0, 1 draw slot 2 first. The key must not list more slots than
            // the skeleton has.
            for (size_t i = 0; i < keyed->size(); ++i) order[i] = slots[static_cast<size_t>((*keyed)[i])];
        }
    }
}

}  // namespace vx::skel
