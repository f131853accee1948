// Reader of the JSON skeleton format. Both layouts in use are accepted: skins
// as an object of skins or as an array of {name, attachments}; curves as a
// four-number array of normalised control points, as curve/c2/c3/c4 numbers,
// or (newer layout) as arrays of absolute control points, four per channel.
#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "skeleton/SkeletonData.h"

namespace vx::skel {

// Objects keep file order: animations and skins are listed as written.
using json = nlohmann::ordered_json;

namespace {

// Carries a layout error from any depth of the reader up to SkeletonData::parse, which catches it
// and turns its text into the error message. It is kept apart from json::exception so that broken
// JSON syntax and a wrong skeleton layout get different wording.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Builds the message as place and problem, for example "bone 'arm': parent 'body' is not an
// earlier bone". Being [[noreturn]], it lets callers use the checked value straight after the test
// without an else branch.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw FormatError(where + ": " + what);
}

// Looks up an optional key. A missing key, a key set to null and an obj that is not an object give
// the same nullptr, so callers can fall back to a default in one test. The pointer refers into the
// parsed tree and is good only while that tree lives.
const json* member(const json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}

// A missing or null key yields the fallback, but a present value of the wrong type is an error
// rather than a silent default. The other typed readers below follow the same rule.
float number(const json& obj, const char* key, float fallback, const std::string& where) {
    const json* v = member(obj, key);
    if (!v) return fallback;
    if (!v->is_number()) fail(where, std::string("\"") + key + "\" must be a number");
    double d = v->get<double>();
    // The bound is tested on the double, before narrowing. The largest float is about 3.4e38, so
    // 1e30 converts to a finite float and leaves room for the multiplication by scale that many
    // callers do next.
    if (!std::isfinite(d) || std::fabs(d) > 1e30) fail(where, std::string("\"") + key + "\" is out of range");
    return static_cast<float>(d);
}

// Goes through number() and so shares its type check and fallback. A fraction is accepted and cut
// towards zero: 2.7 becomes 2 and -2.7 becomes -2.
int integer(const json& obj, const char* key, int fallback, const std::string& where) {
    float f = number(obj, key, static_cast<float>(fallback), where);
    // 2147483520 is 2^31 - 128, the largest float below 2^31. Converting a float outside the range
    // of int is undefined behaviour, so this test has to come before the cast.
    if (f < -2147483520.0f || f > 2147483520.0f) fail(where, std::string("\"") + key + "\" is out of range");
    return static_cast<int>(f);
}

std::string text(const json& obj, const char* key, const std::string& fallback, const std::string& where) {
    const json* v = member(obj, key);
    if (!v) return fallback;
    if (!v->is_string()) fail(where, std::string("\"") + key + "\" must be a string");
    return v->get<std::string>();
}

bool flag(const json& obj, const char* key, bool fallback, const std::string& where) {
    const json* v = member(obj, key);
    if (!v) return fallback;
    if (!v->is_boolean()) fail(where, std::string("\"") + key + "\" must be true or false");
    return v->get<bool>();
}

// Hands its argument back once checked, so a caller can test and bind in one expression, as
// readAnimations does. The reference is to the caller's value, not to a copy.
const json& requireObject(const json& v, const std::string& where) {
    if (!v.is_object()) fail(where, "must be an object");
    return v;
}

const json& requireArray(const json& v, const std::string& where) {
    if (!v.is_array()) fail(where, "must be an array");
    return v;
}

// Accepts both letter cases and returns -1 for any other character; parseColor relies on that sign
// to tell a bad digit from a value of 0 to 15.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "RRGGBBAA", or "RRGGBB" with alpha 1.
Color4F parseColor(const std::string& s, const std::string& where) {
    // The length is settled first, so the loop below can read digits in pairs without running past
    // the end of the string.
    if (s.size() != 8 && s.size() != 6) fail(where, "colour '" + s + "' is not RRGGBBAA");
    float c[4] = {1, 1, 1, 1};
    // Runs three or four times depending on the length, and with six digits c[3] keeps its initial
    // 1. "FF8000" gives 255/255 = 1, 128/255 = about 0.502, 0/255 = 0 and alpha 1.
    for (size_t i = 0; i < s.size() / 2; ++i) {
        int hi = hexDigit(s[2 * i]), lo = hexDigit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) fail(where, "colour '" + s + "' is not hexadecimal");
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
}

// A missing key leaves the fallback as it is, while a present string must parse completely; a
// malformed colour stops the load instead of turning into the fallback.
Color4F colorOf(const json& obj, const char* key, const Color4F& fallback, const std::string& where) {
    const json* v = member(obj, key);
    if (!v) return fallback;
    if (!v->is_string()) fail(where, std::string("\"") + key + "\" must be a colour string");
    return parseColor(v->get<std::string>(), where);
}

}  // namespace

