// The whole game as one child plays it: the desktop script of the whole game
// (docs/screenshots/whole-game.txt, every series' road included from its own
// steps) played frame by frame from start-up, exactly as the desktop program
// delivers it, with checks on the frames where the script takes its
// screenshots: each scene is the one the script means to show, and what a
// series hands on is there when it is wanted: the bride's lens, lips, hair,
// crown and dress in the show; the jewellery flags, pictures and the character
// wearing them; the toe pictures, records and "nailPaint" values; the fourth
// series' look in its photo; and, once the main menu's back key has ended the
// game, the settings store read back from its file.
//
// The language pop-up has no way in on screen, so the test opens it the way
// the jewellery selection does (its parked button's callback) while the
// jewellery road passes the selection, and chooses a language.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/GlobalsJewellery.h"
#include "app/GlobalsSalon.h"
#include "app/SalonApp.h"
#include "bride/LevelScreen.h"
#include "bride/Phase2_SpaView.h"
#include "bride/Phase3_MakeupView.h"
#include "bride/Phase5_Dressup.h"
#include "bride/Phase6_Show.h"
#include "bride/hair_salon.h"
#include "bride/parfum_popup.h"
#include "desktop/InputScript.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "footspa/InjuryView.h"
#include "footspa/LevelScreenFootSpa.h"
#include "footspa/PlayArea.h"
#include "footspa/PlayArea1.h"
#include "front/LanguageSelection.h"
#include "front/Main_Scren.h"
#include "front/OtherLevelScreen.h"
#include "front/SplashScreen.h"
#include "jewellery/Character_With_Jewellery.h"
#include "jewellery/JewelleryDesignView.h"
#include "jewellery/jewlery_selection_phase.h"
#include "salon/Camera_fnal_main.h"
#include "salon/DressUpView.h"
#include "salon/Level_Screen.h"
#include "salon/Makeup_View.h"
#include "salon/SalonCharacterData.h"
#include "salon/SpaView.h"
#include "skeleton/SkeletonNode.h"
#include "tests/front/FrontHarness.h"

namespace {

namespace fs = std::filesystem;
using desktop::FrameStep;

const fs::path kScript = fs::path(VX_SOURCE_ASSETS).parent_path() / "docs/screenshots/whole-game.txt";
constexpr int kLanguageButton = 8;  // the table's id 2
constexpr int kLanguageId = 2;

class WholeGame : public front_test::FrontHarness {
  protected:
    static std::string picture(vx::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }
    static float slotAlpha(vx::skel::SkeletonNode* skeleton, const char* slot) {
        vx::skel::Slot* found = skeleton ? skeleton->findSlot(slot) : nullptr;
        return found ? found->getColor().a : -1;
    }
    bool exists(const std::string& file) const { return fs::exists(writablePath() + file); }
    vx::Image image(const std::string& file) const {
        vx::Image loaded;
        EXPECT_TRUE(vx::loadImageFile(writablePath() + file, loaded)) << file;
        return loaded;
    }
    vx::ValueMap toeRecord(int toe) const {
        return vx::valueMapFromFile(writablePath() + "NailPaintData" + std::to_string(toe) + ".plist");
    }
    // The host's deletions of a file in the writable folder (the desktop host
    // deletes it; the recording host only records the call).
    std::size_t deletions(const std::string& file) const {
        std::size_t n = 0;
        for (const vx::host::HostCall& call : host.callsTo("deleteFile"))
            n += call.describe().ends_with("\"" + file + "\"");
        return n;
    }
    static int stored(const std::string& key) {
        return vx::UserDefault::getInstance()->getIntegerForKey(key.c_str(), -1);
    }

    // The script's input for a frame, as the desktop program delivers it.
    void deliver(const std::vector<FrameStep>& event) {
        std::vector<vx::TouchInput> touch;
        for (const FrameStep& s : event) touch.push_back({s.touch, s.location, toView(s.location)});
        const FrameStep::Kind kind = event.front().kind;
        queueInput([this, kind, touch] {
            switch (kind) {
                case FrameStep::Kind::TouchBegan:
                    dispatcher()->dispatchTouchesBegan(touch);
                    break;
                case FrameStep::Kind::TouchMoved:
                    dispatcher()->dispatchTouchesMoved(touch);
                    break;
                case FrameStep::Kind::TouchEnded:
                    dispatcher()->dispatchTouchesEnded(touch);
                    break;
                case FrameStep::Kind::KeyBack:
                    dispatcher()->dispatchKeyReleased(vx::kKeyBack);
                    break;
                case FrameStep::Kind::Background:
                    vx::Application::getInstance()->applicationDidEnterBackground();
                    break;
                case FrameStep::Kind::Foreground:
                    vx::Application::getInstance()->applicationWillEnterForeground();
                    break;
                case FrameStep::Kind::Screenshot:
                    break;
            }
        });
    }

