// The helper functions: creation in design coordinates, tap feedback and
// pulses with their tags, the voice and rub throttles, tool motions and the
// small utilities.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "common/HelperFunctions.h"
#include "common/ServiceGlobals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

using namespace vx;

namespace {

AudioEngine& audio() {
    return AudioEngine::getInstance();
}

// File names in the order they were started, with stops left out, so a test can compare a whole
// run of plays at once.
std::vector<std::string> playedFiles() {
    std::vector<std::string> files;
    for (const AudioLogEntry& e : audio().log().entries())
        if (e.kind == AudioLogEntry::Kind::PlayEffect) files.push_back(e.file);
    return files;
}

class HelpersTest : public test::Harness {
  protected:
    void SetUp() override {
        Harness::SetUp();
        // The helpers keep their gates and last sound ids in globals, which outlive a test. They
        // are put back here so that a gate left closed by one test can't swallow sounds in the
        // next.
        restoreServiceGlobals();
    }
    // A running scene with a layer, as scenes are built.
    Layer* start() {
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        runScene(scene);
        return layer;
    }
    // Without a position the sprite sits at the parent's origin. The parent owns it after
    // addChild, so it lives as long as the parent keeps it.
    Sprite* spriteIn(Node* parent, const Vec2& at = Vec2()) {
        Sprite* s = Sprite::create("helper_tool.png");
        s->setPosition(at);
        parent->addChild(s);
        return s;
    }
};

}  // namespace

// --- creation -------------------------------------------------------------------------

TEST_F(HelpersTest, SpritesTakeTheDesignScaleOnlyUnderALayer) {
    // The scales are relative to 768 x 1024, which gives 768 / 768 = 1 and 2048 / 1024 = 2.
    // Unequal factors make a mix-up of the two axes visible.
    director()->setDesignSize(Size(768, 2048));  // sx 1, sy 2
    Layer* layer = start();
    Sprite* onLayer = createSprite(layer, "helper_a.png", 10, 20);
    Sprite* onSprite = createSprite(onLayer, "helper_b.png", Vec2(5, 6), 7);
    Sprite* withZ = createSprite(layer, "helper_c.png", 1, 2, 9);
    Sprite* fromTexture =
        createSprite(layer, TextureCache::getInstance()->addImage("helper_d.png"), 3, 4, 11);
    ASSERT_TRUE(onLayer && onSprite && withZ && fromTexture);
    // The position is taken as given and isn't multiplied by the design scale; the scale of the
    // sprite is what changes.
    EXPECT_EQ(onLayer->getPosition(), Vec2(10, 20));
    EXPECT_EQ(onLayer->getScaleX(), 1);
    EXPECT_EQ(onLayer->getScaleY(), 2);
    EXPECT_EQ(onLayer->getLocalZOrder(), 0);
    EXPECT_EQ(onSprite->getParent(), onLayer);
    EXPECT_EQ(onSprite->getPosition(), Vec2(5, 6));
    EXPECT_EQ(onSprite->getScaleY(), 1) << "not scaled under a sprite";
    EXPECT_EQ(onSprite->getLocalZOrder(), 7);
    EXPECT_EQ(withZ->getLocalZOrder(), 9);
    EXPECT_EQ(fromTexture->getLocalZOrder(), 11);
    EXPECT_EQ(fromTexture->getScaleY(), 2);
    // A picture that can't be loaded yields null and not an empty sprite, so callers have to check
    // the result.
    EXPECT_EQ(createSprite(layer, "/no/such/picture.png", 0, 0), nullptr);
}