// Fills one SkeletonData from the parsed tree. Each section is appended to data, and later
// sections look up names in the earlier ones, so the order of calls in read() matters. Errors
// leave by exception through fail(), with data partly filled; the caller has to discard it then.
// Lengths and positions are multiplied by scale while reading, whereas angles, scale factors and
// shear are not.
struct JsonReader {
    SkeletonData& data;
    AttachmentLoader* loader;
    float scale;
    // Raised by readAttachment for kinds other than region and reported once at the end of read(),
    // so a file with many such attachments yields one log line instead of one per attachment.
    int skippedAttachments = 0;
    int missingRegions = 0;
    // IK, transform and path constraints are not applied; counted for the log.
    std::size_t skippedConstraints = 0;
    // Counts the constraints named inside animations, not their keys: an animation whose "ik"
    // object names two constraints adds 2.
    std::size_t skippedConstraintTimelines = 0;

    // Tolerates a null pointer and values that are neither array nor object, counting them as 0.
    // Sections that are only counted can therefore never make the load fail.
    static std::size_t entries(const json* v) {
        return v && (v->is_array() || v->is_object()) ? v->size() : 0;
    }

    // ---- bones, slots --------------------------------------------------------
    void readBones(const json& root) {
        const json* bones = member(root, "bones");
        if (!bones) return;
        requireArray(*bones, "bones");
        // Bones are taken in file order and a bone's index is its position in data._bones.
        // Timelines and slots refer to bones by that index, so the list must not be reordered
        // afterwards.
        for (size_t i = 0; i < bones->size(); ++i) {
            const json& b = (*bones)[i];
            std::string where = "bones[" + std::to_string(i) + "]";
            requireObject(b, where);
            BoneData bone;
            bone.index = static_cast<int>(data._bones.size());
            bone.name = text(b, "name", "", where);
            if (bone.name.empty()) fail(where, "a bone needs a name");
            where = "bone '" + bone.name + "'";
            // Without a "parent" key, bone.parent keeps its default from BoneData. More than one
            // bone without a parent is accepted.
            if (const json* parent = member(b, "parent")) {
                if (!parent->is_string()) fail(where, "\"parent\" must be a string");
                // The bone being read is not in data._bones yet, so the search covers earlier
                // bones only. That rules out a bone being its own parent as well as cycles, and
                // guarantees that a parent's index is lower than its child's.
                bone.parent = data.findBoneIndex(parent->get<std::string>());
                if (bone.parent < 0)
                    fail(where, "parent '" + parent->get<std::string>() + "' is not an earlier bone");
            }
            // Only length, x and y are distances and take the scale; the factors below default to
            // 1 and the angles to 0, and both stay as written.
            bone.length = number(b, "length", 0, where) * scale;
            bone.x = number(b, "x", 0, where) * scale;
            bone.y = number(b, "y", 0, where) * scale;
            bone.rotation = number(b, "rotation", 0, where);
            bone.scaleX = number(b, "scaleX", 1, where);
            bone.scaleY = number(b, "scaleY", 1, where);
            bone.shearX = number(b, "shearX", 0, where);
            bone.shearY = number(b, "shearY", 0, where);
            // "transform" wins over "inherit" when both are present. The inner call is evaluated
            // first in any case, so an "inherit" that is not a string is an error even then.
            std::string mode = text(b, "transform", text(b, "inherit", "normal", where), where);
            if (mode == "normal")
                bone.transformMode = TransformMode::Normal;
            else if (mode == "onlyTranslation")
                bone.transformMode = TransformMode::OnlyTranslation;
            else if (mode == "noRotationOrReflection")
                bone.transformMode = TransformMode::NoRotationOrReflection;
            else if (mode == "noScale")
                bone.transformMode = TransformMode::NoScale;
            else if (mode == "noScaleOrReflection")
                bone.transformMode = TransformMode::NoScaleOrReflection;
            else
                fail(where, "unknown transform '" + mode + "'");
            // The oldest layout spelled these as two flags.
            bool inheritRotation = flag(b, "inheritRotation", true, where);
            // Both flags default to true, which leaves the mode chosen above untouched. A false
            // flag overrides that mode: inheritRotation false with inheritScale true ends as
            // NoRotationOrReflection, whatever "transform" said.
            bool inheritScale = flag(b, "inheritScale", true, where);
            if (!inheritRotation && !inheritScale)
                bone.transformMode = TransformMode::OnlyTranslation;
            else if (!inheritRotation)
                bone.transformMode = TransformMode::NoRotationOrReflection;
            else if (!inheritScale)
                bone.transformMode = TransformMode::NoScale;
            data._bones.push_back(std::move(bone));
        }
    }

