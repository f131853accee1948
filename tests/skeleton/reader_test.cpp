/*
 * Checks how atlas text and skeleton JSON, in older and newer layouts, are turned into data
 * objects, and how unusable input is refused. Atlas text gives pages and regions, which an
 * attachment loader then matches to the attachments named in the JSON. Some tests go on to build a
 * Skeleton and apply an animation, because curves and timelines are easiest to judge by the values
 * they produce. Refused input gives a null result with a reason that is both logged and handed
 * back through an optional error string. Constraints, attachments other than regions and pictures
 * the atlas lacks do not stop loading and are only logged.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "skeleton/Atlas.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"

using namespace vx;
using namespace vx::skel;

namespace {

const std::string kFixtures = VX_TEST_FIXTURES "/skeleton/";

class SkeletonReader : public ::testing::Test {
  protected:
    // The tests keep raw pointers and delete nothing. Draining the pool after each one lets go of
    // what the readers left there.
    void TearDown() override { ReleasePool::instance().drain(); }
};

// Works on a range whose elements have a public `name`: pages, regions, bones and slots do.
// Animations offer getName() instead, so their order is checked one by one further down.
std::vector<std::string> names(const auto& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.name);
    return out;
}

}  // namespace

TEST_F(SkeletonReader, AtlasFileGivesPagesAndRegionsWithDefaults) {
    Atlas* atlas = Atlas::createFromFile(kFixtures + "figure.atlas");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->getPages().size(), 1u);
    const AtlasPage& page = atlas->getPages()[0];
    EXPECT_EQ(page.name, "figure.png");
    EXPECT_EQ(page.path, kFixtures + "figure.png");  // beside the atlas
    EXPECT_EQ(page.width, 64);
    EXPECT_EQ(page.height, 64);
    // Comparing the whole list also fixes the order, which is that of the atlas text.
    EXPECT_EQ(names(atlas->getRegions()),
              (std::vector<std::string>{"body", "arm", "head", "head-blue", "hat"}));
    const AtlasRegion* arm = atlas->findRegion("arm");
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->x, 0);
    EXPECT_EQ(arm->y, 20);
    EXPECT_EQ(arm->width, 20);
    EXPECT_EQ(arm->height, 8);
    // The arm's picture was trimmed before packing: 24 wide originally, 20 wide in the page,
    // starting 2 pixels in. The corner test below relies on these three numbers.
    EXPECT_EQ(arm->originalWidth, 24);
    EXPECT_EQ(arm->offsetX, 2);
    EXPECT_EQ(atlas->findRegion("hat")->degrees, 90);
    EXPECT_EQ(atlas->findRegion("nothing"), nullptr);
}

TEST_F(SkeletonReader, NewerAtlasKeysAndSeveralPages) {
    // Two pages separated by a blank line, the first with plain line ends and the second with
    // carriage returns. The names read below must come out without the carriage return or the
    // leading tabs.
    const char* text =
        "one.png\n"
        "\tsize: 128, 32\n"
        "\tfilter: Nearest, Nearest\n"
        "\trepeat: xy\n"
        "\tpma: true\n"
        "dagger\n"
        "\tbounds: 10, 2, 26, 8\n"
        "\toffsets: 1, 3, 30, 12\n"
        "\trotate: 270\n"
        "plain\n"
        "\tbounds: 0, 0, 4, 4\n"
        "\r\n"
        "two.png\r\n"
        "\tsize: 16, 16\r\n"
        "tiny\r\n"
        "\tbounds: 1, 1, 2, 2\r\n";
    Atlas* atlas = Atlas::createFromText(text, "art/");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->getPages().size(), 2u);
    const AtlasPage& one = atlas->getPages()[0];
    // The path is the folder text followed directly by the page name, so the folder is passed with
    // its trailing slash.
    EXPECT_EQ(one.path, "art/one.png");
    EXPECT_EQ(one.minFilter, "Nearest");
    EXPECT_TRUE(one.repeatX && one.repeatY && one.premultipliedAlpha);
    EXPECT_EQ(atlas->getPages()[1].name, "two.png");
    const AtlasRegion* dagger = atlas->findRegion("dagger");
    ASSERT_TRUE(dagger);
    // A region refers to its page by index into getPages(), not by name or pointer.
    EXPECT_EQ(dagger->page, 0);
    EXPECT_EQ(dagger->x, 10);
    EXPECT_EQ(dagger->width, 26);
    // "offsets" holds x, y, original width and original height in that order, so 1, 3, 30, 12
    // gives offsetY 3 and originalHeight 12.
    EXPECT_EQ(dagger->offsetY, 3);
    EXPECT_EQ(dagger->originalHeight, 12);
    EXPECT_EQ(dagger->degrees, 270);
    // No offsets: the packed size is the original size.
    EXPECT_EQ(atlas->findRegion("plain")->originalWidth, 4);
    EXPECT_EQ(atlas->findRegion("tiny")->page, 1);
}

TEST_F(SkeletonReader, MalformedAtlasIsNullWithALoggedReason) {
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "no page"},
        {"\n\n  \n", "no page"},
        {"size: 4,4\n", "before any page"},
        {"p.png\nr\n  xy: 1\n", "xy needs 2 numbers"},
        {"p.png\nr\n  xy: 1, z\n", "not a whole number"},
        {"p.png\nr\n  xy: 1, 99999999999\n", "not a whole number"},
        {"p.png\nr\n  rotate: 45\n", "multiple of 90"},
        {"p.png\nr\n  size: -3, 4\n", "negative"},
        {"p.png\n  size: 4, -4\n", "negative page size"},
    };
    for (const auto& c : cases) {
        // A new capture for each row, so a message logged for an earlier row cannot satisfy this
        // one.
        LogCapture log;
        std::string error;
        // The table covers keys that come too early, too few numbers, text in place of a number, a
        // number too big for a 32-bit int, an angle that is no quarter turn, and negative sizes.
        // The row text is printed on failure because several rows share a reason.
        EXPECT_EQ(Atlas::createFromText(c.text, "", &error), nullptr) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
        // The reason goes to the log even when the caller asks for the error string.
        EXPECT_TRUE(log.contains(c.reason)) << c.text;
    }
    LogCapture log;
    EXPECT_EQ(Atlas::createFromFile(kFixtures + "missing.atlas"), nullptr);
    // A missing file is reported by its name, so the log tells which load failed.
    EXPECT_TRUE(log.contains("missing.atlas"));
}

TEST_F(SkeletonReader, DataListsBonesSlotsAnimationsInFileOrder) {
    SkeletonData* data = SkeletonData::createFromFiles(kFixtures + "figure.json", kFixtures + "figure.atlas");
    ASSERT_TRUE(data);
    EXPECT_EQ(names(data->getBones()), (std::vector<std::string>{"root", "body", "head", "arm"}));
    EXPECT_EQ(names(data->getSlots()), (std::vector<std::string>{"body", "arm", "head", "hat"}));
    // A slot's index has to equal its position in the list, because skins look up attachments by
    // that number.
    for (size_t i = 0; i < data->getSlots().size(); ++i)
        EXPECT_EQ(data->getSlots()[i].index, static_cast<int>(i));
    ASSERT_EQ(data->getAnimations().size(), 3u);
    // File order, not alphabetical.
    EXPECT_EQ(data->getAnimations()[0].getName(), "walk");
    EXPECT_EQ(data->getAnimations()[1].getName(), "wave");
    EXPECT_EQ(data->getAnimations()[2].getName(), "pose");
    EXPECT_FLOAT_EQ(data->findAnimation("walk")->getDuration(), 1);
    EXPECT_FLOAT_EQ(data->findAnimation("wave")->getDuration(), 2);
    // A duration of 0 is valid. The pose test applies this animation at 3 s and gets its one pose.
    EXPECT_FLOAT_EQ(data->findAnimation("pose")->getDuration(), 0);
    // Names are matched with case.
    EXPECT_EQ(data->findAnimation("Walk"), nullptr);

    const BoneData* head = data->findBone("head");
    ASSERT_TRUE(head);
    // The parent is stored as an index into the bone list. The reader insists that a parent comes
    // earlier in the file, so a single pass in list order can work out parents before their
    // children.
    EXPECT_EQ(head->parent, data->findBoneIndex("body"));
    EXPECT_FLOAT_EQ(head->x, 40);
    EXPECT_EQ(data->findBone("nope"), nullptr);

    const SlotData* arm = data->findSlot("arm");
    ASSERT_TRUE(arm);
    // Colours are written as two hex digits per channel, so 80 in the file is 128 and becomes
    // 128/255, slightly more than a half.
    EXPECT_FLOAT_EQ(arm->color.a, 128 / 255.0f);
    EXPECT_EQ(arm->attachmentName.value_or(""), "arm");
    // The name is an optional, so a slot that starts without an attachment is told apart from one
    // that names something.
    EXPECT_FALSE(data->findSlot("hat")->attachmentName.has_value());
    EXPECT_EQ(data->findSlot("hat")->blendMode, BlendMode::Additive);
    const SlotData* headSlot = data->findSlot("head");
    EXPECT_FLOAT_EQ(headSlot->color.g, 128 / 255.0f);

    ASSERT_TRUE(data->getDefaultSkin());
    EXPECT_EQ(data->getDefaultSkin()->getName(), "default");
    ASSERT_TRUE(data->findSkin("blue"));
    const auto* blueHead = static_cast<const RegionAttachment*>(
        data->findSkin("blue")->getAttachment(data->findSlotIndex("head"), "head"));
    ASSERT_TRUE(blueHead);
    EXPECT_EQ(blueHead->path, "head-blue");
    // The region comes from the attachment's path, "head-blue", and not from its name in the skin,
    // which is "head" in both skins.
    EXPECT_EQ(blueHead->region.x, 16);

    ASSERT_EQ(data->getEvents().size(), 1u);
    // at() throws if the timeline is empty, so missing events fail the test and are not read out
    // of bounds.
    const AnimationEvent& step = data->findAnimation("walk")->eventTimeline.events.at(0);
    EXPECT_EQ(step.data->name, "step");
    EXPECT_EQ(step.intValue, 3);          // the key's own value
    EXPECT_EQ(step.stringValue, "left");  // the event's default
}

TEST_F(SkeletonReader, RegionCornersAndTextureCoordinates) {
    SkeletonData* data = SkeletonData::createFromFiles(kFixtures + "figure.json", kFixtures + "figure.atlas");
    ASSERT_TRUE(data);
    const Skin* skin = data->getDefaultSkin();
    auto region = [&](const char* slot) {
        // The slot's name is also used as the attachment's name, which holds for the three slots
        // in the table.
        return static_cast<const RegionAttachment*>(skin->getAttachment(data->findSlotIndex(slot), slot));
    };
    struct Case {
        const char* slot;
        float offset[8];  // bl, tl, tr, br in bone space
        float uvs[8];
    } cases[] = {
        {"body", {0, -10, 0, 10, 40, 10, 40, -10}, {0, 20 / 64.f, 0, 0, 40 / 64.f, 0, 40 / 64.f, 20 / 64.f}},
        // Trimmed picture: 24 x 12 original, 20 x 8 packed 2 pixels in from the lower left.
        {"arm",
         {0, -4, 0, 4, 20, 4, 20, -4},
         {0, 28 / 64.f, 0, 20 / 64.f, 20 / 64.f, 20 / 64.f, 20 / 64.f, 28 / 64.f}},
        // Turned 90 degrees by the attachment, and stored turned clockwise in the page.
        {"hat",
         {21, -5, 15, -5, 15, 5, 21, 5},
         {40 / 64.f, 0, 46 / 64.f, 0, 46 / 64.f, 10 / 64.f, 40 / 64.f, 10 / 64.f}},
    };
    // The arm shows how trimming works. The untrimmed 24 x 12 picture is centred on (10, 0), so it
    // starts at (-2, -6). Adding the 2 pixel offsets gives the lower left corner (0, -4), and the
    // packed 20 x 8 gives the upper right (20, 4). In texture space v grows downwards, so the
    // lower corners have the larger v, 28/64 against 20/64.
    for (const auto& c : cases) {
        const RegionAttachment* r = region(c.slot);
        ASSERT_TRUE(r) << c.slot;
        ASSERT_TRUE(r->atlas) << c.slot;
        for (int i = 0; i < 8; ++i) {
            EXPECT_NEAR(r->offset[i], c.offset[i], 1e-4) << c.slot << " corner value " << i;
            // The hat is 10 wide and 6 high but takes 6 x 10 in the page, u 40 to 46 and v 0 to
            // 10. Its corners must therefore walk round the stored rectangle from another starting
            // corner than the body's.
            EXPECT_NEAR(r->uvs[i], c.uvs[i], 1e-6) << c.slot << " uv " << i;
        }
    }
}

TEST_F(SkeletonReader, LoaderScaleMultipliesLengthsAndPositionsOnly) {
    SkeletonData* data =
        SkeletonData::createFromFile(kFixtures + "figure.json", nullptr, 2);  // no atlas: no pictures
    ASSERT_TRUE(data);
    // The file's 10 is doubled to 20, and the length 40 becomes 80. The rotation of 90 stays,
    // since angles are not lengths.
    EXPECT_FLOAT_EQ(data->findBone("body")->y, 20);
    EXPECT_FLOAT_EQ(data->findBone("body")->length, 80);
    EXPECT_FLOAT_EQ(data->findBone("body")->rotation, 90);
    const auto* body = static_cast<const RegionAttachment*>(
        data->getDefaultSkin()->getAttachment(data->findSlotIndex("body"), "body"));
    EXPECT_FLOAT_EQ(body->width, 80);
    EXPECT_FALSE(body->atlas);
    // Without picture data the attachment is its own rectangle.
    EXPECT_FLOAT_EQ(body->offset[4], 80);
    // Values 4 and 5 are the x and y of the top right corner. The 40 x 20 body at scale 2 ends at
    // (80, 20).
    EXPECT_FLOAT_EQ(body->offset[5], 20);
    Skeleton skeleton(data);
    data->findAnimation("walk")->apply(skeleton, 1, false);
    // The set-up x is 40 * 2 = 80, and the key at the end of "walk" adds its 10, doubled as well.
    // Scaling only the set-up pose would make the bone move too little.
    EXPECT_FLOAT_EQ(skeleton.findBone("head")->x, 80 + 2 * 10);  // translate keys are scaled
    EXPECT_FLOAT_EQ(skeleton.findBone("arm")->scaleX, 1);        // scale keys are not
}

// The newer layout: skins as an array, "value" keys, per-channel absolute curves,
// "rgba" and "alpha" slot timelines, single-axis timelines, "inherit".
TEST_F(SkeletonReader, NewerLayoutReadsTheSame) {
    // The translate curve has eight numbers, four for x and then four for y, and its control
    // values are in the units of the key and not fractions from 0 to 1. The skin "other" has no
    // attachments at all and must still be read.
    const char* json = R"({
      "skeleton": { "hash": "x" },
      "bones": [ { "name": "root" }, { "name": "b", "parent": "root", "inherit": "onlyTranslation" } ],
      "slots": [ { "name": "s", "bone": "b", "attachment": "pic" } ],
      "skins": [
        { "name": "default", "attachments": { "s": { "pic": { "width": 4, "height": 2 } } } },
        { "name": "other" }
      ],
      "animations": {
        "a": {
          "bones": {
            "b": {
              "translate": [
                { "x": 0, "y": 0, "curve": [ 0.3333333, 0, 0.6666667, 0, 0.3333333, 0, 0.6666667, 10 ] },
                { "time": 1, "x": 8, "y": 10 }
              ],
              "scalex": [ { "value": 3 } ]
            }
          },
          "slots": {
            "s": {
              "rgba": [ { "color": "ff000080", "curve": "stepped" }, { "time": 1, "color": "0000ffff" } ],
              "alpha": [ { "time": 0.5, "value": 0.25 } ]
            }
          }
        }
      }
    })";
    std::string error;
    SkeletonData* data = SkeletonData::createFromJson(json, nullptr, 1, &error);
    ASSERT_TRUE(data) << error;
    // "inherit" is the newer key for what the transform mode table in the pose tests writes as
    // "transform".
    EXPECT_EQ(data->findBone("b")->transformMode, TransformMode::OnlyTranslation);
    EXPECT_EQ(data->getSkins().size(), 2u);
    ASSERT_TRUE(data->getDefaultSkin());
    Skeleton skeleton(data);
    ASSERT_TRUE(skeleton.findSlot("s")->getAttachment());
    data->findAnimation("a")->apply(skeleton, 0.5f, false);
    const Bone& b = *skeleton.findBone("b");
    // Control times at thirds make time linear in the curve parameter s = 0.5.
    // x: control values 0, 0 -> 8 s^3; y: 0, 10 -> 10 (3 s^2 (1 - s) + s^3).
    EXPECT_NEAR(b.x, 1, 1e-4);
    // At s = 0.5 the y formula gives 10 * (3 * 0.25 * 0.5 + 0.125) = 5, while x gives 8 * 0.125 =
    // 1. Had y used the curve of x, it would come out as 1.25.
    EXPECT_NEAR(b.y, 5, 1e-4);
    EXPECT_FLOAT_EQ(b.scaleX, 3);
    EXPECT_FLOAT_EQ(b.scaleY, 1);  // a single-axis timeline leaves the other axis
    const Color4F& c = skeleton.findSlot("s")->getColor();
    // Stepped holds the first key until the second is reached at 1 s, so red stays 1 and blue 0.
    // That key's own alpha is 128/255.
    EXPECT_FLOAT_EQ(c.r, 1);  // stepped
    EXPECT_FLOAT_EQ(c.b, 0);
    // The alpha key sits exactly at the applied time of 0.5 s, so a key already counts at its own
    // time and not only after it.
    EXPECT_FLOAT_EQ(c.a, 0.25f);  // the alpha timeline comes after rgba and wins
}

// Each curve form, evaluated halfway between keys 0 -> 0 and 1 -> 8 on a translate x.
TEST_F(SkeletonReader, CurveFormsTable) {
    struct Case {
        const char* curve;  // the key's curve members
        float expected;
    } cases[] = {
        {R"("curve": "stepped")", 0},
        {R"("curve": [0.25, 0.25, 0.75, 0.75])", 4},      // normalised, on the line
        {R"("curve": [0.3333333, 0, 0.6666667, 0])", 1},  // normalised: s^3
        // c4 defaults to 1: y(s) = 3 s^2 (1 - s) + s^3, 0.5 at s = 0.5
        {R"("curve": 0.3333333, "c2": 0, "c3": 0.6666667)", 4},
        {R"("curve": [0.3333333, 0, 0.6666667, 0, 0.3333333, 0, 0.6666667, 0])", 1},  // absolute, per channel
        {"", 4},                                                                      // linear
    };
    // The expected x is 8 times the curve's value at the middle. A cubed s gives 0.125 * 8 = 1,
    // while the straight line and the symmetrical curve give 0.5 * 8 = 4.
    for (const auto& c : cases) {
        // The comma is added only when the row has curve members, since a trailing comma would
        // make the JSON invalid.
        std::string key0 = std::string(R"({ "time": 0, "x": 0)") + (*c.curve ? ", " : "") + c.curve + " }";
        std::string json = R"({ "bones": [ { "name": "r" } ], "animations": { "a": { "bones": { "r": {
            "translate": [ )" +
                           key0 + R"(, { "time": 1, "x": 8 } ] } } } } })";
        std::string error;
        SkeletonData* data = SkeletonData::createFromJson(json, nullptr, 1, &error);
        ASSERT_TRUE(data) << c.curve << ": " << error;
        Skeleton skeleton(data);
        data->findAnimation("a")->apply(skeleton, 0.5f, false);
        EXPECT_NEAR(skeleton.findBone("r")->x, c.expected, 1e-4) << c.curve;
    }
}

TEST_F(SkeletonReader, MalformedJsonIsNullWithALoggedReason) {
    // A valid bone list shared by the later rows, so that each of them is refused for the part
    // that follows and not for its bones.
    const std::string bones = R"("bones": [ { "name": "root" } ])";
    struct Case {
        // A std::string and not a char pointer, because many rows are joined from pieces and a
        // pointer into such a temporary would dangle.
        std::string json;
        const char* reason;
    } cases[] = {
        {"", "not valid JSON"},
        {"{ \"bones\": [ ", "not valid JSON"},
        {"[1, 2]", "must be an object"},
        {R"({ "bones": {} })", "bones: must be an array"},
        {R"({ "bones": [ { "x": 1 } ] })", "needs a name"},
        {R"({ "bones": [ { "name": "a", "parent": "zz" } ] })", "not an earlier bone"},
        {R"({ "bones": [ { "name": "a", "x": "1" } ] })", "\"x\" must be a number"},
        {R"({ "bones": [ { "name": "a", "x": 1e300 } ] })", "out of range"},
        {R"({ "bones": [ { "name": "a", "transform": "sideways" } ] })", "unknown transform"},
        {"{" + bones + R"(, "slots": [ { "name": "s", "bone": "nope" } ] })", "does not exist"},
        {"{" + bones + R"(, "slots": [ { "name": "s", "bone": "root", "color": "fff" } ] })", "not RRGGBBAA"},
        {"{" + bones + R"(, "slots": [ { "name": "s", "bone": "root", "color": "ffzzffff" } ] })",
         "not hexadecimal"},
        {"{" + bones + R"(, "skins": { "default": { "ghost": {} } } })", "no such slot"},
        {"{" + bones + R"(, "skins": 3 })", "object or an array"},
        {"{" + bones + R"(, "animations": { "a": { "bones": { "ghost": {} } } } })", "no such bone"},
        {"{" + bones +
             R"(, "animations": { "a": { "bones": { "root": { "rotate": [ { "time": 1 }, { "time": 0.5 } ] } } } } })",
         "not in time order"},
        {"{" + bones +
             R"(, "animations": { "a": { "bones": { "root": { "rotate": [ { "time": -1 } ] } } } } })",
         "negative time"},
        {"{" + bones +
             R"(, "animations": { "a": { "bones": { "root": { "rotate": [ { "curve": [1, 2, 3] }, { "time": 1 } ] } } } } })",
         "4 numbers per value"},
        {"{" + bones +
             R"(, "animations": { "a": { "bones": { "root": { "rotate": [ { "curve": "wobbly" }, { "time": 1 } ] } } } } })",
         "unknown curve"},
        {"{" + bones + R"(, "animations": { "a": { "events": [ { "name": "boom" } ] } } })",
         "no event 'boom'"},
        {"{" + bones + R"(, "events": { "e": { "int": 1e20 } } })", "out of range"},
    };
    // Some rows are valid JSON with a value that cannot be stored: 1e300 does not fit a float and
    // 1e20 does not fit an int. Others are well formed but point at a bone, slot or event that was
    // not declared.
    for (const auto& c : cases) {
        LogCapture log;
        std::string error;
        EXPECT_EQ(SkeletonData::createFromJson(c.json, nullptr, 1, &error), nullptr) << c.json;
        // The reason is searched for as a part of the message, so wording around it may change
        // without breaking the table.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
        EXPECT_TRUE(log.contains(c.reason)) << c.json;
    }
    LogCapture log;
    // Either file missing makes the whole creation fail. Each call pairs one good path with one
    // bad path, and the log has to name the bad one.
    EXPECT_EQ(SkeletonData::createFromFiles(kFixtures + "missing.json", kFixtures + "figure.atlas"), nullptr);
    EXPECT_TRUE(log.contains("missing.json"));
    EXPECT_EQ(SkeletonData::createFromFiles(kFixtures + "figure.json", kFixtures + "missing.atlas"), nullptr);
    EXPECT_TRUE(log.contains("missing.atlas"));
}

TEST_F(SkeletonReader, ConstraintsAndTheirTimelinesAreLeftOutWithOneLine) {
    // Three constraints, one of each kind. The timelines are counted once per constraint in an
    // animation: "reach", "follow" and "along" in "wave" and "reach" in "rest" make 4. "along"
    // counts once although it has both position and spacing keys.
    const char* json = R"({
      "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "length": 10 },
                 { "name": "hand", "parent": "arm", "x": 10 } ],
      "ik": [ { "name": "reach", "bones": [ "arm" ], "target": "hand" } ],
      "transform": [ { "name": "follow", "bones": [ "hand" ], "target": "root" } ],
      "path": [ { "name": "along", "bones": [ "arm" ], "target": "root" } ],
      "animations": {
        "wave": {
          "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 30 } ] } },
          "ik": { "reach": [ { "time": 0, "mix": 1 } ] },
          "transform": { "follow": [ { "time": 0.5 } ] },
          "path": { "along": { "position": [ { "time": 0 } ], "spacing": [ { "time": 0 } ] } }
        },
        "rest": { "ik": { "reach": [ { "time": 0 } ] } }
      }
    })";
    LogCapture log;
    SkeletonData* data = SkeletonData::createFromJson(json, nullptr);
    ASSERT_TRUE(data);
    // One summary line for the whole skeleton and not one per constraint or timeline, so that a
    // large file does not flood the log.
    EXPECT_EQ(log.count("constraint"), 1u);
    EXPECT_TRUE(
        log.contains("3 IK, transform or path constraint(s) and 4 constraint timeline(s) were left out"));
    // What the reader does take still plays.
    ASSERT_EQ(data->getAnimations().size(), 2u);
    // The duration comes from the arm's rotate keys, which are read as usual. "rest" holds nothing
    // but a constraint timeline and still counts as an animation.
    EXPECT_FLOAT_EQ(data->getAnimations()[0].getDuration(), 1);

    // Cleared so that the check below sees the second load alone. A skeleton without constraints
    // must not log the summary.
    log.clear();
    ASSERT_TRUE(SkeletonData::createFromJson(R"({ "bones": [ { "name": "root" } ] })", nullptr));
    EXPECT_FALSE(log.contains("constraint"));
}

TEST_F(SkeletonReader, UnsupportedAttachmentsAndMissingPicturesAreSkippedNotFatal) {
    // Slot "m" names an attachment of a kind that is left out, and slot "r" names a region whose
    // picture the atlas does not hold.
    const char* json = R"({
      "bones": [ { "name": "root" } ],
      "slots": [ { "name": "m", "bone": "root", "attachment": "mesh" }, { "name": "r", "bone": "root", "attachment": "lost" } ],
      "skins": { "default": {
        "m": { "mesh": { "type": "mesh", "uvs": [], "vertices": [] } },
        "r": { "lost": { "width": 10, "height": 10 } } } }
    })";
    // The atlas must be valid but lack "lost", so that the lookup of the picture fails and not the
    // atlas itself.
    Atlas* atlas = Atlas::createFromText("p.png\nother\n  bounds: 0,0,1,1\n", "");
    ASSERT_TRUE(atlas);
    LogCapture log;
    SkeletonData* data = SkeletonData::createFromJson(json, AtlasAttachmentLoader::create(atlas));
    ASSERT_TRUE(data);
    EXPECT_TRUE(log.contains("no picture 'lost'"));
    EXPECT_TRUE(log.contains("1 attachment(s) of kinds other than region"));
    Skeleton skeleton(data);
    // The skin has no such attachment once the mesh is skipped, so the slot starts empty even
    // though its set-up names one.
    EXPECT_EQ(skeleton.findSlot("m")->getAttachment(), nullptr);
    // Kept without a picture: it still has a size for bounds.
    ASSERT_TRUE(skeleton.findSlot("r")->getAttachment());
    // The 10 x 10 rectangle is centred on the root bone at the origin, so it runs from -5 to 5 on
    // both axes. The empty slot "m" adds nothing.
    EXPECT_EQ(skeleton.getBounds(), Rect(-5, -5, 10, 10));
}