TEST_F(HelpersTest, BackgroundsTakeTheTallPictureOnlyWhenGivenAndTheFlagIsSet) {
    director()->setDesignSize(Size(768, 2048));
    Layer* layer = start();
    struct Case {
        bool tallFlag;
        const char* tallFile;
        const char* expected;
        float scaleY;
    };
    // The tall picture needs both the flag and a file name; lacking either, the normal one is
    // used. The tall one keeps scale 1 because it already fits the height, while the normal one is
    // stretched by the vertical factor of 2.
    const Case cases[] = {{true, "helper_tall.png", "helper_tall.png", 1},
                          {false, "helper_tall.png", "helper_bg.png", 2},
                          {true, nullptr, "helper_bg.png", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        isIphone5 = c.tallFlag;
        Sprite* bg = createBackground(layer, "helper_bg.png", c.tallFile);
        ASSERT_TRUE(bg);
        EXPECT_EQ(bg->getTexture(), TextureCache::getInstance()->addImage(c.expected));
        // The middle of the design area: 768 / 2 and 2048 / 2.
        EXPECT_EQ(bg->getPosition(), Vec2(384, 1024));
        EXPECT_EQ(bg->getScaleY(), c.scaleY);
    }
    // This flag is a global too, so it is put back for the tests that follow.
    isIphone5 = false;
}

TEST_F(HelpersTest, ButtonsSitAloneInAMenuAndCallTheirHandler) {
    Layer* layer = start();
    Ref* tapped = nullptr;
    // The handler captures a local by reference, which is fine because the tap happens before this
    // function returns.
    MenuItemImage* item = createButton(
        layer, "helper_btn.png", "helper_btn.png", [&](Ref* sender) { tapped = sender; }, 200, 300);
    ASSERT_TRUE(item);
    auto* menu = dynamic_cast<Menu*>(item->getParent());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->getParent(), layer);
    // The coordinates end up on the menu, and the item sits at the menu's origin. Code that wants
    // to move the button on the layer has to move its parent.
    EXPECT_EQ(menu->getPosition(), Vec2(200, 300));
    EXPECT_EQ(menu->getItems().size(), 1u);
    tap(Vec2(200, 300));
    EXPECT_EQ(tapped, item);
}

TEST_F(HelpersTest, LabelsAreAnchoredScaledColouredAndTagged) {
    director()->setDesignSize(Size(768, 2048));
    Layer* layer = start();
    // Both kinds of label must come out alike in all but the font source, so they share one set of
    // checks. As with sprites, the position stays as given and the vertical scale becomes 2.
    for (bool system : {false, true}) {
        Label* label =
            system ? createLabelSystem(layer, "Hi", "Arial Rounded MT Bold", 40, 50, 30, {10, 20, 30}, 77)
                   : createLabel(layer, "Hi", "Marker Felt.ttf", 40, 50, 30, {10, 20, 30}, 77);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->isSystemFont(), system);
        EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.7f));
        EXPECT_EQ(label->getPosition(), Vec2(40, 50));
        EXPECT_EQ(label->getScaleY(), 2);
        EXPECT_EQ(label->getColor(), Color3B(10, 20, 30));
        EXPECT_EQ(label->getTag(), 77);
        EXPECT_EQ(label->getLocalZOrder(), 1);
        EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::LEFT);
        EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::TOP);
    }
}

TEST_F(HelpersTest, AddParticlePlacesAndOptionallyStopsIt) {
    Layer* layer = start();
    // True for both flags gives a system that removes itself when finished and is already stopped.
    // The second call passes false for both and expects the opposite on each count.
    ParticleSystem* p = AddParticle(layer, "ToolCompleteParticle.plist", Vec2(30, 40), true, true, 12);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->getPosition(), Vec2(30, 40));
    EXPECT_EQ(p->getLocalZOrder(), 12);
    EXPECT_TRUE(p->isAutoRemoveOnFinish());
    EXPECT_FALSE(p->isActive());
    ParticleSystem* running = AddParticle(layer, "ToolCompleteParticle.plist", Vec2(), false, false, 0);
    EXPECT_TRUE(running->isActive());
    EXPECT_FALSE(running->isAutoRemoveOnFinish());
}

// --- tap feedback and pulses ----------------------------------------------------------

