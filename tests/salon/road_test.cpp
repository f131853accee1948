// The fourth series played as a child plays it, by real taps and drags from
// the series chooser: each scene's road, and the whole series in one go.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <tuple>

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "front/OtherLevelScreen.h"
#include "salon/Camera_fnal_main.h"
#include "salon/DressUpView.h"
#include "salon/Level_Screen.h"
#include "tests/salon/DressupHarness.h"
#include "tests/salon/MakeupHarness.h"
#include "tests/salon/SalonHarness.h"
#include "tests/salon/SpaHarness.h"

namespace {

class SalonRoad : public makeup_test::MakeupHarness {};

TEST_F(SalonRoad, ChooserHubAndTheWholeMakeup) {
    using namespace salon_makeup;
    runScene(OtherLevelScreen::createScene());
    advance(2.3f);
    tapOn(runningLayer<OtherLevelScreen>()->thumbnail(4));
    hub = waitFor<Level_Screen>(1.0f);
    ASSERT_NE(hub, nullptr);
    advance(2.0f);  // the hub's input wait
    tapOn(hub->level(2));
    view = waitFor<Makeup_View>(1.2f);
    ASSERT_NE(view, nullptr);

    // Makeup by taps, one item each (the lenses too), the eye shadow and the
    // bindi recoloured by the slider, jewels dragged on.
    const int items[kCategories + 1] = {0, 3, 5, 10, 2, 4, 7, 9, 1, 6, 8, 10, 4, 2, 9};
    for (int c = 1; c <= 7; ++c) pick(c, items[c]);
    chooseCategory(5);
    tapEntry(items[5] + 1);  // another shade, to recolour
    dragSlider(2.0f);
    for (int c = kFirstJewel; c <= kCategories; ++c) wear(c, items[c]);
    // The bindi was the last slider pick before the necklaces: back to it.
    chooseCategory(9);
    dragEntry(items[9] + 1, fingerFor(9));
    dragSlider(4.0f);
    advance(1.0f);
    EXPECT_FALSE(view->isScheduled("PhaseDone")) << "the celebration came";
    advance(0.6f);
    EXPECT_EQ(effectPlays(kCompletionVoice).size(), 1u);

    tapSeen(view->menuButton());
    Level_Screen* back = waitFor<Level_Screen>(0.6f);
    ASSERT_NE(back, nullptr) << "the menu leads to the hub";

    const int expected[kCategories] = {2, 4, 9, 1, 4, 6, 8, 0, 6, 7, 9, 3, 1, 8};
    for (int c = 1; c <= kCategories; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(Menage_ALl_Item[c - 1], expected[c - 1]);
        EXPECT_EQ(ToolDone[c - 1], 1);
    }
    EXPECT_NEAR(Color_Piker[4], 2.0f, 0.1f);
    EXPECT_NEAR(Color_Piker[8], 4.0f, 0.1f);
    for (int k : {3, 7, 9, 10, 11, 12, 13}) EXPECT_FLOAT_EQ(Color_Piker[k], 0.0f) << k;
}

class SalonDressRoad : public salon_test::DressupHarness {};

TEST_F(SalonDressRoad, DressUpEveryToolThenPhotoAndHome) {
    DressUpView* d = open();
    ASSERT_NE(d, nullptr);
    advance(1.2f);
    tapThumb(1, 4);  // hair 3
    tapThumb(2, 6);  // sari 5, then recoloured along the slider
    vx::Slider* slider = d->hueSlider();
    const vx::Size track = slider->getContentSize();
    drag(slider->convertToWorldSpace(vx::Vec2(track.width * 0.2f, track.height / 2)),
         slider->convertToWorldSpace(vx::Vec2(track.width * 0.5f, track.height / 2)));
    step();
    const int slots[12] = {0, 3, 14, 7, 11, 12, 13, 15, 16, 18, 10, 9};
    for (int tool = 3; tool <= 11; ++tool) {
        SCOPED_TRACE(tool);
        wear(tool, tool == 5 ? 9 : 2);
        EXPECT_TRUE(d->wornPicture(tool)->isVisible());
        advance(0.3f);
    }
    EXPECT_TRUE(d->isPhaseDone());
    advance(1.0f);
    EXPECT_EQ(effectPlays(salon::dressup::kCelebrationVoice).size(), 1u);
    EXPECT_EQ(Menage_ALl_Item[3], 3);
    EXPECT_EQ(Menage_ALl_Item[14], 5);
    EXPECT_NEAR(Color_Piker[14], 0.5f * 6.8f, 0.1f);
    for (int tool = 3; tool <= 11; ++tool) EXPECT_EQ(Menage_ALl_Item[slots[tool]], tool == 5 ? 8 : 1) << tool;

    tapOn(d->nextButton());
    Camera_fnal_main* photo = waitFor<Camera_fnal_main>(2.0f);
    ASSERT_NE(photo, nullptr);
    // The photo scene shows the same look.
    EXPECT_EQ(salon_test::picture(photo->character().sareeFront()), "Dressup_Used_saree_5.png");
    EXPECT_NEAR(photo->character().sareeFront()->getHue(), Color_Piker[14], 1e-5);
    EXPECT_EQ(salon_test::picture(photo->character().wornMiddleNecklace()),
              "Dressup_Used_Middal_Nacklash_8.png");
    advance(3.1f);
    tapOn(photo->backgroundButton());
    advance(0.5f);
    EXPECT_EQ(photo->backgroundNumber(), 2);
    tapOn(photo->cameraButton());
    advance(1.2f);
    ASSERT_TRUE(photo->photoPopupOpen());
    tapOn(photo->photoClose());
    EXPECT_FALSE(photo->photoPopupOpen());
    tapOn(photo->menuButton());
    EXPECT_NE(waitFor<Level_Screen>(1.0f), nullptr) << "home leads to the hub";
}

class SalonSpaRoad : public salon_test::SpaHarness {};

TEST_F(SalonSpaRoad, ChooserHubAndTheWholeSpaToItsCelebrationThenHome) {
    runScene(OtherLevelScreen::createScene());
    advance(2.3f);
    tapOn(runningLayer<OtherLevelScreen>()->thumbnail(4));
    Level_Screen* hub = waitFor<Level_Screen>(1.0f);
    ASSERT_NE(hub, nullptr);
    advance(2.0f);
    tapOn(hub->level(1));
    spa = waitFor<SpaView>(1.2f);
    ASSERT_NE(spa, nullptr) << "the hub's first picture opens the spa";
    advance(1.5f);

    // Page 0: foam, shower, towel.
    foamWholeFace();
    EXPECT_TRUE(spa->stepDone[0]);
    advance(0.4f);
    showerUntilWashed();
    EXPECT_TRUE(spa->stepDone[4]);
    towelEveryDrop();
    EXPECT_TRUE(spa->stepDone[1]);
    // Pages 1 and 3: paint, shower and towel each mask.
    for (auto [page, painted, showered, towelled] : {std::tuple{1, 7, 5, 2}, std::tuple{3, 8, 6, 3}}) {
        SCOPED_TRACE(page);
        goToPage(page);
        paintWholeMask();
        EXPECT_TRUE(spa->stepDone[painted]);
        showerUntilWashed();
        EXPECT_TRUE(spa->stepDone[showered]);
        towelEveryDrop();
        EXPECT_TRUE(spa->stepDone[towelled]);
    }
    goToPage(4);
    cucumbersOnBothEyes(2);
    EXPECT_TRUE(spa->stepDone[11]);
    advance(1.2f);
    goToPage(5);
    rubAwayDarkCircles();
    EXPECT_TRUE(spa->stepDone[12]);
    pluckEveryHair();
    EXPECT_TRUE(spa->stepDone[13]);
    goToPage(6);
    blush(100);
    EXPECT_TRUE(spa->stepDone[14]);
    EXPECT_EQ(plays("PARTICLE.mp3"), 0u);
    creamWholeFace();
    EXPECT_TRUE(spa->stepDone[15]);
    EXPECT_EQ(plays("PARTICLE.mp3"), 1u) << "the celebration";
    EXPECT_FALSE(spa->stepDone[salonspa::kCelebrationPending]);
    for (int i = 0; i < salonspa::kDirtMasks; ++i)
        EXPECT_EQ(spa->dirtMasks[i]->getOpacity(), 0) << "a clean face";
    advance(1.0f);
    EXPECT_EQ(plays("feeling much better now thank you so much for your  help.mp3"), 1u);

    tapOn(spa->homeButton.get());
    EXPECT_NE(waitFor<Level_Screen>(1.0f), nullptr) << "home leads to the hub";
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1u);
}

}  // namespace

