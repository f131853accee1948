// Skeleton helpers (slots, animation queries, creation) and the sprite that
// follows a bone, on a small skeleton: bones root and arm (at (20, 40),
// rotation 30, scale 1.5 x 0.5), slots hair_1, back_hair and face, animations
// Idle, Tap_1, TAP2 and walk (0.75 s).
#include <gtest/gtest.h>

#include <string>

#include "common/FxSkeletonSprite.h"
#include "common/SkeletonHelpers.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace {

using namespace vx;
using skel::SkeletonData;
using skel::SkeletonNode;
using test::Harness;

const std::string kJson = std::string(VX_TEST_FIXTURES) + "/common/puppet.json";
const std::string kAtlas = std::string(VX_TEST_FIXTURES) + "/common/puppet.atlas";

// Every test starts with the puppet's data loaded and an empty scene running. Tests put skeleton
// nodes made from that data into the scene, and step() then advances them frame by frame. The data
// is held for the whole test, so several nodes can share it.
class SkeletonTest : public Harness {
  protected:
    void SetUp() override {
        Harness::SetUp();
        data = SkeletonData::createFromFiles(kJson, kAtlas);
        // A fatal failure in SetUp() keeps the test body from running, so the tests may use the
        // data without checking it.
        ASSERT_NE(data, nullptr);
        scene = Scene::create();
        runScene(scene);
    }
    void TearDown() override {
        // The last test turns strict mode on; this undoes it even if an assertion ends that test
        // early.
        TextureCache::getInstance()->setStrict(false);
        Harness::TearDown();
    }
    // The scene owns the node, so the returned pointer is good only while the node stays in it. No
    // animation is started, so tracks are empty and the bones keep their setup pose.
    SkeletonNode* puppet() {
        SkeletonNode* node = SkeletonNode::createWithData(data.get());
        scene->addChild(node);
        return node;
    }
    // The slot must exist, since the lookup is not checked. Hiding and showing work through this
    // alpha, 0 for hidden and 1 for shown.
    static float alpha(SkeletonNode* node, const char* slot) { return node->findSlot(slot)->getColor().a; }

    RefPtr<SkeletonData> data;
    Scene* scene = nullptr;
};

// --- slots and animations --------------------------------------------------------

TEST_F(SkeletonTest, CompareRunningAnimationLooksAtTrackZero) {
    SkeletonNode* node = puppet();
    EXPECT_FALSE(CompareRunningAnimation(node, "Idle")) << "nothing on track 0";
    // Several tracks can play at once, so an animation running on another track must not be taken
    // for the main one.
    node->setAnimation(1, "Idle", true);
    EXPECT_FALSE(CompareRunningAnimation(node, "Idle")) << "track 1 does not count";
    node->setAnimation(0, "walk", true);
    EXPECT_TRUE(CompareRunningAnimation(node, "walk"));
    EXPECT_FALSE(CompareRunningAnimation(node, "Idle"));
    EXPECT_FALSE(CompareRunningAnimation(nullptr, "walk"));
}

TEST_F(SkeletonTest, SlotsAreHiddenAndShownByNameOrByPartOfTheName) {
    SkeletonNode* node = puppet();
    HideSlot(node, "face");
    EXPECT_EQ(alpha(node, "face"), 0.0f);
    ShowSlot(node, "face");
    EXPECT_EQ(alpha(node, "face"), 1.0f);
    HideSlot(node, "no such slot");  // nothing happens
    ShowSlot(nullptr, "face");

    // Capturing starts here, so the log checks below see only the calls that match by part of the
    // name.
    LogCapture log;
    // The text may stand anywhere in the name: it begins hair_1 and ends back_hair, while face
    // lacks it.
    HideSlotSubStr(node, "hair");
    EXPECT_EQ(alpha(node, "hair_1"), 0.0f);
    EXPECT_EQ(alpha(node, "back_hair"), 0.0f);
    EXPECT_EQ(alpha(node, "face"), 1.0f);
    // The number counts matches from 0, so two hidden slots log 0 and 1 and never reach 2.
    EXPECT_TRUE(log.contains("Hidden 0"));
    EXPECT_TRUE(log.contains("Hidden 1"));
    EXPECT_FALSE(log.contains("Hidden 2"));
    // One line for each of the three slots, whether it matches or not. This is counted before
    // ShowSlotSubStr() runs, so that call cannot add to it.
    EXPECT_EQ(log.count("Str hair"), 3u) << "every slot is logged";

    ShowSlotSubStr(node, "hair");
    EXPECT_EQ(alpha(node, "hair_1"), 1.0f);
    EXPECT_EQ(alpha(node, "back_hair"), 1.0f);
    EXPECT_TRUE(log.contains("show 1"));
}