TEST_F(HelpersTest, TapEffectEndsAtTheDesignScaleAndIsFoundByItsTag) {
    // Both axes give a factor of 2, 1536 / 768 and 2048 / 1024, so their average is 2 as well.
    director()->setDesignSize(Size(1536, 2048));  // avg 2
    Sprite* node = spriteIn(start());
    // Starts away from the design scale to show that the effect ends on the design scale and
    // doesn't return to the scale it found.
    node->setScale(0.5f);
    TapEffect(node);
    EXPECT_TRUE(node->getActionByTag(kTapEffectTag));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // 25 steps are 24/60 = 0.4 s, by which time the effect has ended and left the node.
    step(25);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(HelpersTest, DelayedPulseDoesNotStackOnAnotherPulse) {
    Layer* layer = start();
    Sprite* delayed = spriteIn(layer);
    delayed->setScale(0.5f);
    ScaleInOutEffect(delayed, 1.0f);
    // The second call finds the first by its tag and adds nothing. Two pulses at once would both
    // set the scale and fight over it.
    ScaleInOutEffect(delayed, 1.0f);
    EXPECT_EQ(delayed->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(delayed->getActionByTag(kPulseTag));
    step(1 + 60 + 30);  // first step, the delay, half a pulse
    // The pulse is relative to the node's own scale: from 0.5 up to 0.6 in half a second, then
    // back to 0.5 in the next 30 frames.
    EXPECT_FLOAT_EQ(delayed->getScaleX(), 0.6f);
    step(30);
    EXPECT_FLOAT_EQ(delayed->getScaleX(), 0.5f);
    advance(100);
    EXPECT_EQ(delayed->getNumberOfRunningActions(), 1u) << "practically endless";

    Sprite* forever = spriteIn(layer);
    // A pulse without a delay blocks a later delayed one in the same way.
    ScaleInOutEffect(forever);
    ScaleInOutEffect(forever, 1.0f);
    EXPECT_EQ(forever->getNumberOfRunningActions(), 1u);

    Sprite* once = spriteIn(layer);
    ScaleInOutEffectOnce(once);
    // A delay of 0 still counts as the delayed form and is refused while the single pulse runs.
    // Since nothing is left after 25 steps, the refused call was dropped and not queued.
    ScaleInOutEffect(once, 0);
    EXPECT_EQ(once->getNumberOfRunningActions(), 1u);
    step(25);
    EXPECT_EQ(once->getNumberOfRunningActions(), 0u);
}

// --- throttles ------------------------------------------------------------------------

struct ThrottleCase {
    const char* name;
    // Asks for a sound on a node; the call is swallowed while the window is closed.
    std::function<void(Node*, const std::string&)> play;
    std::function<bool()> closed;
    std::function<unsigned()> lastId;
    // Length of the closed window in steps of 1/60 s.
    int windowFrames;
};

// One table lets the voice and rub throttles go through the same tests. The lambdas read the
// globals at the time of the call, so they report the current state and not the one at the table's
// creation.
std::vector<ThrottleCase> throttleCases() {
    return {
        {"voice", playVocal, [] { return appmanage > 0; }, [] { return sndVocal; }, 120},
        {"rub", playRubSFX, [] { return isRubbed; }, [] { return rubSFX; }, 30},
    };
}

TEST_F(HelpersTest, ThrottlesLetOneSoundThroughPerWindow) {
    for (const ThrottleCase& c : throttleCases()) {
        SCOPED_TRACE(c.name);
        Layer* layer = start();
        // Both throttles run inside one test, so the log is emptied to keep the first case's plays
        // out of the second's list.
        audio().reset();
        c.play(layer, "first.mp3");
        const unsigned first = c.lastId();
        EXPECT_TRUE(c.closed());
        step(c.windowFrames / 2);
        c.play(layer, "second.mp3");
        // The blocked call must leave the last id alone, because that id is what later code would
        // use to stop the sound.
        EXPECT_EQ(c.lastId(), first);
        // For the voice this is 60 + 59 = 119 steps, still closed; the next one makes 120 and
        // opens it. For the rub sound it is 15 + 14 = 29, then 30. Here the first step already
        // counts, unlike in an action, which ends one step later.
        step(c.windowFrames / 2 - 1);
        EXPECT_TRUE(c.closed());
        step();
        EXPECT_FALSE(c.closed()) << "reopens exactly at the end of its window";
        step(3);
        c.play(layer, "third.mp3");
        EXPECT_NE(c.lastId(), first);
        EXPECT_EQ(playedFiles(), (std::vector<std::string>{"first.mp3", "third.mp3"}));
        // Clears the running scene before the next case builds its own, and the globals with it,
        // since the third sound has just closed the window again.
        director()->reset();
        restoreServiceGlobals();
    }
}

TEST_F(HelpersTest, ThrottlesReopenAfterTheirNodeLeavesTheScene) {
    for (const ThrottleCase& c : throttleCases()) {
        SCOPED_TRACE(c.name);
        Layer* layer = start();
        Sprite* tool = spriteIn(layer);
        c.play(tool, "first.mp3");
        // The node that asked for the sound goes away while the window is closed. A timer tied to
        // that node would stop with it and leave the throttle shut for good, so the window has to
        // run independently of node and scene.
        tool->removeFromParent();
        director()->replaceScene(Scene::create());
        step(c.windowFrames);
        EXPECT_FALSE(c.closed());
        director()->reset();
    }
}

TEST_F(HelpersTest, ANewVoiceCutsThePreviousOne) {
    Layer* layer = start();
    playVocal(layer, "first.mp3");
    const unsigned first = sndVocal;
    step(30);
    // Opens the voice gate by hand after 30 of its 120 steps. Without this the second voice would
    // be swallowed and the first would play on.
    Appriciation_Manage();
    playVocal(layer, "second.mp3");
    EXPECT_FALSE(audio().isEffectPlaying(first));
    EXPECT_TRUE(audio().isEffectPlaying(sndVocal));
    // Letting the second voice through closed the gate again.
    EXPECT_EQ(appmanage, 1);

    rng().script({12});  // 12 % 7 = 5
    // Lets that window run out, as Appriciation would otherwise play nothing.
    advance(2);
    Appriciation(layer);
    EXPECT_EQ(audio().log().entries().back().file, "thats beautiful.mp3");
    reSetIsRub();
    EXPECT_FALSE(isRubbed);
}

TEST_F(HelpersTest, SparkleAndButtonSounds) {
    // The scripted numbers map to files as n % 4 + 2: 0, 1 and 2 give Sparkle 2, 3 and 4, and 7 %
    // 4 = 3 gives Sparkle 5.
    rng().script({0, 1, 2, 7});
    for (int i = 0; i < 4; ++i) PlaySparkle();
    // Each helper returns the id of its play, with 0 meaning that nothing started. ToolEntry and
    // ToolExit share one file.
    const std::vector<std::pair<unsigned (*)(), const char*>> named = {
        {TapSound, "Other button.mp3"},
        {TapButtonSound, "Tap Button.mp3"},
        {ToolBackSound, "Tool back.mp3"},
        {ToolEntry, "object entry.mp3"},
        {ToolExit, "object entry.mp3"},
        {ToolEntrySound, "tool entry.mp3"},
        {PopUpEntry, "pop up Window open.mp3"},
        {PopUpExit, "pop up Window close.mp3"},
        {PopupOpenSound, "window pop up open.mp3"},
        {PopupCloseSound, "window pop up close.mp3"},
        {PutSound, "put sound.mp3"},
    };
    std::vector<std::string> expected = {"Sparkle 2.mp3", "Sparkle 3.mp3", "Sparkle 4.mp3", "Sparkle 5.mp3"};
    for (const auto& [play, file] : named) {
        EXPECT_NE(play(), 0u);
        expected.push_back(file);
    }
    EXPECT_EQ(playedFiles(), expected);
    // Covers the sparkles as well as the named sounds: one plain play each, with no loop and with
    // neutral pitch, pan and gain.
    for (const AudioLogEntry& e : audio().log().entries()) {
        EXPECT_FALSE(e.loop);
        EXPECT_EQ(e.pitch, 1);
        EXPECT_EQ(e.pan, 0);
        EXPECT_EQ(e.gain, 1);
    }
}

// --- tool motions ---------------------------------------------------------------------

TEST_F(HelpersTest, ToolsSlideInAndOutOnlyFromBeyondTheirEdge) {
    struct Case {
        const char* name;
        bool enter, right;
        float x;
        float endX;
        bool moves, visibleAtEnd;
    };
    // A move covers 1000 units, for instance 1100 - 1000 = 100 or 200 - 1000 = -800. A tool that
    // is already on the screen isn't brought in, and one already outside isn't sent out, so a
    // repeated call doesn't shift it twice.
    const Case cases[] = {
        {"in from the right", true, true, 1100, 100, true, true},
        {"in from the right, on screen", true, true, 500, 500, false, false},
        {"in from the left", true, false, -900, 100, true, true},
        {"in from the left, on screen", true, false, 100, 100, false, false},
        {"out to the right", false, true, 600, 1600, true, false},
        {"out to the right, beyond", false, true, 800, 800, false, true},
        {"out to the left", false, false, 200, -800, true, false},
        {"out to the left, beyond", false, false, -5, -5, false, true},
    };
    Layer* layer = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* tool = spriteIn(layer, Vec2(c.x, 300));
        tool->setVisible(!c.enter);  // parked tools wait hidden; tools on screen show
        (c.enter ? enterTool : exitTool)(tool, c.right, 0.2f, 1.0f);
        EXPECT_EQ(tool->getNumberOfRunningActions(), c.moves ? 1u : 0u);
        // The 0.2 s is the delay and the 1.0 s the move, so at 0.6 s the tool is 0.4 s into its
        // way. The second advance reaches 1.3 s, past the end at 1.2 s.
        advance(0.6f);
        if (c.moves) {
            EXPECT_NE(tool->getPositionX(), c.x) << "under way";
        }
        advance(0.7f);
        EXPECT_FLOAT_EQ(tool->getPositionX(), c.endX);
        EXPECT_EQ(tool->getPositionY(), 300);
        // Entering tools must have been shown and leaving ones hidden. This is compared for the
        // tools that moved, since the others start no action.
        if (c.moves) {
            EXPECT_EQ(tool->isVisible(), c.visibleAtEnd);
        }
    }
}

TEST_F(HelpersTest, ToolEntrySoundFollowsItsStoredGate) {
    struct Case {
        int stored;
        float duration;
        bool sounds;
    };
    // The gate compares in double: a float 0.1 lies a hair above 0.1 and sounds.
    const Case cases[] = {{1, 1.0f, true}, {1, 0.1f, true}, {1, 0.05f, false}, {0, 1.0f, false}};
    for (const Case& c : cases) {
        // Gives each case its own number in the failure output: 11, 10.1, 10.05 and 1.
        SCOPED_TRACE(c.stored * 10 + c.duration);
        Layer* layer = start();
        audio().reset();
        // The gate is a stored setting, 1 for open and 0 for closed, so each case writes its own
        // starting value instead of relying on what the last one left.
        UserDefault::getInstance()->setIntegerForKey(kSoundEntryKey, c.stored);
        // Must lie beyond the right edge, or enterTool would do nothing and the test would say
        // nothing about the gate.
        Sprite* tool = spriteIn(layer, Vec2(1100, 300));
        enterTool(tool, true, 0.5f, c.duration);
        advance(0.6f);
        EXPECT_EQ(audio().log().lastPlayOf("object entry.mp3").has_value(), c.sounds);
        if (c.sounds) {
            // Playing the sound closes the gate, so several tools entering together are heard
            // once.
            EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(kSoundEntryKey), 0);
            // 0.6 + 1.5 = 2.1 s after the call. The 2 s therefore run from the call itself;
            // counted from the end of the 0.5 s delay they would not be over yet.
            advance(1.5f);
            EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(kSoundEntryKey), 1) << "reopens after 2 s";
        }
        director()->reset();
    }
}