    // --- what the scenes show where the script takes their pictures ---------------------------
    void checkTheShow();
    void checkTheJewelleryCharacter();
    void checkTheToesBeforeApplyToBoth();
    void checkTheToesAfterTheFootSpa();
    void checkThePhoto();
    void checkTheSettingsStore();

    std::size_t toeEightDeletions = 0;  // before apply to both
};

void WholeGame::checkTheShow() {
    auto* show = runningLayer<Phase6_Show>();
    ASSERT_NE(show, nullptr);
    const BrideCharacter& b = show->character();
    EXPECT_EQ(picture(b.eyeBalls()), "Phase5_Dressup_EyeBall3.png") << "the lens";
    EXPECT_EQ(picture(b.lips()), "Phase5_Dressup_Lips5.png");
    EXPECT_FLOAT_EQ(slotAlpha(b.hair(), "2_C3"), 1) << "hair style 2 in colour 3";
    EXPECT_FLOAT_EQ(slotAlpha(b.hair(), "2_D"), 0);
    ASSERT_NE(b.crown(), nullptr);
    EXPECT_TRUE(b.crown()->isVisible());
    EXPECT_EQ(picture(b.crown()), "HairSalon_Crown_2.png");
    ASSERT_NE(b.fullDress(), nullptr);
    EXPECT_TRUE(b.fullDress()->isVisible());
    EXPECT_EQ(picture(b.fullDress()), "Phase5_Dressup_FullDress1.png");
}

void WholeGame::checkTheJewelleryCharacter() {
    EXPECT_EQ(Homecrown, 1);
    EXPECT_EQ(Homebreslet, 1);
    EXPECT_EQ(Homeneckless, 0) << "no necklace was made";
    for (const char* file : {"image_crown.png", "image_breclet.png"}) {
        const vx::Image saved = image(file);
        EXPECT_EQ(saved.width, 768) << file;
        EXPECT_EQ(saved.height, 1024) << file;
    }
    EXPECT_FALSE(exists("image_neckless.png"));
    auto* c = runningLayer<Character_With_Jewellery>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->Crown_Image, nullptr) << "the crown is worn";
    EXPECT_NE(c->Breclet_Image, nullptr) << "and the bracelet";
    EXPECT_EQ(c->Neckless_Image, nullptr);
}

// Toe 3 painted with two stickers; toe 8 painted with one sticker and applied
// to all of the right foot.
void WholeGame::checkTheToesBeforeApplyToBoth() {
    const vx::ValueMap three = toeRecord(3), eight = toeRecord(8);
    EXPECT_EQ(three.size(), 2u) << "toe 3's two stickers";
    EXPECT_EQ(eight.size(), 1u) << "toe 8's sticker";
    for (int t : {3, 6, 7, 8, 9, 10}) {
        SCOPED_TRACE(t);
        const std::string n = std::to_string(t);
        for (const std::string& file : {"Image_Save_Hand_" + n + ".png", "Image_PhotoSave_Hand" + n + ".png",
                                        "Image_PhotoSave_Sticker" + n + ".png"})
            EXPECT_TRUE(exists(file)) << file;
        if (t != 3) {
            EXPECT_EQ(toeRecord(t), eight) << "applied to all";
        }
        EXPECT_EQ(stored("nailPaint" + n), 0) << "no finger print";
    }
    toeEightDeletions = deletions("Image_Save_Hand_8.png");
    for (int t : {1, 2, 4, 5}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(exists("Image_Save_Hand_" + std::to_string(t) + ".png")) << "never painted";
        EXPECT_TRUE(toeRecord(t).empty());
    }
}

// After apply to both and the gear, which wipes the toe painted last.
void WholeGame::checkTheToesAfterTheFootSpa() {
    EXPECT_EQ(deletions("Image_Save_Hand_8.png"), toeEightDeletions + 1) << "the gear wipes the last toe";
    EXPECT_TRUE(toeRecord(8).empty());
    EXPECT_EQ(stored("nailPaint8"), 0);
    for (int t : {6, 7, 9, 10}) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(exists("Image_Save_Hand_" + std::to_string(t) + ".png"));
        EXPECT_EQ(toeRecord(t).size(), 1u);
    }
    // ---------------------------------------------------------------------------------------
    // The left foot after apply to both (the right leg on screen: its toes 6-10 copied onto
    // toes 1-5, pictures, records and "nailPaint" values): its checks go here.
    // ---------------------------------------------------------------------------------------
}