TEST_F(SkeletonTest, RandomTapAnimationPicksAmongTheTapNamesInAnyCase) {
    SkeletonNode* node = puppet();
    // The next three random numbers. Each is reduced modulo the number of tap animations, here 2,
    // so 0, 1 and 7 pick entries 0, 1 and 1.
    rng().script({0, 1, 7});
    EXPECT_EQ(GetRandomTapAnimation(node), "Tap_1");
    // The index of the pick is left in the node's user data, which overwrites whatever a caller
    // kept there.
    EXPECT_EQ(node->getUserData(), 0);
    EXPECT_EQ(GetRandomTapAnimation(node), "TAP2");
    EXPECT_EQ(node->getUserData(), 1);
    EXPECT_EQ(GetRandomTapAnimation(node), "TAP2") << "7 modulo 2";

    int tap1 = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::string name = GetRandomTapAnimation(node);
        ASSERT_TRUE(name == "Tap_1" || name == "TAP2") << name;
        tap1 += name == "Tap_1";
    }
    // About 500 are expected with a standard deviation near 16, so these limits lie more than six
    // deviations away and a fair generator practically cannot miss them.
    EXPECT_GT(tap1, 400);
    EXPECT_LT(tap1, 600);
}

TEST_F(SkeletonTest, QueriesAnswerNotFoundAndZeroWithoutTheAnimation) {
    // A skeleton with one bone, no slots and a single animation that is not a tap, so the search
    // comes up empty.
    const std::string json =
        R"({"bones":[{"name":"root"}],"animations":{"Idle":{"bones":{"root":{"rotate":[{"time":1,"angle":0}]}}}}})";
    SkeletonNode* plain = SkeletonNode::createWithData(SkeletonData::createFromJson(json, nullptr));
    ASSERT_NE(plain, nullptr);
    // A marker: a search that finds nothing must leave the user data as it was.
    plain->setUserData(42);
    // The failure is reported as an ordinary string, so callers have to compare against it before
    // playing the result.
    EXPECT_EQ(GetRandomTapAnimation(plain), "NOTFOUND");
    EXPECT_EQ(plain->getUserData(), 42);
    EXPECT_EQ(GetRandomTapAnimation(nullptr), "NOTFOUND");

    SkeletonNode* node = puppet();
    EXPECT_FLOAT_EQ(GetAnimationDuration(node, "walk"), 0.75f);
    EXPECT_EQ(GetAnimationDuration(node, "run"), 0.0f);
    EXPECT_EQ(GetAnimationDuration(nullptr, "walk"), 0.0f);
}

TEST_F(SkeletonTest, ListingsGoToTheLog) {
    SkeletonNode* node = puppet();
    step();  // poses the bones
    // Capturing begins after the step, so only the listings are recorded.
    LogCapture log;
    PrintAllAnimation(node);
    PrintAllSlots(node);
    PrintAllBones(node);
    PrintAllBonesPosition(node);
    // The name and the duration in seconds with six decimals, so 0.75 becomes 0.750000.
    EXPECT_TRUE(log.contains("walk,0.750000"));
    EXPECT_TRUE(log.contains("back_hair"));
    EXPECT_TRUE(log.contains("arm"));
    EXPECT_TRUE(log.contains("X:0.000000,Y:0.000000")) << "the root";
    EXPECT_EQ(log.count("X:"), 2u) << "one line a bone";
}