TEST_F(HelpersTest, ToolsFlyBackHome) {
    Layer* layer = start();
    Sprite* a = spriteIn(layer, Vec2(500, 500));
    Sprite* b = spriteIn(layer, Vec2(500, 500));
    a->setLocalZOrder(50);
    b->setLocalZOrder(50);
    ToolBackAction(a, Vec2(100, 200), 0.3f);
    ToolBackAction1(b, Vec2(100, 200), 0.3f);
    // The 0.3 s flight, a further 0.45 s, and 0.05 s to spare.
    advance(0.3f + 0.45f + 0.05f);
    EXPECT_FLOAT_EQ(a->getPositionX(), 100);
    EXPECT_FLOAT_EQ(a->getPositionY(), 200);
    EXPECT_EQ(a->getLocalZOrder(), 1) << "drops behind its shelf at the end";
    // ToolBackAction1 flies the same way but leaves the z-order as it was, which is what sets the
    // two apart here.
    EXPECT_EQ(b->getLocalZOrder(), 50);
    int backs = 0;
    for (const std::string& f : playedFiles()) backs += f == "Tool back.mp3";
    EXPECT_EQ(backs, 2);
    EXPECT_TRUE(audio().playingEffectIds().empty()) << "each sound is cut at 0.2 s";

    Sprite* moving = spriteIn(layer, Vec2(400, 400));
    Sprite* resting = spriteIn(layer, Vec2(100, 200));
    resting->setVisible(false);
    // The flying tool stands in for the resting one, which waits hidden at the target. At the end
    // they trade places.
    ToolBackToPositionEffect(moving, resting, Vec2(100, 200), 0.2f);
    EXPECT_TRUE(moving->getActionByTag(kMoveBackTag));
    // One step at time 0, 12 for the 0.2 s flight and 29 of the 30 that follow, so the swap is one
    // step away.
    step(1 + 12 + 29);
    EXPECT_FALSE(resting->isVisible());
    step();
    // The tool isn't removed but parked far outside the screen, in the same step that shows the
    // resting one, so there is no frame with both or neither.
    EXPECT_EQ(moving->getPosition(), Vec2(200000, 200000));
    EXPECT_TRUE(resting->isVisible());

    Sprite* c = spriteIn(layer, Vec2(0, 0));
    // Shares its tag with the effect above, so code looking for a tool on its way finds either by
    // kMoveBackTag.
    MoveToPositionEffect(c, Vec2(300, 350), 0.5f);
    EXPECT_TRUE(c->getActionByTag(kMoveBackTag));
    advance(1.6f);
    EXPECT_FLOAT_EQ(c->getPositionX(), 300);
    EXPECT_FLOAT_EQ(c->getPositionY(), 350);
}

