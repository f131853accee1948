// Saving the toe by its buttons: the record's format, the three pictures
// (size, alpha, content), what undo and a spray leave in them, done and apply
// to all with their guards, the records of a whole foot, each toe keeping its
// own stickers, a folder that cannot be written, and leg decoration taking
// the toes back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/RenderTarget.h"
#include "tests/footspa/ToeHarness.h"

namespace {

using vx::Vec2;

constexpr Vec2 kNailCentre(383, 630);

// The tests save through the scene's own buttons, then read the files, the stored values and the
// hand-back flags that the legs pick up.
class ToeSave : public footspa_test::ToeHarness {
  protected:
    // The one leg scene of the test, made on the first open and kept underneath; null until then.
    PlayArea* legs = nullptr;
    // Toe t opened over the legs (which wipe every toe as they are made), with
    // a stored finger print when one is given.
    PlayArea1* open(int t, int fingerPrint = 0) {
        // Making the legs wipes the toes, so they are made once. A second scene would erase what
        // earlier toes in the same test had saved.
        if (!legs) legs = enterLegs();
        // 0 means no finger print. A given one is stored after the legs, which would wipe it, and
        // before the painting that has to show it.
        if (fingerPrint)
            vx::UserDefault::getInstance()->setIntegerForKey(("nailPaint" + std::to_string(t)).c_str(),
                                                             fingerPrint);
        PlayArea1* s = paint(t);
        advance(1.05f);
        return s;
    }
    // Done tapped where it shows; the painting pops back to the legs.
    void done(PlayArea1* s) {
        tapOn(s->doneButton.get());
        // The pop takes effect in this frame; until then the painting is still the running layer.
        step();
    }
    // Apply to all, then yes once the guard has let go.
    void applyToAll(PlayArea1* s) {
        tapOn(s->applyAllButton.get());
        // The yes is ignored for two seconds after the button, so the wait goes just past that.
        advance(2.1f);
        tapOn(s->popupYes.get());
        step();
    }
    vx::Sprite* stickerAt(PlayArea1* s, int n, const Vec2& p) {
        // Opens the category only when another tool is in hand, so several stickers can be placed
        // in a row.
        if (s->currentTool != toe::kClipArt) openCategory(s, toe::kClipArt);
        vx::Sprite* sticker = placeSticker(s, n);
        if (sticker) sticker->setPosition(p);
        return sticker;
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(writablePath() + name); }
    std::string bytes(const std::string& name) const {
        std::ifstream in(writablePath() + name, std::ios::binary);
        // Reads the file unchanged in binary, so two pictures can be compared byte for byte.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::string value(const vx::ValueMap& record, int id, int key) {
        const vx::Value* e = record.find("image" + std::to_string(id));
        // A missing entry or key gives a readable text, so the comparison fails with a message
        // instead of following a null pointer.
        if (!e) return "(none)";
        const vx::Value* v = e->asValueMap().find("key" + std::to_string(key));
        return v ? v->asString() : "(none)";
    }
    // Before any toe was opened legs is null, and with no leg scene running both sides would be
    // null and equal; the second test rules that out.
    bool onLegs() { return runningLayer<PlayArea>() == legs && legs; }
};

TEST_F(ToeSave, TheRecordWritesTruncatedTurnsAndSixDecimals) {
    PlayArea1* s = open(3);
    // Turns are cut toward zero, not rounded or floored: 359.6 gives 359 and not 360, -3.9 gives
    // -3 and not -4, and -0.5 gives 0 with no minus sign.
    struct Case {
        float rotation;
        const char* turned;
        Vec2 at;
        const char* x;
        float scale;
        const char* scaled;
    } cases[] = {
        {359.6f, "359", {315.25f, 400}, "315.250000", 0.25f, "0.250000"},
        {-0.5f, "0", {460, 762.5f}, "460.000000", 0.3f, "0.300000"},
        {12.7f, "12", {400, 500}, "400.000000", 1.05f, "1.050000"},
        {-3.9f, "-3", {401.125f, 500}, "401.125000", 0.2f, "0.200000"},
    };
    for (const Case& c : cases) {
        vx::Sprite* sticker = stickerAt(s, 2, c.at);
        ASSERT_NE(sticker, nullptr);
        sticker->setRotation(c.rotation);
        sticker->setScale(c.scale);
    }
    s->stickerLocked[5001] = 1;
    done(s);
    const vx::ValueMap r = record(3);
    ASSERT_EQ(r.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.turned);
        // The toe starts with no stickers, so the four get 5000 to 5003 in the order they were
        // placed.
        const int id = 5000 + i;
        EXPECT_EQ(value(r, id, 1), "clip_art_2.png");
        EXPECT_EQ(value(r, id, 2), std::to_string(id));
        EXPECT_EQ(value(r, id, 3), c.x);
        EXPECT_EQ(value(r, id, 5), c.turned);
        EXPECT_EQ(value(r, id, 6), c.scaled);
        EXPECT_EQ(value(r, id, 7), "4");
        // Only the second sticker, 5001, was locked.
        EXPECT_EQ(value(r, id, 8), i == 1 ? "1" : "0");
        EXPECT_EQ(value(r, id, 9), "0");
    }
    EXPECT_EQ(value(r, 5001, 4), "762.500000");
}

