/*
 * Checks the skeleton's pose as plain numbers, without a scene or any drawing. A test applies an
 * animation or a set-up reset, which changes local bone values, slot colours, attachments and draw
 * order, and then reads them back. World positions and bounds are derived from the local values by
 * updateWorldTransform, so that call has to come after a change and before they are read. Most
 * tests share the fixture skeleton rebuilt for each test, while the rotation and transform mode
 * tests build small skeletons from inline JSON.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Ref.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"

using namespace vx;
using namespace vx::skel;

namespace {

const std::string kFixtures = VX_TEST_FIXTURES "/skeleton/";

// World corners go through sines and cosines, so they carry rounding error and are compared within
// a tolerance. Exact Rect equality is kept for the empty box.
void expectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.getMinX(), expected.getMinX(), 1e-4);
    EXPECT_NEAR(actual.getMinY(), expected.getMinY(), 1e-4);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-4);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-4);
}

// The fixture's set-up pose, by hand: body turned 90 degrees at (0, 10); head
// 40 along it at (0, 50); arm 20 along it, turned back to 0, at (0, 30).
class SkeletonPose : public ::testing::Test {
  protected:
    void SetUp() override {
        data = SkeletonData::createFromFiles(kFixtures + "figure.json", kFixtures + "figure.atlas");
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use
        // `data` and `skeleton` without checking them.
        ASSERT_TRUE(data);
        skeleton = std::make_unique<Skeleton>(data);
    }
    void TearDown() override {
        // The skeleton was built on `data`, so it goes first. Draining the pool may free that
        // data.
        skeleton.reset();
        ReleasePool::instance().drain();
    }
    // Applies on top of the current pose and does not reset it first. Values the animation does
    // not key stay as they were, so callers that need a known start call setToSetupPose
    // themselves. The animation name must exist, since the result is dereferenced unchecked.
    void pose(const char* animation, float time, bool loop) {
        data->findAnimation(animation)->apply(*skeleton, time, loop);
        skeleton->updateWorldTransform();
    }
    // This helper and the next dereference the result, so they suit names known to exist. Lookups
    // of "ghost" go through the skeleton directly.
    Bone& bone(const char* name) { return *skeleton->findBone(name); }
    Slot& slot(const char* name) { return *skeleton->findSlot(name); }

    // Not owned here: TearDown drains the release pool and does not delete it.
    SkeletonData* data = nullptr;
    std::unique_ptr<Skeleton> skeleton;
};

}  // namespace

TEST_F(SkeletonPose, SetupPoseWorldTransforms) {
    struct Case {
        const char* bone;
        float worldX, worldY, worldRotation;
    } cases[] = {
        {"root", 0, 0, 0},
        {"body", 0, 10, 90},
        {"head", 0, 50, 90},
        {"arm", 0, 30, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(bone(c.bone).getWorldX(), c.worldX, 1e-4) << c.bone;
        EXPECT_NEAR(bone(c.bone).getWorldY(), c.worldY, 1e-4) << c.bone;
        EXPECT_NEAR(bone(c.bone).getWorldRotationX(), c.worldRotation, 1e-4) << c.bone;
    }
    // The arm's own -90 cancels the body's 90, which is why its world rotation in the table is 0.
    EXPECT_FLOAT_EQ(bone("arm").getRotation(), -90);
    EXPECT_FLOAT_EQ(bone("arm").getScaleX(), 1);
    EXPECT_EQ(skeleton->findBone("ghost"), nullptr);
    EXPECT_EQ(skeleton->getRootBone(), &bone("root"));
}

TEST_F(SkeletonPose, AnimationAtGivenTimes) {
    struct Case {
        const char* animation;
        float time;
        bool loop;
        float bodyRotation, headX, headY, armScaleX, armScaleY, headColor;
        bool hatShown;
        const char* drawnFirst;
    } cases[] = {
        // Rotate linear 0 -> 30 -> 0; head translate (0,0) -> (10,20) along s^3;
        // arm scale stepped until 0.5, then (2, 0.5) -> (1, 1); head colour 1 -> 0.
        {"walk", 0, false, 90, 40, 0, 1, 1, 1, false, "body"},
        {"walk", 0.25f, false, 105, 40.15625f, 0.3125f, 1, 1, 0.75f, false, "body"},
        {"walk", 0.5f, false, 120, 41.25f, 2.5f, 2, 0.5f, 0.5f, true, "head"},
        {"walk", 0.75f, false, 105, 44.21875f, 8.4375f, 1.5f, 0.75f, 0.25f, true, "body"},
        {"walk", 1.5f, false, 90, 50, 20, 1, 1, 0, true, "body"},              // held at the end
        {"walk", 2.5f, true, 120, 41.25f, 2.5f, 2, 0.5f, 0.5f, true, "head"},  // wrapped
        {"pose", 3, false, 135, 40, 0, 1, 1, 1, false, "body"},
    };
    for (const auto& c : cases) {
        // Without this reset a row would inherit what the row before left behind. The "pose" row
        // expects the head back at (40, 0), which "walk" had moved to (41.25, 2.5).
        skeleton->setToSetupPose();
        pose(c.animation, c.time, c.loop);
        std::string at = std::string(c.animation) + " @ " + std::to_string(c.time);
        // At 0.25 s s^3 is 0.015625, so the head sits at 40 + 10 * 0.015625 = 40.15625 and 20 *
        // 0.015625 = 0.3125. At 0.75 s the arm's scale is halfway from (2, 0.5) to (1, 1), that is
        // (1.5, 0.75). With looping, 2.5 s wraps to 0.5 s of the one-second "walk" and gives the
        // same row.
        EXPECT_NEAR(bone("body").rotation, c.bodyRotation, 1e-3) << at;
        EXPECT_NEAR(bone("head").x, c.headX, 1e-3) << at;
        EXPECT_NEAR(bone("head").y, c.headY, 1e-3) << at;
        EXPECT_NEAR(bone("arm").scaleX, c.armScaleX, 1e-4) << at;
        EXPECT_NEAR(bone("arm").scaleY, c.armScaleY, 1e-4) << at;
        EXPECT_NEAR(slot("head").getColor().r, c.headColor, 1e-4) << at;
        EXPECT_NEAR(slot("head").getColor().a, c.headColor, 1e-4) << at;
        EXPECT_EQ(slot("hat").getAttachment() != nullptr, c.hatShown) << at;
        EXPECT_EQ(skeleton->getDrawOrder().front()->getName(), c.drawnFirst) << at;
    }
    // World position follows the parent: body at 120 degrees, head 41.25 along and 2.5 across.
    skeleton->setToSetupPose();
    pose("walk", 0.5f, false);
    // The head's local (41.25, 2.5) is turned by the body's 120 degrees, with cosine -0.5 and sine
    // 0.8660254, and then moved by the body's origin (0, 10).
    EXPECT_NEAR(bone("head").getWorldX(), -0.5f * 41.25f - 0.8660254f * 2.5f, 1e-3);
    EXPECT_NEAR(bone("head").getWorldY(), 10 + 0.8660254f * 41.25f - 0.5f * 2.5f, 1e-3);
    std::vector<std::string> order;
    for (Slot* s : skeleton->getDrawOrder()) order.push_back(s->getName());
    EXPECT_EQ(order, (std::vector<std::string>{"head", "body", "arm", "hat"}));
}

TEST_F(SkeletonPose, NewerCurveFormsAndRotationValues) {
    // arm rotate: value 0 -> 90 with absolute control values (0, 0): 90 s^3.
    // arm translate: c2/c3/c4 form, x 0 -> 8 along s^3. Both at s = 0.5.
    pose("wave", 1, false);
    // At s = 0.5 s^3 is 0.125, so the rotation adds 90 * 0.125 = 11.25 to the set-up -90. The
    // translation adds 8 * 0.125 = 1 to the set-up 20.
    EXPECT_NEAR(bone("arm").rotation, -90 + 11.25f, 1e-3);
    EXPECT_NEAR(bone("arm").x, 20 + 1, 1e-3);
    EXPECT_NEAR(bone("arm").y, 0, 1e-4);
}

TEST_F(SkeletonPose, OlderRotationKeysTurnTheShortWay) {
    // "a" uses "angle" keys: the step from 170 to -170 is -340, which is taken as +20, so a
    // quarter of the way gives 175. "b" uses "value" keys and keeps the -340, giving 170 - 85 =
    // 85.
    const char* json = R"({ "bones": [ { "name": "r" } ], "animations": { "a": { "bones": { "r": {
        "rotate": [ { "time": 0, "angle": 170 }, { "time": 1, "angle": -170 } ] } } },
        "b": { "bones": { "r": { "rotate": [ { "time": 0, "value": 170 }, { "time": 1, "value": -170 } ] } } } } })";
    SkeletonData* d = SkeletonData::createFromJson(json, nullptr);
    ASSERT_TRUE(d);
    Skeleton s(d);
    d->findAnimation("a")->apply(s, 0.25f, false);
    EXPECT_NEAR(s.findBone("r")->rotation, 175, 1e-3);  // through 180, not through 0
    // Applied over the result of "a" without a reset. The 85 below shows that a rotation timeline
    // replaces the bone's rotation and does not add to it.
    d->findAnimation("b")->apply(s, 0.25f, false);
    EXPECT_NEAR(s.findBone("r")->rotation, 85, 1e-3);  // newer values play as written
}

TEST_F(SkeletonPose, SetupPoseForBonesSlotsOrBoth) {
    pose("walk", 0.5f, false);
    // "walk" keys no colour for the body slot, so this alpha can be changed back only by a slot
    // reset.
    slot("body").setAlpha(0);
    skeleton->setBonesToSetupPose();
    EXPECT_FLOAT_EQ(bone("body").rotation, 90);
    EXPECT_FLOAT_EQ(bone("arm").scaleX, 1);
    EXPECT_EQ(slot("body").getColor().a, 0);  // slots untouched
    EXPECT_TRUE(slot("hat").getAttachment());

    pose("walk", 0.5f, false);
    skeleton->setSlotsToSetupPose();
    EXPECT_FLOAT_EQ(bone("body").rotation, 120);  // bones untouched
    EXPECT_EQ(slot("body").getColor().a, 1);
    EXPECT_FLOAT_EQ(slot("head").getColor().g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(slot("arm").getColor().a, 128 / 255.0f);
    EXPECT_EQ(slot("hat").getAttachment(), nullptr);
    // The draw order belongs to the slot reset. At 0.5 s "walk" had put the head first.
    EXPECT_EQ(skeleton->getDrawOrder().front()->getName(), "body");

    pose("walk", 0.5f, false);
    skeleton->setToSetupPose();
    // The reset restores local values, so world positions have to be worked out again before the
    // head's world y is read.
    skeleton->updateWorldTransform();
    EXPECT_FLOAT_EQ(bone("body").rotation, 90);
    EXPECT_NEAR(bone("head").getWorldY(), 50, 1e-4);
    EXPECT_FLOAT_EQ(slot("head").getColor().a, 1);
}

TEST_F(SkeletonPose, SlotColourReadsBackExactly) {
    for (float alpha : {0.0f, 1.0f, 0.3f}) {
        slot("head").setAlpha(alpha);
        // Exact equality is intended: the colour is kept in floats. Rounded to 8 bits, 0.3 would
        // not read back, since 0.3 * 255 is 76.5.
        EXPECT_EQ(slot("head").getColor().a, alpha);
    }
    slot("arm").setColor(Color4F(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(slot("arm").getColor(), Color4F(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(skeleton->findSlot("ghost"), nullptr);
    // Animations that key no colour leave a written colour alone.
    slot("body").setAlpha(0);
    pose("walk", 0.5f, true);
    pose("wave", 0.5f, true);
    EXPECT_EQ(slot("body").getColor().a, 0);
}

TEST_F(SkeletonPose, BoundsCoverTheDrawnAttachments) {
    // body [-10,10] x [10,50]; head [-8,8] x [50,66]; arm [0,20] x [26,34].
    expectNear(skeleton->getBounds(), Rect(-10, 10, 30, 56));
    slot("head").setAlpha(0);
    // Without the head the body's top edge at 50 is the highest, so the height falls to 40.
    expectNear(skeleton->getBounds(), Rect(-10, 10, 30, 40));
    skeleton->setAttachment("hat", "hat");  // on the head, with the head hidden
    Rect withHat = skeleton->getBounds();
    // The hat's slot sits on the head bone, whose origin is at y = 50 and which points straight
    // up. The hat reaches 21 along it. Hiding the head's slot does not hide what hangs on the same
    // bone.
    EXPECT_NEAR(withHat.getMaxY(), 50 + 21, 1e-4);
    for (Slot* s : skeleton->getSlots()) s->setAlpha(0);
    EXPECT_EQ(skeleton->getBounds(), Rect());
    // Bounds follow the pose.
    skeleton->setToSetupPose();
    // Written straight to the local field, so bounds move by 100 only after the world transforms
    // are recomputed. The height of 56 also shows that the reset took the hat off again.
    bone("root").x = 100;
    skeleton->updateWorldTransform();
    expectNear(skeleton->getBounds(), Rect(90, 10, 30, 56));
}

TEST_F(SkeletonPose, SkinsAndAttachmentsByName) {
    // The cast assumes that the slot shows a region attachment. An empty slot would be
    // dereferenced as null, so use it on filled slots only.
    auto path = [&](const char* s) {
        return static_cast<const RegionAttachment*>(slot(s).getAttachment())->path;
    };
    EXPECT_EQ(path("head"), "head");
    EXPECT_TRUE(skeleton->setSkin("blue"));
    EXPECT_EQ(path("head"), "head-blue");
    EXPECT_EQ(path("body"), "body");  // the default skin fills in
    EXPECT_FALSE(skeleton->setSkin("purple"));
    // A failed setSkin leaves the current skin in place.
    EXPECT_EQ(skeleton->getSkin()->getName(), "blue");

    EXPECT_TRUE(skeleton->setAttachment("hat", "hat"));
    EXPECT_TRUE(slot("hat").getAttachment());
    EXPECT_TRUE(skeleton->setAttachment("hat", ""));
    EXPECT_EQ(slot("hat").getAttachment(), nullptr);
    // An unknown attachment name and an unknown slot are both refused with false.
    EXPECT_FALSE(skeleton->setAttachment("hat", "crown"));
    EXPECT_FALSE(skeleton->setAttachment("ghost", "hat"));
    // Index 3 is the hat, since slots are numbered in file order: body, arm, head, hat. "blue" is
    // still the active skin, so this also goes through the fallback to the default skin.
    EXPECT_EQ(skeleton->getAttachment("hat", "hat"), data->getDefaultSkin()->getAttachment(3, "hat"));
}

TEST_F(SkeletonPose, TransformModesTable) {
    // Parent turned 90 degrees and scaled 2; the child sits 1 along it.
    struct Case {
        const char* mode;
        float worldRotation, worldScaleX;
    } cases[] = {
        {"normal", 90, 2},
        {"onlyTranslation", 0, 1},
        {"noScale", 90, 1},
        {"noScaleOrReflection", 90, 1},
        {"noRotationOrReflection", 0, 2},
    };
    for (const auto& c : cases) {
        std::string json =
            std::string(R"({ "bones": [ { "name": "p", "rotation": 90, "scaleX": 2, "scaleY": 2 },
            { "name": "c", "parent": "p", "x": 1, "transform": ")") +
            c.mode + R"(" } ] })";
        SkeletonData* d = SkeletonData::createFromJson(json, nullptr);
        ASSERT_TRUE(d) << c.mode;
        Skeleton s(d);
        const Bone& child = *s.findBone("c");
        // The position is the same in every mode: 1 along a parent turned 90 degrees and scaled by
        // 2 is (0, 2). The mode decides what the child's own axes inherit, so rotation and scale
        // are what vary between rows.
        EXPECT_NEAR(child.getWorldX(), 0, 1e-4) << c.mode;
        EXPECT_NEAR(child.getWorldY(), 2, 1e-4) << c.mode;
        EXPECT_NEAR(child.getWorldRotationX(), c.worldRotation, 1e-3) << c.mode;
        EXPECT_NEAR(child.getWorldScaleX(), c.worldScaleX, 1e-4) << c.mode;
    }
}