    // Needs readBones to have run, since each slot is bound to a bone by index. The order of the
    // list matters too: a slot's index is its position here, and readDrawOrder computes its moves
    // from these positions.
    void readSlots(const json& root) {
        const json* slots = member(root, "slots");
        if (!slots) return;
        requireArray(*slots, "slots");
        for (size_t i = 0; i < slots->size(); ++i) {
            const json& s = (*slots)[i];
            std::string where = "slots[" + std::to_string(i) + "]";
            requireObject(s, where);
            SlotData slot;
            slot.index = static_cast<int>(data._slots.size());
            slot.name = text(s, "name", "", where);
            if (slot.name.empty()) fail(where, "a slot needs a name");
            where = "slot '" + slot.name + "'";
            std::string bone = text(s, "bone", "", where);
            slot.bone = data.findBoneIndex(bone);
            // Bones with empty names are refused in readBones, so a slot that leaves out "bone"
            // ends here too, with an empty name in the message.
            if (slot.bone < 0) fail(where, "bone '" + bone + "' does not exist");
            // The default colour of SlotData itself serves as the fallback, so the default is
            // defined in one place.
            slot.color = colorOf(s, "color", slot.color, where);
            // A missing or null "attachment" leaves attachmentName at its default instead of
            // storing an empty string.
            if (const json* a = member(s, "attachment")) {
                if (!a->is_string()) fail(where, "\"attachment\" must be a string");
                slot.attachmentName = a->get<std::string>();
            }
            std::string blend = text(s, "blend", "normal", where);
            if (blend == "normal")
                slot.blendMode = BlendMode::Normal;
            else if (blend == "additive")
                slot.blendMode = BlendMode::Additive;
            else if (blend == "multiply")
                slot.blendMode = BlendMode::Multiply;
            else if (blend == "screen")
                slot.blendMode = BlendMode::Screen;
            else
                fail(where, "unknown blend '" + blend + "'");
            data._slots.push_back(std::move(slot));
        }
    }

    // ---- skins -----------------------------------------------------------------
    Attachment* readAttachment(const json& a, const std::string& name, const std::string& where) {
        requireObject(a, where);
        // A missing "type" means region. The other kinds are counted and skipped without reading
        // their fields, so nullptr here means "left out", not "failed"; real errors throw.
        std::string type = text(a, "type", "region", where);
        if (type != "region") {
            ++skippedAttachments;
            return nullptr;
        }
        // Held by a unique_ptr while the fields are read, so a fail() halfway frees the region.
        auto region = std::make_unique<RegionAttachment>();
        region->name = name;
        // Older files name the picture "name", newer ones "path".
        region->path = text(a, "path", text(a, "name", name, where), where);
        region->x = number(a, "x", 0, where) * scale;
        region->y = number(a, "y", 0, where) * scale;
        region->rotation = number(a, "rotation", 0, where);
        region->scaleX = number(a, "scaleX", 1, where);
        region->scaleY = number(a, "scaleY", 1, where);
        // A size that is not given counts as 32 file units, so with a scale of 0.5 the region
        // becomes 16 wide.
        region->width = number(a, "width", 32, where) * scale;
        region->height = number(a, "height", 32, where) * scale;
        region->color = colorOf(a, "color", region->color, where);
        // A missing picture is not fatal: it is logged, and the region is still stored and
        // returned, so names in skins and timelines keep resolving. With no loader the lookup is
        // skipped altogether and nothing is counted as missing.
        if (loader && !loader->resolveRegion(*region, region->path)) {
            ++missingRegions;
            logTag("skeleton", "%s: no picture '%s' in the atlas", where.c_str(), region->path.c_str());
        }
        // Comes after the placement, the size and the atlas lookup have been filled in; fields set
        // later would not be seen by this call.
        region->update();
        data._attachments.push_back(std::move(region));
        // data._attachments owns the region and the skin gets a plain pointer. The pointer stays
        // good while the list grows, because growing moves the owning pointers and not the regions
        // they point to.
        return data._attachments.back().get();
    }