TEST_F(ToeSave, ThePicturesAreWindowSizedWithAlphaAndHoldTheirParts) {
    PlayArea1* s = open(3, 30002);
    // The stroke lies well away from (440, 690), where the finger print is probed, so paint there
    // can come from the finger print alone.
    const Vec2 stroked(330, 560);
    stroke(s, {stroked, stroked + Vec2(10, 0)});
    done(s);
    ASSERT_TRUE(onLegs());
    for (const char* name :
         {"Image_Save_Hand_3.png", "Image_PhotoSave_Hand3.png", "Image_PhotoSave_Sticker3.png"}) {
        SCOPED_TRACE(name);
        vx::Image image;
        ASSERT_TRUE(vx::loadImageFile(writablePath() + name, image));
        EXPECT_EQ(image.width, 768);
        EXPECT_EQ(image.height, 1024);
        EXPECT_EQ(filePixel(name, {100, 100}).a, 0) << "clear where nothing was drawn";
    }
    EXPECT_GT(filePixel("Image_Save_Hand_3.png", stroked).a, 0) << "B holds the stroke";
    EXPECT_EQ(filePixel("Image_Save_Hand_3.png", {440, 690}).a, 0) << "B has no finger print";
    EXPECT_GT(filePixel("Image_PhotoSave_Hand3.png", {440, 690}).a, 0) << "A has the finger print over it";
    // A grid of 16 rows by 12 columns, 192 points in all, stands for the whole picture; reading
    // every pixel would be slow.
    for (int y = 0; y < 1024; y += 64)
        for (int x = 0; x < 768; x += 64)
            ASSERT_EQ(filePixel("Image_PhotoSave_Sticker3.png", Vec2(x, y)).a, 0) << "C: no stickers";
    EXPECT_EQ(storedInt("nailPaint3"), 30002) << "done leaves the finger print alone";
    EXPECT_FALSE(exists("Image_Save_Hand_2.png")) << "only this toe";
}

// Each of the two places is checked in both directions: the sticker is missing from the painting
// and the stroke is missing from the sticker picture.
TEST_F(ToeSave, TheStickerPictureHoldsTheStickersAndNotThePainting) {
    PlayArea1* s = open(3);
    stroke(s, {{330, 560}, {340, 560}});
    stickerAt(s, 1, {420, 700});
    done(s);
    EXPECT_GT(filePixel("Image_PhotoSave_Sticker3.png", {420, 700}).a, 0);
    EXPECT_EQ(filePixel("Image_PhotoSave_Sticker3.png", {330, 560}).a, 0);
    EXPECT_EQ(filePixel("Image_Save_Hand_3.png", {420, 700}).a, 0) << "the painting has no stickers";
}

TEST_F(ToeSave, AnUndoneStrokeIsNotSavedAndASpraySavesAsDenseAsItShows) {
    PlayArea1* s = open(3);
    const Vec2 kept(330, 560), undone(450, 700);
    openCategory(s, toe::kSpray);
    stroke(s, {kept, kept + Vec2(3, 0)});
    // The first stroke has its own layer, tagged 20001. Its alpha is read while the scene is
    // alive, to be compared with the saved file.
    const int shown = texel(dynamic_cast<vx::RenderTarget*>(s->getChildByTag(20001)), kept).a;
    // With nothing sprayed at this point the comparison at the end would hold for an empty
    // picture.
    ASSERT_GT(shown, 0);
    stroke(s, {undone, undone + Vec2(3, 0)});
    tapOn(s->undoButton.get());
    step();
    done(s);
    EXPECT_EQ(filePixel("Image_Save_Hand_3.png", undone).a, 0) << "undone";
    // A half-clear layer drawn twice comes out denser: alpha 100 over itself gives about 100 + 100
    // * 155 / 255 = 161, far outside the tolerance of 2.
    EXPECT_NEAR(filePixel("Image_Save_Hand_3.png", kept).a, shown, 2) << "each layer drawn once";
}

