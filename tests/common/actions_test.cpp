// The game's own actions: sound timing and ids, picture-change chains, the
// instant setters, slot fades and the skeleton animation actions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/FxActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonNode.h"
#include "tests/support/Harness.h"

using namespace vx;
using vx::skel::SkeletonNode;

namespace {

const std::string kFixtures = VX_TEST_FIXTURES "/skeleton/";

AudioEngine& audio() {
    return AudioEngine::getInstance();
}

// Searches the audio log for an explicit stop of this id. isEffectPlaying alone can't tell a sound
// that was stopped from one that ran out by itself, so the sound test checks both.
bool stoppedById(unsigned id) {
    for (const AudioLogEntry& e : audio().log().entries())
        if (e.kind == AudioLogEntry::Kind::StopEffect && e.id == id) return true;
    return false;
}

// The tests compare the returned pointer with a sprite's texture, which works because the cache
// hands out the same texture for the same file name.
Texture2D* picture(const std::string& file) {
    return TextureCache::getInstance()->addImage(file);
}

class FxActionsTest : public test::Harness {
  protected:
    void SetUp() override {
        Harness::SetUp();
        scene = Scene::create();
        sprite = Sprite::create("fx_open.png");
        scene->addChild(sprite);
        runScene(scene);
    }
    SkeletonNode* figure() {
        SkeletonNode* node = SkeletonNode::create(kFixtures + "figure.json", kFixtures + "figure.atlas");
        // An ASSERT can't stand in a function that returns a value, so a failed load is reported
        // here and the null still goes back to the caller.
        EXPECT_TRUE(node);
        return node;
    }
    // Plain pointers, renewed by SetUp for each test. The sprite is a child of the scene and
    // starts out showing fx_open.png, which the picture tests rely on as their first picture.
    Scene* scene = nullptr;
    Sprite* sprite = nullptr;
};

}  // namespace

// --- FxSoundAction ------------------------------------------------------------------

TEST_F(FxActionsTest, SoundOfNoDurationStartsAtOnceAndStopsAtTheFirstStep) {
    auto* sound = FxSoundAction::create("blip.mp3", 0, 0);
    sprite->runAction(sound);
    // Run directly on a node, the sound starts inside runAction, so its id can be read before a
    // step. Inside a sequence the id is there after the step that reaches the sound.
    const unsigned id = sound->getID();
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(audio().isEffectPlaying(id));
    // With a duration of 0 the action is done at its first update, and finishing is what stops the
    // sound.
    step();
    EXPECT_FALSE(audio().isEffectPlaying(id));
    EXPECT_TRUE(stoppedById(id));
}

TEST_F(FxActionsTest, LoopingSoundInASequenceStopsWhenTheSequenceMovesOn) {
    // The RefPtr keeps the action readable after the sequence has moved past it. The 2 is the
    // duration in seconds, and the 1 comes back from getIDD.
    RefPtr<FxSoundAction> sound = FxSoundAction::create("Shower.mp3", 2, 1);
    EXPECT_EQ(sound->getIDD(), 1);
    EXPECT_EQ(sound->getFileName(), "Shower.mp3");
    sprite->runAction(Sequence::create(sound.get(), DelayTime::create(1), nullptr));
    step();  // the sequence reaches the sound at its first step
    const unsigned id = sound->getID();
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(audio().log().lastPlayOf("Shower.mp3")->loop);
    // The first step counts as time 0, so 1 + 119 steps put the clock at 119/60 s, one frame short
    // of 2 s. The next step lands on 2 s.
    step(119);
    EXPECT_TRUE(audio().isEffectPlaying(id)) << "it loops past the silent 1 s";
    step();
    EXPECT_FALSE(audio().isEffectPlaying(id)) << "stopped exactly at 2 s";
    // The sequence itself is still running, now in its one-second delay.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(FxActionsTest, OverlappingSoundsOfOneFileStopOnlyTheirOwnIds) {
    Sprite* other = Sprite::create("fx_open.png");
    scene->addChild(other);
    auto* longer = FxSoundAction::create("brush.mp3", 3, 1);
    auto* shorter = FxSoundAction::create("brush.mp3", 0.5f, 1);
    sprite->runAction(longer);
    other->runAction(shorter);
    // Both plays share one file name, so the id is the one thing that can tell them apart when a
    // sound is stopped.
    const unsigned longId = longer->getID(), shortId = shorter->getID();
    ASSERT_NE(longId, shortId);
    // 0.6 s is past the short sound's 0.5 s and well inside the long one's 3 s.
    advance(0.6f);
    EXPECT_FALSE(audio().isEffectPlaying(shortId));
    EXPECT_TRUE(audio().isEffectPlaying(longId));

    auto* third = FxSoundAction::create("brush.mp3", 3, 1);
    other->runAction(third);
    step();
    const unsigned thirdId = third->getID();
    other->stopAllActions();  // early stop: at once, and only that play
    EXPECT_FALSE(audio().isEffectPlaying(thirdId));
    EXPECT_TRUE(audio().isEffectPlaying(longId));
}

