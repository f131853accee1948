// Stored counters and the loading screen.
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "common/CounterHelpers.h"
#include "common/LoadingScreen.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

namespace {

using namespace vx;
using test::Harness;

// Checks the stored counters by calling them with keys and reopening UserDefault, and the loading
// screen by looking at the nodes it puts on a layer. The loading screen's parts are found by fixed
// tags: 7777 for the background, 7778 for the spinner and 7779 for the title. What it builds
// depends on the globals LanguageID, isIphone and isIphone5, so its fixture resets the globals
// before and after each test.
class CounterTest : public Harness {};

TEST_F(CounterTest, CountersStartAtZeroAndEveryChangeIsStored) {
    EXPECT_EQ(GetValueForKey("Tattoo_Used"), 0);
    IncrementItem("Tattoo_Used");
    EXPECT_EQ(GetValueForKey("Tattoo_Used"), 1);
    IncrementItem("Tattoo_Used");
    // A key never written counts from 0 and there is no floor, so one decrement leaves -1.
    DecrementItem("Other_Counter");
    UserDefault::reopen();  // a restart: only flushed values survive
    EXPECT_EQ(GetValueForKey("Tattoo_Used"), 2);
    EXPECT_EQ(GetValueForKey("Other_Counter"), -1);
    DecrementItem("Tattoo_Used");
    EXPECT_EQ(GetValueForKey("Tattoo_Used"), 1);
    // A null key is accepted by both calls; reading it gives 0 even after the increment.
    IncrementItem(nullptr);
    EXPECT_EQ(GetValueForKey(nullptr), 0);
}

class LoadingScreenTest : public Harness {
  protected:
    void SetUp() override {
        Harness::SetUp();
        restoreLoadTimeGlobals();
        isIphone5 = true;  // as start-up leaves it
        TextureCache::getInstance()->removeAllTextures();
        layer = Layer::create();
        Scene* scene = Scene::create();
        scene->addChild(layer);
        runScene(scene);
    }
    void TearDown() override {
        restoreLoadTimeGlobals();
        TextureCache::getInstance()->removeAllTextures();
        Harness::TearDown();
    }
    // Compares with the texture cached under the file name, so it tells which picture is shown and
    // not just that there is one. A null node gives false, because dynamic_cast of null is null.
    static bool shows(Node* node, const char* file) {
        auto* sprite = dynamic_cast<Sprite*>(node);
        return sprite && sprite->getTexture() == TextureCache::getInstance()->getTextureForKey(file);
    }
    Layer* layer = nullptr;
};

TEST_F(LoadingScreenTest, BuildsBackgroundSpinnerAndTitleAboveEverything) {
    LanguageID = 13;
    AddLoadingScreen(layer);
    Node* background = layer->getChildByTag(7777);
    Node* spinner = layer->getChildByTag(7778);
    Node* title = layer->getChildByTag(7779);
    ASSERT_NE(background, nullptr);
    ASSERT_NE(spinner, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(shows(background, "Loading_Bgipad.png"));
    EXPECT_TRUE(shows(spinner, "Loading_Loading.png"));
    EXPECT_TRUE(shows(title, "Title_Engilsi.png"));
    // The spinner and the title share a z order above the background's, so the background cannot
    // cover them.
    EXPECT_EQ(background->getLocalZOrder(), 455564566);
    EXPECT_EQ(spinner->getLocalZOrder(), 564646566);
    EXPECT_EQ(title->getLocalZOrder(), 564646566);
    EXPECT_EQ(background->getPosition(), Vec2(384, 512));
    EXPECT_EQ(spinner->getPosition(), Vec2(384, 200));
    EXPECT_EQ(title->getPosition(), Vec2(384, 550));
    EXPECT_FLOAT_EQ(background->getScaleX(), 1.3f) << "the tall-screen stretch";
    EXPECT_FLOAT_EQ(background->getScaleY(), 1.0f);

    step();  // the spin's first step is its start
    // Five steps of 0.1 s at 20 degrees each make the 100 expected below.
    advance(0.5f);
    EXPECT_NEAR(spinner->getRotation(), 100.0f, 1e-3f) << "20 degrees every 0.1 s";

    RemoveLoadingScreen(layer);
    for (int tag : {7777, 7778, 7779}) EXPECT_EQ(layer->getChildByTag(tag), nullptr);
    RemoveLoadingScreen(layer);  // nothing left: nothing happens
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(LoadingScreenTest, TitleFollowsTheLanguageAndTheStretchTheScreenFlags) {
    struct Case {
        int language;
        const char* title;  // null: none
    };
    // Languages 11 and 0 stand for those without a title: the background and spinner are still
    // added, but no node gets tag 7779.
    const Case cases[] = {
        {2, "Title_Arabic.png"},
        {10, "Title_German.png"},
        {13, "Title_Engilsi.png"},
        {15, "Title_Spanish.png"},
        {19, "Title_French.png"},
        {21, "Title_Hindi.png"},
        {26, "Title_Japanese.png"},
        {29, "Title_Korean.png"},
        {34, "Title_Dutch.png"},
        {41, "Title_Russian.png"},
        {54, "Title_Chinese(Simplified).png"},
        {11, nullptr},
        {0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        LanguageID = c.language;
        AddLoadingScreen(layer);
        Node* title = layer->getChildByTag(7779);
        if (c.title) {
            EXPECT_TRUE(shows(title, c.title));
        } else {
            EXPECT_EQ(title, nullptr);
        }
        // Clears the layer so that the next lookup by tag finds the new title and not this one.
        // For the last two languages it also has to cope with a title that was never added.
        RemoveLoadingScreen(layer);
    }

    // isIphone5 is still true from SetUp, so this shows that isIphone goes first: 1.15 and not
    // 1.3. With both off the background keeps its width.
    isIphone = true;
    AddLoadingScreen(layer);
    EXPECT_FLOAT_EQ(layer->getChildByTag(7777)->getScaleX(), 1.15f);
    RemoveLoadingScreen(layer);
    isIphone = isIphone5 = false;
    AddLoadingScreen(layer);
    EXPECT_FLOAT_EQ(layer->getChildByTag(7777)->getScaleX(), 1.0f);
}

}  // namespace