TEST_F(SkeletonTest, CreationFromDataSetsIdleLoopingAndFromFilesSetsNothing) {
    Node* parent = Node::create();
    scene->addChild(parent);
    SkeletonNode* fromData = createSkeletonAnimationWithData(parent, data.get(), 0.72f, {100, 200}, 7);
    ASSERT_NE(fromData, nullptr);
    EXPECT_EQ(fromData->getParent(), parent);
    EXPECT_EQ(fromData->getLocalZOrder(), 7);
    EXPECT_EQ(fromData->getScale(), 0.72f);
    EXPECT_EQ(fromData->getScaleY(), 0.72f);
    EXPECT_EQ(fromData->getPosition(), Vec2(100, 200));
    // Comparing the pointers shows that the node uses the given data itself and not a copy.
    EXPECT_EQ(fromData->getSkeletonData(), data.get()) << "the loaded data is shared";
    ASSERT_NE(fromData->getCurrent(0), nullptr);
    EXPECT_EQ(fromData->getCurrent(0)->getAnimationName(), "Idle");
    EXPECT_TRUE(fromData->getCurrent(0)->getLoop());

    SkeletonNode* fromFiles =
        createSkeletonAnimation(parent, kJson.c_str(), kAtlas.c_str(), 0.5f, {10, 20}, 3);
    ASSERT_NE(fromFiles, nullptr);
    EXPECT_EQ(fromFiles->getParent(), parent);
    EXPECT_EQ(fromFiles->getLocalZOrder(), 3);
    EXPECT_EQ(fromFiles->getScale(), 0.5f);
    EXPECT_EQ(fromFiles->getPosition(), Vec2(10, 20));
    // A node created from files has an empty track 0; its caller has to start an animation.
    EXPECT_EQ(fromFiles->getCurrent(0), nullptr);
    EXPECT_NE(fromFiles->findSlot("face"), nullptr);

    EXPECT_EQ(createSkeletonAnimation(parent, "/no/such.json", kAtlas.c_str(), 1, {}, 0), nullptr);
    EXPECT_EQ(createSkeletonAnimationWithData(parent, nullptr, 1, {}, 0), nullptr);
    // Only the two successful nodes were added; the failed calls left the parent alone.
    EXPECT_EQ(parent->getChildrenCount(), 2u);
}

// --- the bone-following sprite ------------------------------------------------------

TEST_F(SkeletonTest, BoneSpriteFollowsItsBoneWithOffsetsAndCrossedScales) {
    // One row gives the offsets passed to AttachBone() and the transform the sprite should have
    // afterwards.
    struct Case {
        const char* what;
        float x, y, scaleX, scaleY, rotation;  // offsets
        Vec2 position;
        float spriteScaleX, spriteScaleY, spriteRotation;
    };
    // The arm's scale of 1.5 x 0.5 arrives crossed, and the offsets cross with it: sprite x is 0.5
    // + 0.5 = 1.0, from the bone's y and the y offset, and sprite y is 1.5 + 0.25 = 1.75. The
    // rotation changes sign before its offset is added: -30 + 90 = 60. Positions simply add: 20 +
    // 10 = 30 and 40 - 5 = 35.
    const Case cases[] = {
        {"no offsets: the bone exactly", 0, 0, 0, 0, 0, {20, 40}, 0.5f, 1.5f, -30},
        {"offsets added", 10, -5, 0.25f, 0.5f, 90, {30, 35}, 1.0f, 1.75f, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkeletonNode* node = puppet();
        // Creation already adds the sprite to the skeleton node, so the test must not add it
        // again.
        FxSkeletonSprite* sprite = FxSkeletonSprite::create("Bone_Charm.png", node);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getParent(), node);
        EXPECT_EQ(sprite->getLocalZOrder(), 0);
        sprite->AttachBone("arm", c.x, c.y, c.scaleX, c.scaleY, c.rotation);
        // Two frames, so the bones are posed before the sprite's last update whichever of the two
        // is updated first.
        step(2);
        EXPECT_EQ(sprite->GetBone(), node->findBone("arm"));
        EXPECT_NEAR(sprite->getPositionX(), c.position.x, 1e-4f);
        EXPECT_NEAR(sprite->getPositionY(), c.position.y, 1e-4f);
        EXPECT_FLOAT_EQ(sprite->getScaleX(), c.spriteScaleX);
        EXPECT_FLOAT_EQ(sprite->getScaleY(), c.spriteScaleY);
        EXPECT_FLOAT_EQ(sprite->getRotation(), c.spriteRotation);
    }
}

TEST_F(SkeletonTest, BoneSpriteUpdatesOnlyWhatItIsAllowedTo) {
    SkeletonNode* node = puppet();
    FxSkeletonSprite* sprite = FxSkeletonSprite::create("Bone_Charm.png", node);
    // A position the bone would never give, so any following shows at once.
    sprite->setPosition(5, 5);
    step(2);
    EXPECT_EQ(sprite->getPosition(), Vec2(5, 5)) << "no bone attached yet";
    sprite->AttachBone("no such bone");
    step(2);
    EXPECT_EQ(sprite->getPosition(), Vec2(5, 5)) << "an unknown bone leaves it alone";
    EXPECT_EQ(sprite->GetBone(), nullptr);

    sprite->AttachBone("arm");
    sprite->CanUpdatePosition(false);
    sprite->CanUpdateRotation(false);
    step(2);
    EXPECT_EQ(sprite->getPosition(), Vec2(5, 5));
    EXPECT_EQ(sprite->getRotation(), 0.0f);
    // Scaling has its own switch and still follows: 0.5 is the bone's y scale.
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.5f);
    EXPECT_FALSE(sprite->GetAttachedPosition());
    EXPECT_TRUE(sprite->GetAttachedScaling());

    // Position updates are allowed again first. Otherwise the unchanged position below would only
    // prove that the switch was off, not that the empty name stopped the following.
    sprite->CanUpdatePosition(true);
    sprite->AttachBone("");
    step(2);
    EXPECT_EQ(sprite->getPosition(), Vec2(5, 5)) << "an empty name stops following";
}