    // Expects an object of slot names, each holding an object of attachments by name. An unknown
    // slot fails the load, whereas an attachment of a skipped kind is just not entered in the
    // skin.
    void readSkinAttachments(Skin& skin, const json& slots, const std::string& where) {
        requireObject(slots, where);
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            int slot = data.findSlotIndex(it.key());
            std::string slotWhere = where + ", slot '" + it.key() + "'";
            if (slot < 0) fail(slotWhere, "no such slot");
            requireObject(it.value(), slotWhere);
            for (auto a = it.value().begin(); a != it.value().end(); ++a) {
                std::string aWhere = slotWhere + ", attachment '" + a.key() + "'";
                if (Attachment* attachment = readAttachment(a.value(), a.key(), aWhere))
                    skin.setAttachment(slot, a.key(), attachment);
            }
        }
    }

    // Both layouts end in the same readSkinAttachments call. In the object layout the key is the
    // skin's name; in the array layout the name is a field and may not be empty, and "attachments"
    // may be absent, which gives an empty skin.
    void readSkins(const json& root) {
        const json* skins = member(root, "skins");
        if (!skins) return;
        if (skins->is_object()) {
            for (auto it = skins->begin(); it != skins->end(); ++it) {
                auto skin = std::make_unique<Skin>(it.key());
                readSkinAttachments(*skin, it.value(), "skin '" + it.key() + "'");
                // The skin is added only after its attachments have been read. Attachments already
                // read for it belong to data by then, not to the skin.
                data._skins.push_back(std::move(skin));
            }
        } else if (skins->is_array()) {
            for (size_t i = 0; i < skins->size(); ++i) {
                const json& s = (*skins)[i];
                std::string where = "skins[" + std::to_string(i) + "]";
                requireObject(s, where);
                std::string name = text(s, "name", "", where);
                if (name.empty()) fail(where, "a skin needs a name");
                auto skin = std::make_unique<Skin>(name);
                if (const json* attachments = member(s, "attachments"))
                    readSkinAttachments(*skin, *attachments, "skin '" + name + "'");
                data._skins.push_back(std::move(skin));
            }
        } else {
            fail("skins", "must be an object or an array");
        }
        // Looked up once all skins are in the list, so "default" may stand anywhere in the file.
        data._defaultSkin = data.findSkin("default");
    }

    // Stores the defaults of each event. Keys in animations may override the int, float and string
    // values but not the audio path, which is read only here.
    void readEvents(const json& root) {
        const json* events = member(root, "events");
        if (!events) return;
        requireObject(*events, "events");
        for (auto it = events->begin(); it != events->end(); ++it) {
            std::string where = "event '" + it.key() + "'";
            requireObject(it.value(), where);
            EventData e;
            e.name = it.key();
            e.intValue = integer(it.value(), "int", 0, where);
            e.floatValue = number(it.value(), "float", 0, where);
            e.stringValue = text(it.value(), "string", "", where);
            e.audioPath = text(it.value(), "audio", "", where);
            data._events.push_back(std::move(e));
        }
    }

    // ---- curves ----------------------------------------------------------------
    static Curve absoluteCurve(float t0, float v0, float t1, float v1, float cx1, float cy1, float cx2,
                               float cy2) {
        // Needs t0 <= t1, because std::clamp is undefined when its bounds are reversed. The
        // timeline readers therefore call checkOrder before they ask for any curve. Only the times
        // are clamped; control values may lie outside v0 to v1, which lets a curve overshoot.
        Curve c;
        c.type = Curve::Bezier;
        // Keeping the control times inside the key span keeps time monotonic
        // along the curve, so every time has exactly one value.
        c.cx1 = std::clamp(cx1, t0, t1);
        c.cx2 = std::clamp(cx2, t0, t1);
        c.cy1 = cy1;
        c.cy2 = cy2;
        (void)v0;
        (void)v1;
        return c;
    }

    // The curve from key i to key i + 1 for each of `channels` values.
    // `absoluteArrays`: this timeline uses the newer layout, where an array
    // holds four absolute numbers per channel.
    template <size_t N>
    std::array<Curve, N> readCurve(const json& key, int channels, float t0, const float* v0, float t1,
                                   const float* v1, bool absoluteArrays, const std::string& where) {
        // With no "curve" key the default-constructed curves are returned as they are. `channels`
        // must not exceed N, since it bounds the writes into out and the reads from v0 and v1;
        // entries beyond it keep their default unless the key is stepped.
        std::array<Curve, N> out{};
        const json* curve = member(key, "curve");
        if (!curve) return out;
        // Maps control points from the unit square onto the key span, separately for each channel.
        // Between (t 1, value 10) and (t 3, value 20), the point (0.25, 0.5) becomes time 1 + 0.25
        // * 2 = 1.5 and value 10 + 0.5 * 10 = 15. Where both keys have the same value, dv is 0 and
        // the curve is flat.
        auto normalised = [&](float cx1, float cy1, float cx2, float cy2) {
            cx1 = std::clamp(cx1, 0.0f, 1.0f);
            cx2 = std::clamp(cx2, 0.0f, 1.0f);
            for (int c = 0; c < channels; ++c) {
                float dt = t1 - t0, dv = v1[c] - v0[c];
                out[static_cast<size_t>(c)] = absoluteCurve(
                    t0, v0[c], t1, v1[c], t0 + cx1 * dt, v0[c] + cy1 * dv, t0 + cx2 * dt, v0[c] + cy2 * dv);
            }
        };
        if (curve->is_string()) {
            if (curve->get<std::string>() != "stepped")
                fail(where, "unknown curve '" + curve->get<std::string>() + "'");
            // Marks all N entries, used or not, so a reader of any channel sees the step.
            for (auto& c : out) c.type = Curve::Stepped;
        } else if (curve->is_number()) {
            // The first number is cx1, and c2, c3 and c4 complete the two points. Left out, they
            // default to 0, 1 and 1, so "curve": 0.25 alone means (0.25, 0) and (1, 1).
            normalised(number(key, "curve", 0, where), number(key, "c2", 0, where),
                       number(key, "c3", 1, where), number(key, "c4", 1, where));
        } else if (curve->is_array()) {
            std::vector<float> n;
            for (const auto& x : *curve) {
                if (!x.is_number()) fail(where, "curve values must be numbers");
                double d = x.get<double>();
                if (!std::isfinite(d) || std::fabs(d) > 1e30) fail(where, "curve value out of range");
                n.push_back(static_cast<float>(d));
            }
            // An array of 4 is ambiguous for a single channel: the absolute reading wins when
            // absoluteArrays is set. With two channels the length decides, 8 numbers being
            // absolute and 4 being one normalised curve shared by both. Any other length is an
            // error.
            size_t want = 4 * static_cast<size_t>(channels);
            if (absoluteArrays && n.size() == want) {
                for (int c = 0; c < channels; ++c) {
                    // Each channel owns four consecutive numbers, time and value of the first
                    // point and then of the second, so channel 1 starts at n[4].
                    const float* p = &n[4 * static_cast<size_t>(c)];
                    out[static_cast<size_t>(c)] = absoluteCurve(t0, v0[c], t1, v1[c], p[0], p[1], p[2], p[3]);
                }
            } else if (n.size() == 4) {
                normalised(n[0], n[1], n[2], n[3]);
            } else {
                fail(where, "a curve array needs 4 numbers per value");
            }
        } else {
            fail(where, "\"curve\" must be \"stepped\", a number or an array");
        }
        return out;
    }

    // A key without "time" is at 0. Negative times are refused, so animation durations start from
    // a span that begins at 0.
    static float keyTime(const json& key, const std::string& where) {
        float t = number(key, "time", 0, where);
        if (t < 0) fail(where, "negative time");
        return t;
    }

    // Equal neighbours are allowed, so two keys may share a time to make a jump; only a step
    // backwards fails. Lists of zero or one key pass.
    static void checkOrder(const std::vector<float>& times, const std::string& where) {
        for (size_t i = 1; i < times.size(); ++i)
            if (times[i] < times[i - 1]) fail(where, "keys are not in time order");
    }

    // ---- bone timelines --------------------------------------------------------
    void readBoneTimeline(SkeletonAnimation& anim, int bone, const std::string& type, const json& keys,
                          const std::string& where) {
        // Reads one timeline in three steps: the type name picks kind, channels and default; the
        // keys fill times and values; then curves are computed between neighbouring keys. An
        // unknown type returns before anything is added to anim.
        BoneTimeline tl;
        tl.bone = bone;
        float fallback = 0;
        bool scaled = false;
        if (type == "rotate") {
            tl.kind = BoneTimeline::Rotate;
            tl.channels = 1;
        } else if (type == "translate" || type == "translatex" || type == "translatey") {
            tl.kind = BoneTimeline::Translate;
            scaled = true;
        } else if (type == "scale" || type == "scalex" || type == "scaley") {
            tl.kind = BoneTimeline::Scale;
            // A key that omits a scale value means "unchanged", which is 1 for a factor, while the
            // other kinds use 0.
            fallback = 1;
        } else if (type == "shear" || type == "shearx" || type == "sheary") {
            tl.kind = BoneTimeline::Shear;
        } else {
            return;  // inherit and other timelines we do not play
        }
        // The last letter is enough to tell the axis: of the names accepted above, only the
        // single-axis ones end in x or y.
        bool singleAxis = type.back() == 'x' || type.back() == 'y';
        if (tl.kind != BoneTimeline::Rotate) {
            tl.channels = singleAxis ? 1 : 2;
            tl.setsX = !singleAxis || type.back() == 'x';
            tl.setsY = !singleAxis || type.back() == 'y';
        }
        requireArray(keys, where);
        // An empty timeline is dropped. This also protects times.back() further down, which needs
        // at least one key.
        if (keys.empty()) return;
        // One key with "value" marks the whole timeline as newer. All keys must be scanned first,
        // since a single key may leave its value out, and the result governs both shortestRotation
        // and how curve arrays are read.
        bool newerLayout = false;
        for (const auto& k : keys) {
            requireObject(k, where);
            if (member(k, "value")) newerLayout = true;
        }
        if (tl.kind == BoneTimeline::Rotate) tl.shortestRotation = !newerLayout;
        for (size_t i = 0; i < keys.size(); ++i) {
            const json& k = keys[i];
            std::string kw = where + "[" + std::to_string(i) + "]";
            tl.times.push_back(keyTime(k, kw));
            std::array<float, 2> v{fallback, fallback};
            if (tl.kind == BoneTimeline::Rotate) {
                // "value" is preferred over the older "angle", and a key with neither is 0.
                v[0] = number(k, "value", number(k, "angle", 0, kw), kw);
            } else if (tl.channels == 1) {
                // A single-axis value is stored in v[0] even for y; setsX and setsY say which axis
                // it belongs to, and v[1] just holds the default.
                v[0] = number(k, "value", fallback, kw);
            } else {
                v[0] = number(k, "x", fallback, kw);
                v[1] = number(k, "y", fallback, kw);
            }
            if (scaled) {
                v[0] *= scale;
                v[1] *= scale;
            }
            tl.values.push_back(v);
        }
        // Has to precede the curve loop, which depends on ascending times for its clamping.
        checkOrder(tl.times, where);
        // Absolute curve values are in file units; translate values were scaled.
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            float v0[2] = {tl.values[i][0], tl.values[i][1]};
            float v1[2] = {tl.values[i + 1][0], tl.values[i + 1][1]};
            // Values go back to file units before readCurve and the control values are scaled
            // afterwards. With scale 0.5, a file value of 100 is stored as 50, divided back to 100
            // for the curve, and a control value of 120 is stored as 60. A scale of 0 uses 1
            // instead, to avoid dividing by zero.
            float unit = scaled && scale != 0 ? scale : 1;
            for (float& x : v0) x /= unit;
            for (float& x : v1) x /= unit;
            // Two-value timelines tell the layouts apart by array length;
            // rotation by its key names; single-axis ones exist only in the newer.
            bool absoluteArrays = tl.kind != BoneTimeline::Rotate || newerLayout;
            auto curves = readCurve<2>(keys[i], tl.channels, tl.times[i], v0, tl.times[i + 1], v1,
                                       absoluteArrays, where + "[" + std::to_string(i) + "]");
            if (scaled)
                for (auto& c : curves) {
                    c.cy1 *= scale;
                    c.cy2 *= scale;
                }
            tl.curves.push_back(curves);
        }
        // The last key has no successor, but gets a default curve so that times, values and curves
        // have equal length and share one index.
        tl.curves.emplace_back();
        // The keys are in order by now, so the last time is the largest. The duration is the
        // maximum over the animation's timelines, which may be read in any order.
        anim.duration = std::max(anim.duration, tl.times.back());
        anim.boneTimelines.push_back(std::move(tl));
    }

    // ---- slot timelines --------------------------------------------------------
    void readColorTimeline(SkeletonAnimation& anim, int slot, const std::string& type, const json& keys,
                           const std::string& where) {
        // Serves the four colour types "color", "rgba", "rgb" and "alpha". Values are always
        // stored as a full Color4F, with setsColor and setsAlpha telling which part counts; only
        // the number of curve channels differs.
        SlotColorTimeline tl;
        tl.slot = slot;
        int channels = 4;
        // "color" belongs to the older layout, so its arrays are always normalised. For the other
        // types 16, 12 or 4 numbers are absolute, for rgba, rgb and alpha respectively.
        bool absoluteArrays = type != "color";
        if (type == "rgb") {
            tl.setsAlpha = false;
            channels = 3;
        } else if (type == "alpha") {
            tl.setsColor = false;
            channels = 1;
        }
        requireArray(keys, where);
        if (keys.empty()) return;
        for (size_t i = 0; i < keys.size(); ++i) {
            const json& k = keys[i];
            std::string kw = where + "[" + std::to_string(i) + "]";
            requireObject(k, kw);
            tl.times.push_back(keyTime(k, kw));
            Color4F c{1, 1, 1, 1};
            if (type == "alpha")
                c.a = number(k, "value", 1, kw);
            else
                c = colorOf(k, "color", c, kw);
            tl.values.push_back(c);
        }
        checkOrder(tl.times, where);
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            // Puts the animated channels first, in the order in which readCurve expects them. For
            // "alpha" only out[0] is written, which is enough because channels is 1 then and
            // readCurve reads no further.
            auto channelsOf = [&](const Color4F& c, float* out) {
                if (type == "alpha") {
                    out[0] = c.a;
                } else {
                    out[0] = c.r;
                    out[1] = c.g;
                    out[2] = c.b;
                    out[3] = c.a;
                }
            };
            float v0[4], v1[4];
            channelsOf(tl.values[i], v0);
            channelsOf(tl.values[i + 1], v1);
            auto curves = readCurve<4>(keys[i], channels, tl.times[i], v0, tl.times[i + 1], v1,
                                       absoluteArrays, where + "[" + std::to_string(i) + "]");
            // Stored by colour channel: r, g, b, a.
            if (type == "alpha") std::swap(curves[0], curves[3]);
            tl.curves.push_back(curves);
        }
        tl.curves.emplace_back();
        anim.duration = std::max(anim.duration, tl.times.back());
        anim.colorTimelines.push_back(std::move(tl));
    }

    void readAttachmentTimeline(SkeletonAnimation& anim, int slot, const json& keys,
                                const std::string& where) {
        // Reads keys that switch a slot's attachment. The names are not checked against the skins
        // here, and there are no curves, as a name cannot be blended.
        AttachmentTimeline tl;
        tl.slot = slot;
        requireArray(keys, where);
        if (keys.empty()) return;
        for (size_t i = 0; i < keys.size(); ++i) {
            const json& k = keys[i];
            std::string kw = where + "[" + std::to_string(i) + "]";
            requireObject(k, kw);
            tl.times.push_back(keyTime(k, kw));
            // A null or missing name is stored as nullopt, which stays distinct from an empty
            // string.
            const json* name = member(k, "name");
            if (name && !name->is_string()) fail(kw, "\"name\" must be a string or null");
            tl.names.push_back(name ? std::optional<std::string>(name->get<std::string>()) : std::nullopt);
        }
        checkOrder(tl.times, where);
        anim.duration = std::max(anim.duration, tl.times.back());
        anim.attachmentTimelines.push_back(std::move(tl));
    }

    void readDrawOrder(SkeletonAnimation& anim, const json& keys, const std::string& where) {
        // Turns each key's offsets into a complete list in which order[position] is a slot index,
        // so a key does not depend on the key before it.
        DrawOrderTimeline tl;
        requireArray(keys, where);
        if (keys.empty()) return;
        int slotCount = static_cast<int>(data._slots.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            const json& k = keys[i];
            std::string kw = where + "[" + std::to_string(i) + "]";
            requireObject(k, kw);
            tl.times.push_back(keyTime(k, kw));
            // Stays empty when the key has no "offsets", and is stored that way. An empty
            // "offsets" array is different: it yields the full list 0, 1, 2 and so on.
            std::vector<int> order;
            if (const json* offsets = member(k, "offsets")) {
                requireArray(*offsets, kw);
                // Listed slots move by their offset; the others keep their
                // relative order in the positions left over.
                order.assign(static_cast<size_t>(slotCount), -1);
                std::vector<bool> moved(static_cast<size_t>(slotCount), false);
                int lastSlot = -1;
                for (const auto& o : *offsets) {
                    requireObject(o, kw);
                    std::string name = text(o, "slot", "", kw);
                    int slot = data.findSlotIndex(name);
                    if (slot < 0) fail(kw, "no slot '" + name + "'");
                    // Strictly rising indexes also rule out listing the same slot twice, which
                    // would otherwise place it at two positions.
                    if (slot <= lastSlot) fail(kw, "offsets must list slots in slot order");
                    lastSlot = slot;
                    float off = number(o, "offset", 0, kw);
                    // The offset must be whole and no larger than the slot count. Testing this as
                    // a float keeps the cast below within int, as number() lets through values up
                    // to 1e30.
                    if (off != std::floor(off) || std::fabs(off) > slotCount) fail(kw, "bad offset");
                    int target = slot + static_cast<int>(off);
                    // The target must lie inside the list and still be free. Two slots sent to the
                    // same position would overwrite each other and leave one slot out of the
                    // order.
                    if (target < 0 || target >= slotCount || order[static_cast<size_t>(target)] >= 0)
                        fail(kw, "offset moves slot '" + name + "' out of the order");
                    order[static_cast<size_t>(target)] = slot;
                    moved[static_cast<size_t>(slot)] = true;
                }
                // Fills the gaps with the slots not moved, lowest first. With 4 slots and slot 0
                // moved by +2, order is [-1, -1, 0, -1]; slots 1, 2 and 3 then take positions 0, 1
                // and 3, giving [1, 2, 0, 3]. Each moved slot took exactly one position, so there
                // are as many gaps as slots left and next cannot run past the end.
                size_t next = 0;
                for (int s = 0; s < slotCount; ++s) {
                    if (moved[static_cast<size_t>(s)]) continue;
                    while (order[next] >= 0) ++next;
                    order[next] = s;
                }
            }
            tl.orders.push_back(std::move(order));
        }
        checkOrder(tl.times, where);
        anim.duration = std::max(anim.duration, tl.times.back());
        anim.drawOrderTimelines.push_back(std::move(tl));
    }

    // Appends straight to the animation's single event timeline. Values missing from a key are
    // taken from the event's definition, so the stored event is complete.
    void readEventKeys(SkeletonAnimation& anim, const json& keys, const std::string& where) {
        requireArray(keys, where);
        std::vector<float> times;
        for (size_t i = 0; i < keys.size(); ++i) {
            const json& k = keys[i];
            std::string kw = where + "[" + std::to_string(i) + "]";
            requireObject(k, kw);
            std::string name = text(k, "name", "", kw);
            const EventData* ed = data.findEvent(name);
            if (!ed) fail(kw, "no event '" + name + "'");
            AnimationEvent e;
            // Points at the entry in data._events and does not copy it. The event list must be
            // finished before animations are read and must outlive them.
            e.data = ed;
            e.time = keyTime(k, kw);
            e.intValue = integer(k, "int", ed->intValue, kw);
            e.floatValue = number(k, "float", ed->floatValue, kw);
            e.stringValue = text(k, "string", ed->stringValue, kw);
            times.push_back(e.time);
            // Updated key by key because the order is checked only after the loop; the maximum is
            // right either way.
            anim.duration = std::max(anim.duration, e.time);
            anim.eventTimeline.events.push_back(std::move(e));
        }
        checkOrder(times, where);
    }

    void readAnimations(const json& root) {
        const json* animations = member(root, "animations");
        if (!animations) return;
        requireObject(*animations, "animations");
        for (auto it = animations->begin(); it != animations->end(); ++it) {
            std::string where = "animation '" + it.key() + "'";
            const json& a = requireObject(it.value(), where);
            // Built as a local and moved into data at the end, so an error in one timeline never
            // leaves a half-read animation in the list.
            SkeletonAnimation anim;
            anim.name = it.key();
            if (const json* bones = member(a, "bones")) {
                requireObject(*bones, where + " bones");
                for (auto b = bones->begin(); b != bones->end(); ++b) {
                    // Names are turned into indexes here, once per bone, and an unknown name fails
                    // the load. Unknown timeline types below it are merely skipped.
                    int bone = data.findBoneIndex(b.key());
                    std::string bw = where + ", bone '" + b.key() + "'";
                    if (bone < 0) fail(bw, "no such bone");
                    requireObject(b.value(), bw);
                    for (auto t = b.value().begin(); t != b.value().end(); ++t)
                        readBoneTimeline(anim, bone, t.key(), t.value(), bw + " " + t.key());
                }
            }
            if (const json* slots = member(a, "slots")) {
                requireObject(*slots, where + " slots");
                for (auto s = slots->begin(); s != slots->end(); ++s) {
                    int slot = data.findSlotIndex(s.key());
                    std::string sw = where + ", slot '" + s.key() + "'";
                    if (slot < 0) fail(sw, "no such slot");
                    requireObject(s.value(), sw);
                    for (auto t = s.value().begin(); t != s.value().end(); ++t) {
                        const std::string& type = t.key();
                        if (type == "attachment")
                            readAttachmentTimeline(anim, slot, t.value(), sw + " attachment");
                        else if (type == "color" || type == "rgba" || type == "rgb" || type == "alpha")
                            readColorTimeline(anim, slot, type, t.value(), sw + " " + type);
                        // two-colour timelines: the dark colour is not drawn
                    }
                }
            }
            // Both "path" and "paths" are accepted. member() gives nullptr for those absent, which
            // entries() counts as 0.
            for (const char* kind : {"ik", "transform", "path", "paths"})
                skippedConstraintTimelines += entries(member(a, kind));
            if (const json* events = member(a, "events")) readEventKeys(anim, *events, where + " events");
            const json* drawOrder = member(a, "drawOrder");
            // Both spellings of the key are read; "drawOrder" is preferred if a file has both.
            if (!drawOrder) drawOrder = member(a, "draworder");
            if (drawOrder) readDrawOrder(anim, *drawOrder, where + " draw order");
            data._animations.push_back(std::move(anim));
        }
    }

    // The order of these calls is binding: slots look up bones, skins look up slots, and
    // animations look up bones, slots and events. Missing sections are skipped by their readers,
    // so an empty object is a valid file.
    void read(const json& root) {
        requireObject(root, "the file");
        if (const json* header = member(root, "skeleton")) {
            requireObject(*header, "skeleton");
            data._width = number(*header, "width", 0, "skeleton") * scale;
            data._height = number(*header, "height", 0, "skeleton") * scale;
        }
        readBones(root);
        readSlots(root);
        readSkins(root);
        readEvents(root);
        readAnimations(root);
        for (const char* kind : {"ik", "transform", "path"})
            skippedConstraints += entries(member(root, kind));
        if (skippedAttachments)
            logTag("skeleton", "%d attachment(s) of kinds other than region were left out",
                   skippedAttachments);
        if (skippedConstraints || skippedConstraintTimelines)
            logTag("skeleton",
                   "%zu IK, transform or path constraint(s) and %zu constraint timeline(s) were left out",
                   skippedConstraints, skippedConstraintTimelines);
    }
};

