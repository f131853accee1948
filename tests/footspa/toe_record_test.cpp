// The toe record and the choice of a toe: what a record restores (counters,
// the newest sticker in the edit panel, what each item keeps), which entries
// are refused, the writers' format, and that only toes 1..10 ever have files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "tests/footspa/ToeHarness.h"

namespace {

using vx::Vec2;

// The helpers build records in the file's own form, so a test can hand the scene exact entries,
// good or bad, without painting anything first.
class ToeRecord : public footspa_test::ToeHarness {
  protected:
    // Toe 3 opened over the legs with this record, in the theme given (the
    // legs' set-up sets the theme, so it is set after them).
    PlayArea1* openWith(const vx::ValueMap& map, int theme = 0) {
        // The legs wipe the toes as they are made, so the record also has to be written after
        // them. A theme of 0 keeps the one they chose.
        enterLegs();
        if (theme) CurrentView = theme;
        writeRecord(3, map);
        return paint(3);
    }
    static vx::ValueMap sticker(int id, const std::string& picture = "clip_art_2.png", bool locked = false) {
        // The arguments after the id are x, y, turn, scale, z order and lock; the colour is left
        // to its default. Stickers sit at z 4, above the prints at 2.
        return entry(picture, id, 300, 640, 12, 0.5f, 4, locked);
    }
    static vx::ValueMap print(int id, int r = 10, int g = 20, int b = 30) {
        return entry("greyscaleImage_flowerPrint_4.png", id, 390, 600, 0, 0.75f, 2, false, r, g, b);
    }
    static vx::ValueMap recordOf(const std::vector<std::pair<int, vx::ValueMap>>& entries) {
        vx::ValueMap map;
        // The key is made from the id, so two entries with one id would collapse into the later
        // one. Tests that need a clash add a second key by hand.
        for (const auto& [id, e] : entries) map["image" + std::to_string(id)] = e;
        return map;
    }
    // True as soon as one of the toe's four files exists: the record or one of its three pictures.
    static bool anyToeFileFor(const std::string& folder, int t) {
        const std::string n = std::to_string(t);
        for (const std::string& name :
             {"NailPaintData" + n + ".plist", "Image_Save_Hand_" + n + ".png",
              "Image_PhotoSave_Hand" + n + ".png", "Image_PhotoSave_Sticker" + n + ".png"})
            if (std::filesystem::exists(folder + name)) return true;
        return false;
    }
};

// The ids put on record, followed by the counters the scene must show after reading them.
struct RestoreCase {
    const char* name;
    std::vector<int> stickers, prints;
    int nextSticker, nextPrint, stickerCount, printCount;
};

TEST_F(ToeRecord, RestoringSetsTheCountersFromWhatTheRecordHolds) {
    // The next id is the highest restored plus one, or the base of 5000 or 10000 when there is
    // none. The counts are the number of items plus one: stickers 5007 and 5000 give next id 5008
    // and count 3, so the gap is not refilled.
    const RestoreCase cases[] = {
        {"empty record", {}, {}, 5000, 10000, 1, 1},
        {"stickers with a gap", {5007, 5000}, {}, 5008, 10000, 3, 1},
        {"prints", {}, {10000, 10003}, 5000, 10004, 1, 3},
        {"both", {5001}, {10002}, 5002, 10003, 2, 2},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int, vx::ValueMap>> entries;
        for (int id : c.stickers) entries.emplace_back(id, sticker(id));
        for (int id : c.prints) entries.emplace_back(id, print(id));
        // Each round makes new legs, which wipes the record of the round before.
        PlayArea1* s = openWith(recordOf(entries));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->nextStickerId, c.nextSticker);
        EXPECT_EQ(s->nextPrintId, c.nextPrint);
        EXPECT_EQ(s->stickerCount, c.stickerCount);
        EXPECT_EQ(s->printCount, c.printCount);
        for (int id : c.stickers) EXPECT_NE(s->getChildByTag(id), nullptr) << id;
        for (int id : c.prints) EXPECT_NE(s->getChildByTag(id), nullptr) << id;
        // A restored sticker switches the scene to picking stickers and turns the brush off;
        // prints alone leave it in brush mode.
        EXPECT_EQ(s->stickerPicking, c.stickers.empty() ? 0 : 1);
        EXPECT_EQ(s->brushMode, c.stickers.empty() ? 1 : 0);
    }
}