TEST_F(ToeSave, DoneTwiceIsHarmlessAndTheLegsTakeTheToeBack) {
    PlayArea1* s = open(3);
    // The pop would otherwise release the scene; this reference keeps it valid until the test
    // ends.
    vx::RefPtr<PlayArea1> keep(s);
    // done is called directly, so both presses land in the same frame with no touch handling
    // between them.
    s->done();
    EXPECT_EQ(IsPlayArea1, 0);
    EXPECT_TRUE(isPlayarea);
    // With the picture taken away, a second save would give itself away by putting it back.
    std::filesystem::remove(writablePath() + "Image_PhotoSave_Hand3.png");
    s->done();
    EXPECT_FALSE(exists("Image_PhotoSave_Hand3.png")) << "the second press writes nothing";
    step(2);
    EXPECT_TRUE(onLegs());
    EXPECT_EQ(director()->getSceneStack().size(), 1u) << "popped once";
    // done raises this flag and the legs lower it when they take the toe, so false here means the
    // hand-back was received.
    EXPECT_FALSE(isPlayarea) << "taken back";
}

// The legs consume each hand-back once, logging the toe, and leave the
// saved pictures and records where the painting wrote them.
TEST_F(ToeSave, TheLegsConsumeEachHandBackAndKeepTheSavedFiles) {
    PlayArea1* s = open(3);
    // Capturing starts once the painting is open, so the counts cover the hand-backs alone.
    vx::LogCapture log;
    done(s);
    step();
    ASSERT_TRUE(onLegs());
    EXPECT_FALSE(isPlayarea);
    EXPECT_EQ(log.count("toe 3 painted"), 1u);
    EXPECT_TRUE(exists("Image_PhotoSave_Hand3.png"));
    EXPECT_TRUE(exists("Image_Save_Hand_3.png"));
    // A flag left standing would make the legs take the toe again in one of these frames and log
    // it twice.
    step(3);
    EXPECT_EQ(log.count("toe 3 painted"), 1u) << "consumed once";

    // Toe 8 is on the right leg: the legs rebuild it only while that leg shows.
    legs->leftLegLayer->setVisible(false);
    legs->rightLegLayer->setVisible(true);
    s = open(8);
    applyToAll(s);
    step();
    ASSERT_TRUE(onLegs());
    EXPECT_FALSE(isApplyToAll);
    EXPECT_EQ(log.count("toe 8 painted on all five"), 1u);
    for (int t = 6; t <= 10; ++t) {
        EXPECT_TRUE(exists("Image_PhotoSave_Hand" + std::to_string(t) + ".png")) << t;
        EXPECT_TRUE(std::filesystem::exists(recordPath(t))) << t;
    }
    // Toe 5 is the nearest toe of the other foot, so a range that starts one too low would show
    // here.
    EXPECT_FALSE(exists("Image_PhotoSave_Hand5.png")) << "the other foot untouched";
}

TEST_F(ToeSave, YesWithinTwoSecondsOfTheButtonIsIgnored) {
    PlayArea1* s = open(3);
    tapOn(s->applyAllButton.get());
    ASSERT_NE(s->popupYes, nullptr);
    // The guard's timer starts the frame after the tap.
    step(framesFor(2.0f) - 1);
    // The ignored tap must leave the pop-up in place, since the same yes is tapped again a frame
    // later.
    tapOn(s->popupYes.get());
    EXPECT_EQ(runningLayer<PlayArea1>(), s) << "just inside the guard";
    step();
    tapOn(s->popupYes.get());
    step();
    EXPECT_TRUE(onLegs()) << "just outside it";
}

TEST_F(ToeSave, CloseKeepsThePaintingAndTheButtonWorksAgain) {
    PlayArea1* s = open(3);
    tapOn(s->applyAllButton.get());
    advance(0.4f);
    tapOn(s->popupClose.get());
    step();
    EXPECT_EQ(runningLayer<PlayArea1>(), s);
    // The close is not a hand-back: the painting stays the active scene and neither the flags nor
    // the stack change.
    EXPECT_EQ(IsPlayArea1, 1);
    EXPECT_FALSE(isApplyToAll);
    // With the 0.4 seconds before the close, this carries the first press's guard past its two
    // seconds, so the second press starts afresh.
    advance(2);
    applyToAll(s);
    EXPECT_TRUE(onLegs());
}