// --- geometry and utilities ------------------------------------------------------------

TEST_F(HelpersTest, RotationTowardsAPoint) {
    // The results equal -90 minus the angle of the first point as seen from the second: 90 gives
    // -180, 0 gives -90 and 180 gives -270. The last isn't wrapped to 90, which matters to code
    // that compares or animates the angle.
    EXPECT_FLOAT_EQ(rotateNodeToPoint(Vec2(0, 100), Vec2(0, 0)), -180);
    EXPECT_FLOAT_EQ(rotateNodeToPoint(Vec2(100, 0), Vec2(0, 0)), -90);
    EXPECT_FLOAT_EQ(rotateNodeToPoint(Vec2(0, 0), Vec2(100, 0)), -270);
}

TEST_F(HelpersTest, PointsOnObjectsInTheirParentOrAnotherSpace) {
    Layer* layer = start();
    Layer* inner = Layer::create();
    inner->setPosition(100, 0);
    layer->addChild(inner);
    // In the layer's space the object lies at (300, 300), as its parent is shifted by 100.
    Sprite* object = spriteIn(inner, Vec2(200, 300));  // 96 x 96 placeholder
    // The scaled box reaches 96 * 2 / 2 = 96 from the centre, so 90 is inside and 100 outside.
    // Unscaled it reaches 48, which takes in 45 but not 60.
    object->setScale(2);
    // Its parent's space: the scaled box.
    EXPECT_TRUE(isObjectIntersect(Vec2(200 + 90, 300), object, inner));
    EXPECT_FALSE(isObjectIntersect(Vec2(200 + 100, 300), object, inner));
    // Another space: the unscaled content centred on the carried position.
    EXPECT_TRUE(isObjectIntersect(Vec2(300 + 45, 300), object, layer));
    EXPECT_FALSE(isObjectIntersect(Vec2(300 + 60, 300), object, layer));
}