// Returns an autoreleased object, or nullptr with the reason in message. The caller must pass
// message in empty, because after the try block an empty message is what counts as success.
SkeletonData* SkeletonData::parse(std::string_view jsonText, AttachmentLoader* loader, float scale,
                                  std::string& message) {
    SkeletonData* data = new (std::nothrow) SkeletonData();
    if (!data) return nullptr;
    try {
        json root = json::parse(jsonText.begin(), jsonText.end());
        // Set before reading starts; the same loader is also handed to the reader, which uses it
        // to resolve the regions.
        data->_loader = loader;
        // The reader only borrows *data, and both it and the JSON tree end with this block. What
        // must survive has been copied or moved into data by then.
        JsonReader reader{*data, loader, scale};
        reader.read(root);
    } catch (const FormatError& e) {
        message = e.what();
    } catch (const json::exception& e) {
        message = std::string("not valid JSON: ") + e.what();
    } catch (const std::bad_alloc&) {
        message = "out of memory";
    }
    if (!message.empty()) {
        // Drops the reference that new created, and with it whatever was read before the error, so
        // a caller never gets a partial skeleton.
        data->release();
        return nullptr;
    }
    // Hands that reference to the autorelease pool; a caller that wants to keep the skeleton has
    // to retain it.
    data->autorelease();
    return data;
}

// Wraps parse() with logging. `error` is optional and is written only on failure, so on success it
// keeps whatever the caller had in it.
SkeletonData* SkeletonData::createFromJson(std::string_view jsonText, AttachmentLoader* loader, float scale,
                                           std::string* error) {
    std::string message;
    SkeletonData* data = parse(jsonText, loader, scale, message);
    if (!data) {
        logTag("skeleton", "skeleton JSON is not readable: %s", message.c_str());
        if (error) *error = message;
    }
    return data;
}

}  // namespace vx::skel