TEST_F(ToeRecord, EachRestoredItemStandsAsRecordedAndKeepsItsPictureAndTint) {
    // Theme 2 is set so that the lock picture can be checked as well, since its name carries the
    // theme.
    PlayArea1* s = openWith(recordOf({{5003, sticker(5003, "theme_2_diamond_7.png", true)},
                                      {5001, sticker(5001)},
                                      {10001, print(10001, 200, 120, 40)}}),
                            2);
    // Restored items carry their record id as the tag, and that is how they are found here.
    auto* newest = dynamic_cast<vx::Sprite*>(s->getChildByTag(5003));
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(picture(newest), "theme_2_diamond_7.png");
    EXPECT_EQ(newest->getPosition(), Vec2(300, 640)) << "layer units, unscaled";
    EXPECT_FLOAT_EQ(newest->getRotation(), 12);
    EXPECT_FLOAT_EQ(newest->getScaleX(), 0.5f);
    EXPECT_EQ(newest->getLocalZOrder(), 4);
    // The recorded tint of a sticker is 0, 0, 0. Applying it as the prints' tint is applied would
    // turn the sticker black.
    EXPECT_EQ(newest->getColor(), vx::Color3B(255, 255, 255)) << "stickers are not tinted";
    EXPECT_EQ(s->stickerLocked[5003], 1);
    EXPECT_EQ(s->stickerLocked[5001], 0);
    // The picture name and tint travel with the sprite as its user object. The tint kept is the
    // recorded one, even where the sprite does not show it.
    auto* kept = dynamic_cast<ToeItemRecord*>(newest->getUserObject());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->picture, "theme_2_diamond_7.png");
    EXPECT_EQ(kept->tint, vx::Color3B(0, 0, 0));

    auto* flower = dynamic_cast<vx::Sprite*>(s->getChildByTag(10001));
    ASSERT_NE(flower, nullptr);
    EXPECT_EQ(flower->getColor(), vx::Color3B(200, 120, 40));
    EXPECT_FLOAT_EQ(flower->getRotation(), 0) << "prints are not turned";
    EXPECT_EQ(flower->getLocalZOrder(), 2);
    kept = dynamic_cast<ToeItemRecord*>(flower->getUserObject());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->picture, "greyscaleImage_flowerPrint_4.png");
    EXPECT_EQ(kept->tint, vx::Color3B(200, 120, 40));

    // The newest sticker shows in the edit panel, with its lock.
    EXPECT_EQ(picture(s->stickerControls[toe::kPreview].get()), "theme_2_diamond_7.png");
    EXPECT_EQ(picture(s->stickerControls[toe::kLock].get()), "theme_2_Locked.png");
    // The preview and the selection follow different rules: the preview takes the highest id,
    // 5003, while the selection stays on whichever sticker was restored last.
    EXPECT_EQ(s->selectedStickerId, 5001) << "the last restored";
}