// The three scenes' players in one fixture, over the one series fixture they
// share.
class SalonSeriesRoad : public makeup_test::MakeupHarness,
                        public salon_test::SpaHarness,
                        public salon_test::DressupHarness {
  protected:
    void SetUp() override { MakeupHarness::SetUp(); }

    // The hub once it has come and taken its input wait, with memory flat:
    // the texture cache holds what it held at the first visit (a margin of
    // one small picture). The engine drops unheld pictures as each scene
    // leaves; the photo's camera empties the cache outright, so what a scene
    // before it kept holding shows only at the hubs before the photo, and
    // every visit is checked.
    Level_Screen* arriveAtHub(float within, const char* from) {
        Level_Screen* h = waitFor<Level_Screen>(within);
        if (!h) return nullptr;
        advance(2.0f);
        const vx::TextureCache* cache = vx::TextureCache::getInstance();
        const std::size_t textures = cache->getTextureCount(), bytes = cache->getStoredBytes();
        if (!_hubTextures) {
            _hubTextures = textures;
            _hubBytes = bytes;
        }
        EXPECT_LE(textures, *_hubTextures + 1) << "at the hub after " << from;
        EXPECT_LE(bytes, _hubBytes + 128 * 128 * 4) << "at the hub after " << from;
        return h;
    }
    std::optional<std::size_t> _hubTextures;
    std::size_t _hubBytes = 0;

    // Every spa step by real drags, to the celebration.
    void spaToItsCelebration() {
        advance(1.5f);
        foamWholeFace();
        advance(0.4f);
        showerUntilWashed();
        towelEveryDrop();
        for (int page : {1, 3}) {
            goToPage(page);
            paintWholeMask();
            showerUntilWashed();
            towelEveryDrop();
        }
        goToPage(4);
        cucumbersOnBothEyes(2);
        advance(1.2f);
        goToPage(5);
        rubAwayDarkCircles();
        pluckEveryHair();
        goToPage(6);
        blush(100);
        creamWholeFace();
        advance(1.0f);
    }

    // Every makeup category, the eye shadow and the bindi recoloured, to the
    // celebration.
    void makeupEveryCategory() {
        using namespace salon_makeup;
        const int items[kCategories + 1] = {0, 3, 5, 10, 2, 4, 7, 9, 1, 6, 8, 10, 4, 2, 9};
        for (int c = 1; c <= 7; ++c) pick(c, items[c]);
        chooseCategory(5);
        tapEntry(items[5] + 1);
        dragSlider(2.0f);
        for (int c = kFirstJewel; c <= kCategories; ++c) MakeupHarness::wear(c, items[c]);
        chooseCategory(9);
        dragEntry(items[9] + 1, fingerFor(9));
        dragSlider(4.0f);
        advance(1.6f);
    }

    // Every dress-up tool, the sari recoloured; the celebration after.
    void dressWithEveryTool(DressUpView* d) {
        advance(1.2f);
        tapThumb(1, 4);  // hair 3
        tapThumb(2, 6);  // sari 5, recoloured along the slider
        vx::Slider* slider = d->hueSlider();
        const vx::Size track = slider->getContentSize();
        drag(slider->convertToWorldSpace(vx::Vec2(track.width * 0.2f, track.height / 2)),
             slider->convertToWorldSpace(vx::Vec2(track.width * 0.5f, track.height / 2)));
        step();
        for (int tool = 3; tool <= 11; ++tool) {
            DressupHarness::wear(tool, tool == 5 ? 9 : 2);
            advance(0.3f);
        }
        advance(1.0f);
    }

    // The makeup-only slots (lenses, eyeliner, blush, eye shadow, lips,
    // lashes, bindi) as the makeup below leaves them, hues included.
    static void expectMakeupOnly(const salon::SalonCharacter& look) {
        using salon_test::picture;
        const struct {
            vx::Sprite* layer;
            const char* shows;
        } rows[] = {
            {look.eyeBall(), "Dressup_Used_eyeball_2.png"},
            {look.eyeLinerOverlay(), "Dressup_Used_eyeliner_4.png"},
            {look.blushOverlay(), "Dressup_Used_Blush_9.png"},
            {look.eyeShadowOverlay(), "Dressup_Used_eye_shadow_4.png"},
            {look.lipsOverlay(), "Dressup_Used_Lips_6.png"},
            {look.eyeLashOverlay(), "Dressup_Used_Eye_Lash_8.png"},
            {look.bindiOverlay(), "Dressup_Used_Bindi_6.png"},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(row.shows);
            ASSERT_NE(row.layer, nullptr);
            EXPECT_EQ(picture(row.layer), row.shows);
            EXPECT_TRUE(row.layer->isVisible());
        }
        EXPECT_NEAR(look.eyeShadowOverlay()->getHue(), 2.0f, 0.1f);
        EXPECT_NEAR(look.bindiOverlay()->getHue(), 4.0f, 0.1f);
    }
    // The slots both scenes write: hair, earrings, the three necklaces, the
    // nose pin and the tikka, each showing item `items[k]`.
    static void expectShared(const salon::SalonCharacter& look, const int (&items)[7]) {
        using salon_test::picture;
        const struct {
            vx::Sprite* layer;
            const char* pattern;
        } rows[7] = {
            {look.wornHair(), "Dressup_Used_eye_Hair_%d.png"},
            {look.wornEarring(), "Dressup_Used_earring_%d.png"},
            {look.wornLongNecklace(), "Dressup_Used_Long_Nacklash_%d.png"},
            {look.wornMiddleNecklace(), "Dressup_Used_Middal_Nacklash_%d.png"},
            {look.wornUpNecklace(), "Dressup_Used_Up_Nacklash_%d.png"},
            {look.wornNosePin(), "Dressup_Used_nosepin_%d.png"},
            {look.wornTikka(), "Dress_Used_tikko_%d.png"},
        };
        for (int k = 0; k < 7; ++k) {
            char name[64];
            std::snprintf(name, sizeof name, rows[k].pattern, items[k]);
            SCOPED_TRACE(name);
            ASSERT_NE(rows[k].layer, nullptr);
            EXPECT_EQ(picture(rows[k].layer), name);
            EXPECT_TRUE(rows[k].layer->isVisible());
        }
    }
};