TEST_F(FxActionsTest, SoundCloneAndReverseAreTheSameSound) {
    RefPtr<FxSoundAction> sound = FxSoundAction::create("a.mp3", 1.5f, 1);
    // Reversing gives the same sound with the same length. The id belongs to a play and not to the
    // action's settings, so copies that haven't run report 0.
    for (FxSoundAction* copy : {sound->clone(), sound->reverse()}) {
        EXPECT_EQ(copy->getFileName(), "a.mp3");
        EXPECT_EQ(copy->getDuration(), 1.5f);
        EXPECT_EQ(copy->getIDD(), 1);
        EXPECT_EQ(copy->getID(), 0u);
    }
}

// --- FxImageChange ------------------------------------------------------------------

TEST_F(FxActionsTest, ImageChangeWithTheFileAloneActsAtOnce) {
    // The node drops a finished action, so a reference is held here to ask isDone afterwards.
    RefPtr<FxImageChange> change = FxImageChange::create("fx_shut.png");
    EXPECT_EQ(change->getDuration(), 0);
    sprite->runAction(change.get());
    step();
    EXPECT_TRUE(change->isDone());
    EXPECT_EQ(sprite->getTexture(), picture("fx_shut.png"));
}

// The main menu's blink: forever 5 s, 0.1 s, 0.2 s. Each picture must show at
// its sum of delays in every cycle, to the frame, with no drift.
TEST_F(FxActionsTest, ImageChangeChainsShowEachPictureAtItsSumOfDelays) {
    const char* files[] = {"fx_shut.png", "fx_half.png", "fx_open.png"};
    sprite->runAction(RepeatForever::create(
        Sequence::create(FxImageChange::create(files[0], 5), FxImageChange::create(files[1], 0.1f),
                         FxImageChange::create(files[2], 0.2f), nullptr)));
    // Worked for the first cycle: 5.0 s is frame 300 + 1 = 301, 5.1 s is 307 and 5.3 s is 319. The
    // second cycle starts at 5.3 s, so its first change falls on 10.3 * 60 + 1 = 619. Rounding is
    // needed because such products may come out a hair below the whole number, and a plain cast
    // would then lose a frame.
    std::vector<int> expected;  // frames, counted from the first step (frame 1 = time 0)
    for (int cycle = 0; cycle < 3; ++cycle)
        for (double at : {5.0, 5.1, 5.3})
            expected.push_back(static_cast<int>(std::lround((cycle * 5.3 + at) * 60)) + 1);

    std::vector<int> changes;
    std::vector<Texture2D*> shown;
    Texture2D* last = sprite->getTexture();
    // Goes five frames past the last expected change, frame 955, so that a surplus change just
    // after it would show up in the list. Neighbouring pictures differ, also from the end of one
    // cycle to the start of the next, so comparing textures catches every change.
    for (int frame = 1; frame <= expected.back() + 5; ++frame) {
        step();
        if (sprite->getTexture() != last) {
            last = sprite->getTexture();
            changes.push_back(frame);
            shown.push_back(last);
        }
    }
    EXPECT_EQ(changes, expected);
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], picture(files[i % 3]));
}

TEST_F(FxActionsTest, ImageChangeUnderWayOutlivesItsSequenceButNotStopAll) {
    Sprite* other = Sprite::create("fx_open.png");
    scene->addChild(other);
    // Both sprites get the same chain, and both are interrupted at 0.2 s of the 0.5 s delay.
    // Stopping the sequence leaves the started picture change running on the node, while
    // stopAllActions ends that too.
    Action* outer = sprite->runAction(Sequence::create(FxImageChange::create("fx_shut.png", 0.5f), nullptr));
    other->runAction(Sequence::create(FxImageChange::create("fx_shut.png", 0.5f), nullptr));
    advance(0.2f);
    sprite->stopAction(outer);
    other->stopAllActions();
    // Brings the clock to 0.7 s, past the moment when the picture is due.
    advance(0.5f);
    EXPECT_EQ(sprite->getTexture(), picture("fx_shut.png"));
    EXPECT_EQ(other->getTexture(), picture("fx_open.png"));
}

// --- z-order and tag ----------------------------------------------------------------