TEST_F(ToeSave, ApplyToAllGivesTheFootFiveIdenticalPicturesRecordsAndFingerPrints) {
    PlayArea1* s = open(3, 30007);
    stroke(s, {{330, 560}, {340, 560}});
    stickerAt(s, 4, {420, 700});
    applyToAll(s);
    ASSERT_TRUE(onLegs());
    // Toe 3's own record is the pattern the others must match; its single entry shows that the
    // sticker was saved and that the comparison is not between empty records.
    const vx::ValueMap three = record(3);
    ASSERT_EQ(three.size(), 1u);
    // The toe being painted is included, so it must come out of the copying unchanged like the
    // rest.
    for (int t = 1; t <= 5; ++t) {
        SCOPED_TRACE(t);
        const std::string n = std::to_string(t);
        EXPECT_EQ(bytes("Image_Save_Hand_" + n + ".png"), bytes("Image_Save_Hand_3.png"));
        EXPECT_EQ(bytes("Image_PhotoSave_Hand" + n + ".png"), bytes("Image_PhotoSave_Hand3.png"));
        EXPECT_EQ(bytes("Image_PhotoSave_Sticker" + n + ".png"), bytes("Image_PhotoSave_Sticker3.png"));
        EXPECT_EQ(record(t), three);
        EXPECT_EQ(storedInt("nailPaint" + n), 30007);
    }
    EXPECT_FALSE(exists("Image_Save_Hand_6.png")) << "the other foot is untouched";
    EXPECT_EQ(storedInt("nailPaint6"), 0);
}

TEST_F(ToeSave, ApplyToAllFromABareToeEmptiesTheOtherToesRecords) {
    // Toes 1 and 2 get a sticker each, so there is something old to clear when the bare toe is
    // applied.
    for (int t : {1, 2}) {
        PlayArea1* s = open(t);
        stickerAt(s, t, {420, 700});
        done(s);
        ASSERT_EQ(record(t).size(), 1u);
    }
    applyToAll(open(3));
    for (int t = 1; t <= 5; ++t) {
        // The records are emptied, not deleted, and toes 4 and 5, which had none before, get an
        // empty file as well.
        EXPECT_TRUE(exists("NailPaintData" + std::to_string(t) + ".plist")) << t;
        EXPECT_TRUE(record(t).empty()) << t;
    }
    PlayArea1* again = open(1);
    EXPECT_EQ(again->getChildByTag(5000), nullptr) << "no old sticker over the copied painting";
    EXPECT_EQ(again->nextStickerId, 5000);
}

TEST_F(ToeSave, EachToeSavesItsOwnStickerPictures) {
    PlayArea1* s = open(1);
    stickerAt(s, 2, {420, 700});
    done(s);
    s = open(2);
    stickerAt(s, 5, {420, 700});
    done(s);
    // The stored setting goes by sticker id alone, so toe 2 has overwritten what toe 1 left there.
    // A save that took its pictures from this setting would put clip_art_5.png on toe 1.
    ASSERT_EQ(vx::UserDefault::getInstance()->getStringForKey("5000"), "clip_art_5.png");

    s = open(1);
    ASSERT_NE(s->getChildByTag(5000), nullptr);
    EXPECT_EQ(picture(s->getChildByTag(5000)), "clip_art_2.png");
    // Toe 1 is saved again untouched, so its picture name can only come from what was restored
    // with the sticker.
    done(s);
    EXPECT_EQ(value(record(1), 5000, 1), "clip_art_2.png") << "not toe 2's picture of the same id";
    EXPECT_EQ(value(record(2), 5000, 1), "clip_art_5.png");
}

TEST_F(ToeSave, AFolderThatCannotBeWrittenLeavesTheHandBackFlagsClear) {
    struct Case {
        const char* what;
        bool all;
    } cases[] = {{"done", false}, {"apply to all", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayArea1* s = open(c.all ? 8 : 3);
        vx::LogCapture log;
        const std::string folder = writablePath();
        // The bad folder is in place just while the buttons are worked; the real one returns
        // before the checks, so the legs and the next case use it again.
        vx::FileUtils::getInstance()->setWritablePath("/nonexistent-writable/");
        if (c.all) {
            // The steps of applyToAll are written out because that helper runs a frame at the end,
            // and the flags have to be read before the legs get one.
            tapOn(s->applyAllButton.get());
            advance(2.1f);
            tapOn(s->popupYes.get());
        } else {
            tapOn(s->doneButton.get());
        }
        vx::FileUtils::getInstance()->setWritablePath(folder);
        // A raised flag would tell the legs to take a toe whose pictures were not written, so
        // after a failed save both have to stay down.
        EXPECT_FALSE(isPlayarea);
        EXPECT_FALSE(isApplyToAll);
        EXPECT_FALSE(log.contains("Image Captured Successfully"));
        EXPECT_TRUE(log.contains("record not written"));
        step();
        EXPECT_TRUE(onLegs()) << "the scene still pops";
    }
}

}  // namespace