TEST_F(SkeletonTest, BoneSpriteThatLeftItsSkeletonNeverReadsItAgain) {
    // Holds the sprite beyond the block, so it outlives the skeleton it was created on.
    RefPtr<FxSkeletonSprite> sprite;
    {
        SkeletonNode* node = puppet();
        sprite = FxSkeletonSprite::create("Bone_Charm.png", node);
        sprite->AttachBone("arm");
        step(2);
        EXPECT_EQ(sprite->getSkeletonNode(), node);
        // The sprite moves to a plain node; the skeleton then goes away.
        sprite->removeFromParentAndCleanup(false);
        scene->addChild(sprite.get());
        // The link is cut when the sprite leaves, while the skeleton still exists; waiting for the
        // skeleton's end would leave a stale pointer.
        EXPECT_EQ(sprite->getSkeletonNode(), nullptr);
        node->removeFromParent();
        step();  // the skeleton is released
    }
    // The sprite still has a bone name and is still updated; only the missing skeleton keeps it
    // where it is put.
    sprite->setPosition(1, 2);
    step(2);
    EXPECT_EQ(sprite->getPosition(), Vec2(1, 2));
    EXPECT_EQ(sprite->GetBone(), nullptr);
    // The name survives the loss of the skeleton, so a remaining name does not mean that a bone is
    // being followed.
    EXPECT_EQ(sprite->GetBoneName(), "arm");

    // A skeleton destroyed with the sprite still on it: the sprite is let go first.
    SkeletonNode* other = puppet();
    // Without this reference the sprite would go away together with its parent and could not be
    // examined.
    RefPtr<FxSkeletonSprite> riding = FxSkeletonSprite::create("Bone_Charm.png", other);
    riding->AttachBone("arm");
    other->removeFromParent();
    step();
    EXPECT_EQ(riding->getParent(), nullptr);
    EXPECT_EQ(riding->getSkeletonNode(), nullptr);
    // A direct update with no skeleton must do nothing; the check is that it returns without a
    // crash.
    riding->update(1.0f / 60);
}

TEST_F(SkeletonTest, BoneSpriteNeedsItsPictureAndKeepsWhatItIsGiven) {
    SkeletonNode* node = puppet();
    TextureCache::getInstance()->setStrict(true);
    EXPECT_EQ(FxSkeletonSprite::create("Bone_Missing.png", node), nullptr);
    EXPECT_EQ(FxSkeletonSprite::create("Bone_Missing.png", Rect(0, 0, 4, 4), node), nullptr);
    // A sprite that could not be made must not leave a child on the skeleton.
    EXPECT_EQ(node->getChildrenCount(), 0u);
    TextureCache::getInstance()->setStrict(false);

    FxSkeletonSprite* part = FxSkeletonSprite::create("Bone_Charm.png", Rect(0, 0, 10, 12), node);
    ASSERT_NE(part, nullptr);
    // The size comes from the rectangle, not from the whole picture.
    EXPECT_EQ(part->getContentSize(), Size(10, 12));
    FxSkeletonSprite* empty = FxSkeletonSprite::create();
    ASSERT_NE(empty, nullptr);
    // Created without a skeleton, the sprite belongs to no parent until someone adds it.
    EXPECT_EQ(empty->getParent(), nullptr);
    EXPECT_EQ(empty->getSkeletonNode(), nullptr);

    part->SetTrack(2);
    part->SetForcedVisibility(true);
    part->ExcludedAnimationInList("Idle");
    part->ExcludedAnimationInList("walk");
    EXPECT_EQ(part->GetTrack(), 2);
    EXPECT_TRUE(part->GetForcedVisibility());
    // Excluded names are appended in the order of the calls; a second call does not replace the
    // first.
    EXPECT_EQ(part->GetExcludedAnimations(), (std::vector<std::string>{"Idle", "walk"}));
}

}  // namespace