// One good sticker and one good print stand among entries that each break a single rule, so a rule
// that stops being enforced adds its own id to the restored list.
TEST_F(ToeRecord, OnlyWellFormedEntriesOfTheGamesOwnItemsComeBack) {
    vx::ValueMap tenValues = sticker(5004);
    // An entry must hold eleven values exactly: this one has ten and the next has twelve.
    tenValues.erase("key11");
    vx::ValueMap twelve = sticker(5005);
    twelve["key12"] = "0";
    vx::ValueMap noId = sticker(5006);
    // A lenient number reader would stop at the x and take this as 50; the whole text has to be a
    // number.
    noId["key2"] = "50x6";
    vx::ValueMap nested = sticker(5008);
    // A dictionary where a plain value belongs must refuse the entry, not bring down the reading.
    nested["key3"] = vx::ValueMap();
    vx::ValueMap map = recordOf({
        {5000, sticker(5000)},                                          // good
        {10000, print(10000)},                                          // good
        {4999, sticker(4999)},                                          // below the stickers
        {20000, print(20000)},                                          // past the prints
        {20001, entry("clip_art_1.png", 20001, 1, 1, 0, 1, 1, false)},  // a stroke's id
        {5002, sticker(5002, "../../secret.png")},                      // a file of no item
        {5003, sticker(5003, "greyscaleImage_flowerPrint_1.png")},      // a print's picture on a sticker
        {10005, entry("clip_art_1.png", 10005, 1, 1, 0, 1, 2, false)},  // a sticker's picture on a print
        {5004, tenValues},
        {5005, twelve},
        {5006, noId},
        {5008, nested},
        {-7, sticker(-7)},
    });
    map["image9"] = "not a dictionary";
    // Two keys now claim id 5000. The item may come back once, which the single 5000 in the list
    // and the sticker count of 2 both show.
    map["image5000x"] = sticker(5000);  // the same id again
    PlayArea1* s = openWith(map);
    ASSERT_NE(s, nullptr);
    std::vector<int> restored;
    // The window is wider than the valid ids of 5000 to 19999, so a wrongly restored 4999, 20000
    // or 20001 would be picked up too.
    for (vx::Node* child : s->getChildren())
        if (child->getTag() >= 4000 && child->getTag() < 30000) restored.push_back(child->getTag());
    // The order of the children need not follow the ids, so they are sorted before being compared.
    std::sort(restored.begin(), restored.end());
    EXPECT_EQ(restored, (std::vector<int>{5000, 10000}));
    // Refused entries do not move the counters: 5002 to 5008 were in the file, yet the next id
    // follows 5000.
    EXPECT_EQ(s->nextStickerId, 5001);
    EXPECT_EQ(s->nextPrintId, 10001);
    EXPECT_EQ(s->stickerCount, 2);
}

TEST_F(ToeRecord, SetDataWritesElevenStringsAndReplacesAnEntryOfTheSameId) {
    PlayArea1* s = enterToe(3);
    // Its values differ from those of the later call with the same id in picture, position, turn,
    // scale and lock, so a merge of the two entries would show up below.
    s->setData(3, "clip_art_5.png", 5002, Vec2(12.5f, -3), -3, 0.25f, 4, true, 0, 0, 0);
    s->setData(3, "greyscaleImage_flowerPrint_2.png", 10000, Vec2(1, 2), 0, 0, 2, false, 255, 128, 7);
    s->setData(3, "clip_art_6.png", 5002, Vec2(20, 30), 359, 1, 4, false, 0, 0, 0);
    const vx::ValueMap written = record(3);
    ASSERT_EQ(written.size(), 2u);
    const vx::ValueMap& st = written.at("image5002").asValueMap();
    EXPECT_EQ(st.size(), 11u);
    // Positions and scale are written with six decimals, the other numbers as plain integers and
    // the lock as 0 or 1.
    const std::string expected[11] = {
        "clip_art_6.png", "5002", "20.000000", "30.000000", "359", "1.000000", "4", "0", "0", "0", "0"};
    for (int k = 1; k <= 11; ++k) {
        const vx::Value& v = st.at("key" + std::to_string(k));
        // Numbers are stored as strings too, so the type is checked apart from the text.
        EXPECT_EQ(v.getType(), vx::Value::Type::STRING) << k;
        EXPECT_EQ(v.asString(), expected[k - 1]) << k;
    }
    const vx::ValueMap& pr = written.at("image10000").asValueMap();
    // A scale of zero is written like any other value.
    EXPECT_EQ(pr.at("key6").asString(), "0.000000");
    EXPECT_EQ(pr.at("key9").asString(), "255");
    EXPECT_EQ(pr.at("key11").asString(), "7");

    // The next visit restores them.
    PlayArea1* again = paint(3);
    EXPECT_NE(again->getChildByTag(5002), nullptr);
    EXPECT_EQ(again->nextStickerId, 5003);
    // The print comes back despite its zero scale, since it is what moves the counter from 10000
    // to 10001.
    EXPECT_EQ(again->nextPrintId, 10001);
}