void WholeGame::checkThePhoto() {
    auto* photo = runningLayer<Camera_fnal_main>();
    ASSERT_NE(photo, nullptr);
    const salon::SalonCharacter& look = photo->character();
    // The dress-up wore the second thumbnail of each jewel and of the sari, recoloured.
    const struct {
        vx::Sprite* layer;
        const char* shows;
    } worn[] = {
        {look.wornHair(), "Dressup_Used_eye_Hair_1.png"},
        {look.wornEarring(), "Dressup_Used_earring_1.png"},
        {look.wornLongNecklace(), "Dressup_Used_Long_Nacklash_1.png"},
        {look.wornMiddleNecklace(), "Dressup_Used_Middal_Nacklash_1.png"},
        {look.wornUpNecklace(), "Dressup_Used_Up_Nacklash_1.png"},
        {look.wornNosePin(), "Dressup_Used_nosepin_1.png"},
        {look.wornTikka(), "Dress_Used_tikko_1.png"},
        {look.sareeFront(), "Dressup_Used_saree_1.png"},
    };
    for (const auto& w : worn) {
        SCOPED_TRACE(w.shows);
        ASSERT_NE(w.layer, nullptr);
        EXPECT_EQ(picture(w.layer), w.shows);
        EXPECT_TRUE(w.layer->isVisible());
    }
    EXPECT_EQ(Menage_ALl_Item[salon::kSareeSlot], 1) << "the look record";
    EXPECT_GT(Color_Piker[salon::kSareeSlot], 0.1f) << "recoloured";
    EXPECT_NEAR(look.sareeFront()->getHue(), Color_Piker[salon::kSareeSlot], 1e-3f);
}

void WholeGame::checkTheSettingsStore() {
    vx::UserDefault::reopen();  // what was written to the file
    vx::UserDefault* store = vx::UserDefault::getInstance();
    EXPECT_TRUE(store->getBoolForKey("IsLocalAppLanguage"));
    EXPECT_EQ(store->getIntegerForKey("MyMultiLanguageID"), kLanguageId);
    EXPECT_FLOAT_EQ(store->getFloatForKey(kScaleRatioKey), kBannerSquash);
    for (int t = 1; t <= 10; ++t) EXPECT_EQ(stored("nailPaint" + std::to_string(t)), 0) << t;
}