TEST_F(HelpersTest, IceCreamColours) {
    // Types 1 to 7 have a colour of their own. 0 and the values just outside the range, 8 and -1,
    // fall back to white, which leaves a tinted picture unchanged.
    const std::pair<int, Color3B> cases[] = {{0, {255, 255, 255}}, {1, {189, 77, 29}},  {2, {214, 52, 121}},
                                             {3, {115, 67, 214}},  {4, {206, 147, 49}}, {5, {74, 180, 47}},
                                             {6, {247, 212, 70}},  {7, {255, 51, 41}},  {8, {255, 255, 255}},
                                             {-1, {255, 255, 255}}};
    for (const auto& [type, colour] : cases) EXPECT_EQ(getSelectedIceCreamColor(type), colour) << type;
}

TEST_F(HelpersTest, RandomPermutationHoldsEachValueOnce) {
    // Has to exist before the call, as it is to catch the lines logged during it.
    LogCapture captured;
    // Filled with -1, which is no valid result, so an element left unwritten would show up in the
    // sorted comparison.
    int out[5] = {-1, -1, -1, -1, -1};
    GenerateRandomUniqueNSValue(5, out);
    std::vector<int> sorted(out, out + 5);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(captured.contains("NewAry[0]=" + std::to_string(out[0])));
    EXPECT_TRUE(captured.contains("NewAry[4]=" + std::to_string(out[4])));

    // From 0 1 2, swapping the last element with the first gives 2 1 0, swapping the middle one
    // gives 1 2 0, and the final swap of the first with itself changes nothing.
    rng().script({0, 0, 0});  // k = 3, 2, 1 each swap with element 0
    int three[3];
    GenerateRandomUniqueNSValue(3, three);
    EXPECT_EQ(std::vector<int>(three, three + 3), (std::vector<int>{1, 2, 0}));

    // Drops the lines of the earlier calls, which would otherwise fail the check that a count of 0
    // logs nothing.
    captured.clear();
    // With a count of 0 the array must not be touched, and the 42 would reveal a write.
    int none[1] = {42};
    GenerateRandomUniqueNSValue(0, none);
    EXPECT_EQ(none[0], 42);
    EXPECT_FALSE(captured.contains("NewAry"));
}

TEST_F(HelpersTest, FormattedStrings) {
    EXPECT_EQ(getFormatedString("Phase_6_Bg_%d.png", 3), "Phase_6_Bg_3.png");
    EXPECT_EQ(getFormatedString("%d", -12), "-12");
    // Without a placeholder the number is ignored and the text comes back unchanged.
    EXPECT_EQ(getFormatedString("plain", 1), "plain");
}