TEST_F(ToeRecord, RemoveDataTakesOneEntryOutOfTheFileAndLeavesTheRest) {
    enterLegs();
    writeRecord(3, recordOf({{5000, sticker(5000)}, {5001, sticker(5001)}, {10000, print(10000)}}));
    PlayArea1* s = paint(3);
    // The change goes straight to the file, so reading the record back shows it without saving the
    // toe first.
    s->removeData(3, 5001);
    vx::ValueMap left = record(3);
    EXPECT_EQ(left.size(), 2u);
    EXPECT_FALSE(left.contains("image5001"));
    EXPECT_TRUE(left.contains("image5000"));
    s->removeData(3, 7777);  // absent: the file stays as it is
    EXPECT_EQ(record(3), left);
    // The file still holds two entries at this point, so toeRecord is not a mirror of it.
    EXPECT_TRUE(s->toeRecord.empty()) << "the in-memory record is not touched";
}

TEST_F(ToeRecord, OnlyToesOneToTenAreChosenAndNoFileForAnyOtherEverAppears) {
    enterLegs();
    const int before = isPlayarea_finger_1;
    // Just below the range, just above it, and negative. A refusal must leave both the chosen toe
    // and the painting flag as they were.
    for (int refused : {0, 11, -1}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(footspa::chooseToe(refused));
        EXPECT_FALSE(footspa::paintToe(refused));
        EXPECT_EQ(isPlayarea_finger_1, before);
        EXPECT_EQ(IsPlayArea1, 0);
    }
    // A pushed scene would start running in this frame, so looking at the running layer earlier
    // would prove nothing.
    step();
    EXPECT_NE(runningLayer<PlayArea>(), nullptr) << "nothing was pushed";

    struct Choice {
        int toe, foot;
    };
    // These are the first and last toes of each foot: 1 to 5 belong to foot 0 and 6 to 10 to foot
    // 1.
    for (Choice c : {Choice{1, 0}, Choice{5, 0}, Choice{6, 1}, Choice{10, 1}}) {
        SCOPED_TRACE(c.toe);
        // 9 is neither foot, so finding 0 or 1 afterwards shows that the choice wrote it.
        WhichHand = 9;
        IsPlayArea1 = 0;
        EXPECT_TRUE(footspa::chooseToe(c.toe));
        EXPECT_EQ(isPlayarea_finger_1, c.toe);
        EXPECT_EQ(WhichHand, c.foot);
        EXPECT_EQ(IsPlayArea1, 1);
    }

    // A scene entered with toe 0 (as leg decoration leaves the globals) still
    // works, but reads and writes nothing.
    isPlayarea_finger_1 = 0;
    WhichHand = 0;
    // The scene is entered directly because chooseToe and paintToe would refuse toe 0.
    enter(footspa::toePaintingScene());
    auto* s = runningLayer<PlayArea1>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->toe(), 0);
    s->setData(0, "clip_art_1.png", 5000, Vec2(), 0, 1, 4, false, 0, 0, 0);
    s->removeData(0, 5000);
    s->popup_message_Reset();  // the reset's yes, and previous: both wipe the toe
    s->popup_menuaction_reset(s->popupYes.get());
    step();
    // The reset starts a new painting, so the pointer is fetched again before it is used.
    s = runningLayer<PlayArea1>();
    ASSERT_NE(s, nullptr);
    vx::MenuItemImage* previous = vx::MenuItemImage::create("Setting_back.png", "Setting_back.png");
    previous->setTag(toe::kPrevious);
    s->ActionOnSettingPanel(previous);
    advance(1.2f);
    EXPECT_FALSE(anyToeFileFor(writablePath(), 0));
    // The default of -1 tells a key that was never stored from one stored as 0, which a wipe of
    // toe 0 would leave behind.
    EXPECT_EQ(vx::UserDefault::getInstance()->getIntegerForKey("nailPaint0", -1), -1);
}

}  // namespace