TEST_F(WholeGame, EverySeriesInOnePlayHandsOnWhatItMadeAndTheBackKeyEndsIt) {
    const desktop::ParsedScript script = desktop::loadScript(kScript.string());
    ASSERT_TRUE(script.errors.empty()) << desktop::formatErrors(kScript.string(), script.errors);
    std::vector<desktop::ScriptError> errors;
    const desktop::Timeline timeline(script.commands, errors);
    ASSERT_TRUE(errors.empty()) << desktop::formatErrors(kScript.string(), errors);
    // When the jewellery road starts (the chooser's tap on its thumbnail).
    std::string text;
    ASSERT_TRUE(desktop::readScriptFile(kScript.string(), text));
    // Where each series' road starts: the chooser's tap on its thumbnail.
    std::map<int64_t, std::string> seriesStarts;
    for (const auto& c : desktop::parseScript(text).commands)
        if (c.kind == desktop::ScriptCommand::Kind::Include && c.file.ends_with("-road-steps.txt"))
            seriesStarts[desktop::inputFrameFor(c.time)] = c.file;
    int64_t jewelleryFrame = -1;
    for (const auto& [frame, file] : seriesStarts)
        if (file == "jewellery-road-steps.txt") jewelleryFrame = frame;
    ASSERT_EQ(seriesStarts.size(), 4u) << "every series' road";
    ASSERT_GE(jewelleryFrame, 0);

    // Each screenshot's scene ("whole-game-<n>-<scene>.png"), and what else is checked there.
    const std::map<std::string, std::function<bool()>> scenes = {
        {"splash", [&] { return runningLayer<SplashScreen>() != nullptr; }},
        {"menu", [&] { return runningLayer<Main_Scren>() != nullptr; }},
        {"chooser", [&] { return runningLayer<OtherLevelScreen>() != nullptr; }},
        {"bride-hub", [&] { return runningLayer<LevelScreen>() != nullptr; }},
        {"face-spa", [&] { return runningLayer<Phase2_SpaView>() != nullptr; }},
        {"makeup", [&] { return runningLayer<Phase3_MakeupView>() != nullptr; }},
        {"perfume", [&] { return runningLayer<parfum_popup>() != nullptr; }},
        {"hair-salon", [&] { return runningLayer<hair_salon>() != nullptr; }},
        {"dressup", [&] { return runningLayer<Phase5_Dressup>() != nullptr; }},
        {"show", [&] { return runningLayer<Phase6_Show>() != nullptr; }},
        {"jewellery-selection", [&] { return runningLayer<jewlery_selection_phase>() != nullptr; }},
        {"jewellery-board", [&] { return runningLayer<JewelleryDesignView>() != nullptr; }},
        {"jewellery-character", [&] { return runningLayer<Character_With_Jewellery>() != nullptr; }},
        {"foot-spa-hub", [&] { return runningLayer<LevelScreenFootSpa>() != nullptr; }},
        {"injury-care", [&] { return runningLayer<InjuryView>() != nullptr; }},
        {"toe-painting", [&] { return runningLayer<PlayArea1>() != nullptr; }},
        {"leg-decoration", [&] { return runningLayer<PlayArea>() != nullptr; }},
        {"salon-hub", [&] { return runningLayer<Level_Screen>() != nullptr; }},
        {"salon-spa", [&] { return runningLayer<SpaView>() != nullptr; }},
        {"salon-makeup", [&] { return runningLayer<Makeup_View>() != nullptr; }},
        {"salon-dressup", [&] { return runningLayer<DressUpView>() != nullptr; }},
        {"salon-photo", [&] { return runningLayer<Camera_fnal_main>() != nullptr; }},
    };
    const std::map<std::string, std::function<void()>> checks = {
        {"show", [&] { checkTheShow(); }},
        {"jewellery-character", [&] { checkTheJewelleryCharacter(); }},
        {"leg-decoration", [&] { checkTheToesBeforeApplyToBoth(); }},
        {"salon-hub", [&] { checkTheToesAfterTheFootSpa(); }},
        {"salon-photo", [&] { checkThePhoto(); }},
    };

    ASSERT_TRUE(startGame());
    std::vector<std::string> visited;
    enum { Waiting, Asked, Chosen } language = Waiting;
    const int64_t frames = timeline.framesNeeded();
    for (int64_t frame = 0; frame < frames; ++frame) {
        // A road starts on the chooser that the one before it came back to,
        // once it takes touches again: its first tap must not be lost.
        if (const auto start = seriesStarts.find(frame); start != seriesStarts.end()) {
            SCOPED_TRACE(start->second);
            auto* chooser = runningLayer<OtherLevelScreen>();
            ASSERT_NE(chooser, nullptr) << "on the chooser";
            EXPECT_TRUE(chooser->touchListener()->isEnabled()) << "which takes touches";
            EXPECT_TRUE(dispatcher()->isEnabled());
        }
        for (const auto& event : desktop::eventsOf(timeline.inputAt(frame))) deliver(event);
        // The language pop-up, as the selection opens it, once the selection is in.
        auto* selection = runningLayer<jewlery_selection_phase>();
        if (frame > jewelleryFrame && selection && language != Chosen) {
            if (language == Waiting) {
                selection->Lang_Item->activate();
                language = Asked;
            } else if (auto* popUp = dynamic_cast<LanguageSelection*>(
                           selection->getChildByTag(jewlery_selection_phase::kLanguageTag))) {
                const vx::Vec2 at = seen(popUp->languageButton(kLanguageButton));
                queueInput([this, at] {
                    const std::vector<vx::TouchInput> touch{{0, at, toView(at)}};
                    dispatcher()->dispatchTouchesBegan(touch);
                    dispatcher()->dispatchTouchesEnded(touch);
                });
                language = Chosen;
            }
        }
        step();
        for (const FrameStep& shot : timeline.screenshotsAt(frame)) {
            std::string scene = fs::path(shot.file).stem().string();  // whole-game-<n>-<scene>
            scene = scene.substr(scene.find('-', std::string("whole-game-").size()) + 1);
            SCOPED_TRACE(shot.file);
            visited.push_back(scene);
            const auto is = scenes.find(scene);
            ASSERT_NE(is, scenes.end()) << "a scene this test knows";
            ASSERT_TRUE(is->second()) << "the road is where the script means it to be";
            if (const auto check = checks.find(scene); check != checks.end()) {
                check->second();
                if (HasFatalFailure()) return;
            }
        }
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(language, Chosen) << "the language pop-up opened on the selection";
    EXPECT_EQ(LanguageID, kLanguageId);
    for (const char* scene : {"show", "jewellery-character", "leg-decoration", "salon-photo"})
        EXPECT_NE(std::find(visited.begin(), visited.end(), scene), visited.end()) << scene << " checked";
    EXPECT_EQ(hostCalls("getInstance"), 1u) << "the main menu's back key asks the host to end the game";
    checkTheSettingsStore();
}

}  // namespace