TEST_F(FxActionsTest, SettersActWhenTheSequenceReachesThem) {
    struct Case {
        const char* name;
        FiniteTimeAction* (*make)();
        bool (*applied)(Node*);
    };
    // The table holds makers rather than ready actions, so that each action is created in the
    // frame that uses it. The lambdas capture nothing and therefore convert to plain function
    // pointers. The tag goes in as unsigned and is read back as int; 1111221111 fits both.
    const Case cases[] = {
        {"local z", []() -> FiniteTimeAction* { return FxZorderLocal::create(5); },
         [](Node* n) { return n->getLocalZOrder() == 5; }},
        {"global z", []() -> FiniteTimeAction* { return FxZorderGlobal::create(3); },
         [](Node* n) { return n->getGlobalZOrder() == 3.0f; }},
        {"tag", []() -> FiniteTimeAction* { return FxTagChange::create(1111221111u); },
         [](Node* n) { return n->getTag() == 1111221111; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* node = Sprite::create("fx_open.png");
        scene->addChild(node);
        node->runAction(Sequence::create(MoveBy::create(1, Vec2(10, 0)), c.make(), nullptr));
        // Sixty steps reach 59/60 s, with the move not quite done. The 61st ends the move and
        // applies the setter in the same step, with no frame lost between them.
        step(60);
        EXPECT_FALSE(c.applied(node)) << "not before the move ends";
        step();
        EXPECT_TRUE(c.applied(node));
        EXPECT_EQ(node->getPositionX(), 10);
    }
    // On this action getFileName returns the z-order given to create.
    EXPECT_EQ(FxZorderLocal::create(42)->getFileName(), 42u);
}

// --- slot fades -----------------------------------------------------------------------

TEST_F(FxActionsTest, SlotFadesSetOnlyTheSlotsAlpha) {
    struct Case {
        const char* name;
        bool in;
        float duration;
        int frames;
        float alpha;
    };
    // The frame counts include the first step at time 0: 31 frames are 0.5 s and 61 are 1 s. A
    // fade of no duration still needs one step to take effect.
    const Case cases[] = {
        {"out, halfway", false, 1, 31, 0.5f}, {"out, at the end", false, 1, 61, 0},
        {"in, halfway", true, 1, 31, 0.5f},   {"in, at the end", true, 1, 61, 1},
        {"out, no duration", false, 0, 1, 0}, {"in, no duration", true, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkeletonNode* node = figure();
        scene->addChild(node);
        // Starts from the opposite alpha, otherwise a fade that did nothing would pass the end
        // cases.
        node->findSlot("body")->setAlpha(c.in ? 0 : 1);
        // The two fades are different pointer types, so one is cast to Action to give the
        // conditional a common type.
        node->runAction(c.in ? static_cast<Action*>(FxFadeInSlot::create(c.duration, "body"))
                             : FxFadeOutSlot::create(c.duration, "body"));
        step(c.frames);
        EXPECT_FLOAT_EQ(node->findSlot("body")->getColor().a, c.alpha);
        // Slot alpha lives in the slot's colour, apart from the opacity of the node, which has to
        // stay full.
        EXPECT_EQ(node->getOpacity(), 255);
    }
}

TEST_F(FxActionsTest, SlotFadeOnAPlainSpriteOrAMissingSlotChangesNothingButTakesItsTime) {
    SkeletonNode* node = figure();
    scene->addChild(node);
    // The sprite has no slots at all, and the figure has none of that name. Both fades must run
    // harmlessly for their full second, so that a sequence around them keeps its timing.
    sprite->runAction(FxFadeOutSlot::create(1, "body"));
    node->runAction(FxFadeOutSlot::create(1, "no such slot"));
    step(60);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(sprite->getOpacity(), 255);
    step();
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->findSlot("body")->getColor().a, 1);
}

TEST_F(FxActionsTest, SlotFadeReverseFadesTheWholeNodeOut) {
    SkeletonNode* node = figure();
    scene->addChild(node);
    RefPtr<FxFadeInSlot> fade = FxFadeInSlot::create(0.5f, "body");
    // The reverse of a slot fade-in works on the node's opacity and leaves the slot's alpha at 1.
    // It isn't a fade-out of the slot.
    node->runAction(fade->reverse());
    advance(0.6f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->findSlot("body")->getColor().a, 1);
    // Unlike the reverse, a copy keeps both the slot name and the duration.
    FxSlotFade* copy = fade->copyWithZone(nullptr);
    EXPECT_EQ(copy->getSlotName(), "body");
    EXPECT_EQ(copy->getDuration(), 0.5f);
}

// --- skeleton animations --------------------------------------------------------------

TEST_F(FxActionsTest, AnimationActionsKeepTheirSkeletonAndACopyOfTheName) {
    SkeletonNode* detached = figure();  // held by nothing but the actions
    std::string name = "walk";
    auto* set = FxSetAnimation::create(detached, name.c_str(), true);
    // Same length as "walk", so the characters are overwritten in the same buffer. An action that
    // had kept the bare pointer would now ask for "xxxx".
    name = "xxxx";
    std::string queued = "wave";
    auto* add = FxAddAnimation::create(detached, queued.c_str(), false);
    queued.clear();
    EXPECT_EQ(detached->getReferenceCount(), 3u) << "the creator's and one for each action";
    sprite->runAction(Sequence::create(DelayTime::create(0.1f), set, add, nullptr));
    step();                               // the frame's pool lets go of the creator's reference
    RefPtr<SkeletonNode> keep(detached);  // to look at it after the actions are gone

    // A value that isn't the set-up pose, so the later check for 1 shows that setting the
    // animation reset the slots.
    detached->findSlot("body")->setAlpha(0.25f);
    advance(0.1f);
    skel::TrackEntry* current = detached->getCurrent(0);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->getAnimationName(), "walk");
    EXPECT_TRUE(current->getLoop());
    EXPECT_EQ(detached->findSlot("body")->getColor().a, 1) << "set-up pose first";
    // The added animation waits behind the current one on track 0 instead of replacing it.
    ASSERT_TRUE(current->getNext());
    EXPECT_EQ(current->getNext()->getAnimationName(), "wave");
}