TEST_F(SalonSeriesRoad, TheWholeSeriesFromTheChooserAndBack) {
    runScene(OtherLevelScreen::createScene());
    advance(2.3f);
    tapOn(runningLayer<OtherLevelScreen>()->thumbnail(4));
    Level_Screen* h = arriveAtHub(1.0f, "the chooser");
    ASSERT_NE(h, nullptr);

    // The spa to its celebration, home.
    tapOn(h->level(1));
    spa = waitFor<SpaView>(1.2f);
    ASSERT_NE(spa, nullptr);
    spaToItsCelebration();
    ASSERT_EQ(plays("PARTICLE.mp3"), 1u) << "the spa's celebration";
    tapOn(spa->homeButton.get());
    h = arriveAtHub(1.0f, "the spa");
    ASSERT_NE(h, nullptr) << "the spa's home leads to the hub";

    // The makeup, every category, back by the menu.
    tapOn(h->level(2));
    Makeup_View* m = MakeupHarness::view = waitFor<Makeup_View>(1.2f);
    ASSERT_NE(m, nullptr);
    makeupEveryCategory();
    ASSERT_EQ(effectPlays(salon_makeup::kCompletionVoice).size(), 1u) << "the makeup's celebration";
    tapSeen(m->menuButton());
    h = arriveAtHub(0.6f, "the makeup");
    ASSERT_NE(h, nullptr) << "the makeup's menu leads to the hub";

    // The dress-up shows the makeup's whole look on entering.
    tapOn(h->level(3));
    DressUpView* d = waitFor<DressUpView>(1.2f);
    ASSERT_NE(d, nullptr);
    {
        SCOPED_TRACE("entering the dress-up");
        expectMakeupOnly(d->character());
        expectShared(d->character(), {1, 0, 3, 1, 8, 9, 7});
    }
    const std::size_t voices = effectPlays(salon::dressup::kCelebrationVoice).size();  // the makeup's too
    dressWithEveryTool(d);
    ASSERT_TRUE(d->isPhaseDone());
    EXPECT_EQ(effectPlays(salon::dressup::kCelebrationVoice).size(), voices + 1);

    // The photo: the makeup's own slots, the dress-up's last choices.
    tapOn(d->nextButton());
    Camera_fnal_main* photo = waitFor<Camera_fnal_main>(2.0f);
    ASSERT_NE(photo, nullptr);
    {
        SCOPED_TRACE("the photo");
        expectMakeupOnly(photo->character());
        expectShared(photo->character(), {3, 1, 1, 8, 1, 1, 1});
        EXPECT_EQ(salon_test::picture(photo->character().sareeFront()), "Dressup_Used_saree_5.png");
        EXPECT_NEAR(photo->character().sareeFront()->getHue(), 0.5f * 6.8f, 0.1f);
    }
    advance(3.1f);
    tapOn(photo->backgroundButton());
    advance(0.5f);
    EXPECT_EQ(photo->backgroundNumber(), 2);
    tapOn(photo->cameraButton());
    advance(1.2f);
    ASSERT_TRUE(photo->photoPopupOpen());
    for (const char* file : {Camera_fnal_main::kCaptureFile, Camera_fnal_main::kFramedFile}) {
        vx::Image saved;
        EXPECT_TRUE(vx::loadImageFile(writablePath() + file, saved)) << file;
    }
    tapOn(photo->photoClose());
    tapOn(photo->menuButton());
    h = arriveAtHub(1.0f, "the photo");
    ASSERT_NE(h, nullptr) << "the photo's home leads to the hub";

    // The spa again: a fresh start for the whole look record.
    ASSERT_EQ(Menage_ALl_Item[salon::kSareeSlot], 5) << "the look stands until then";
    ASSERT_NE(Color_Piker[salon::kSareeSlot], 0.0f);
    tapOn(h->level(1));
    spa = waitFor<SpaView>(1.2f);
    ASSERT_NE(spa, nullptr);
    for (int slot = 0; slot < 30; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(Menage_ALl_Item[slot], 50);
        EXPECT_EQ(Color_Piker[slot], 0.0f);
    }
    advance(1.5f);
    tapOn(spa->homeButton.get());
    h = arriveAtHub(1.0f, "the spa again");
    ASSERT_NE(h, nullptr);

    tapOn(h->homeButton());
    EXPECT_NE(waitFor<OtherLevelScreen>(1.5f), nullptr) << "the hub's home leads to the chooser";
}
