// The copy of the toe files and painted toes from one leg to the other: a
// table of source and target painted or not (files, records, finger prints
// and sprites afterwards, the receiving toe showing the new stickers, the
// source leg's shape), the record's round trip, and a painting the copy
// removed that must not come back, neither by a copy the other way nor in
// the painting scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Globals.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/TextureCache.h"
#include "footspa/FootSpaScenes.h"
#include "footspa/PlayArea1.h"
#include "tests/footspa/LegHarness.h"

namespace {

using vx::Color4B;
using vx::Vec2;
using namespace leg;

const Color4B kRed{220, 30, 40, 255}, kGreen{30, 200, 60, 255}, kBlue{40, 60, 230, 255},
    kYellow{240, 220, 30, 255};
const char* const kPictures[3] = {"Image_Save_Hand_", "Image_PhotoSave_Hand", "Image_PhotoSave_Sticker"};

class LegCopy : public footspa_test::LegHarness {
  protected:
    void SetUp() override {
        LegHarness::SetUp();
        deleteFilesForReal();
    }
    void TearDown() override {
        vx::TextureCache::getInstance()->resetPlaceholderTable();
        LegHarness::TearDown();
    }
    std::string recordPath(int t) const {
        return writablePath() + "NailPaintData" + std::to_string(t) + ".plist";
    }
    std::string bytes(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // A record as the painting scene writes it, with one sticker entry.
    void writeRecord(int t, const std::string& picture) const {
        vx::ValueMap entry;
        const char* values[11] = {"",  "5000", "383.000000", "630.000000", "0", "0.250000",
                                  "4", "0",    "0",          "0",          "0"};
        for (int k = 1; k <= 11; ++k) entry["key" + std::to_string(k)] = k == 1 ? picture : values[k - 1];
        vx::ValueMap record;
        record["image5000"] = entry;
        ASSERT_TRUE(vx::writeValueMapToFile(record, recordPath(t)));
    }
    // Toe t painted on its leg as the painting scene hands it back.
    void paintOnLeg(PlayArea* s, int t, const Color4B& nail, const Color4B& sticker, int fingerPrint) {
        showSide(s, t > 5 ? kRight : kLeft);
        writePaintedToe(t, nail, sticker);
        writeRecord(t, "clip_art_" + std::to_string(t) + ".png");
        vx::UserDefault::getInstance()->setIntegerForKey(("nailPaint" + std::to_string(t)).c_str(),
                                                         fingerPrint);
        handBack(t);
        ASSERT_NE(s->paintedToeNails[t - 1], nullptr);
    }
};

TEST_F(LegCopy, TheReceivingToeEndsAsTheSourceToeWhetherEitherWasPainted) {
    // Nail shape 3 is smaller than the others: the copied cut shows the source leg's shape.
    vx::TextureCache::getInstance()->setPlaceholderTable(
        vx::FileUtils::getInstance()->getStringFromFile("placeholder-sizes.tsv") +
        "S_shpes_3.png\t100\t140\tdisc\n");
    vx::TextureCache::getInstance()->removeAllTextures();
    struct Case {
        bool source, target;
    } cases[] = {{true, false}, {true, true}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << c.source << ", target " << c.target);
        PlayArea* s = enterLegsReady();
        ASSERT_NE(s, nullptr);
        s->Nail_scroll_action(item(s, kNailStrip, 2));  // the left leg in shape 3
        if (c.target) paintOnLeg(s, 7, kBlue, kYellow, 30007);
        if (c.source) paintOnLeg(s, 2, kRed, kGreen, 30002);
        showSide(s, kLeft);
        s->toeNails[kRight][1]->setRotation(12);
        const std::string sourceRecord = vx::valueMapToString(vx::valueMapFromFile(recordPath(2)));

        s->ApplyLeftToRight();

        // Files and records.
        for (const char* prefix : kPictures) {
            EXPECT_EQ(has(prefix, 7), c.source) << prefix;
            if (c.source) {
                EXPECT_EQ(bytes(toeFile(prefix, 7)), bytes(toeFile(prefix, 2))) << prefix;
            }
            EXPECT_EQ(has(prefix, 2), c.source) << "the source keeps its own";
        }
        EXPECT_EQ(vx::valueMapToString(vx::valueMapFromFile(recordPath(7))), sourceRecord);
        EXPECT_EQ(storedInt("nailPaint7"), c.source ? 30002 : 0);
        for (int t : {6, 8, 9, 10}) EXPECT_EQ(storedInt("nailPaint" + std::to_string(t)), 0) << t;

        // Sprites.
        vx::Sprite* painted = s->paintedToeNails[6].get();
        vx::Sprite* sticker = s->paintedToeStickers[6].get();
        ASSERT_EQ(painted != nullptr, c.source);
        ASSERT_EQ(sticker != nullptr, c.source);
        for (int t : {6, 8, 9, 10}) EXPECT_EQ(s->paintedToeNails[t - 1], nullptr) << t;
        if (!c.source) continue;
        vx::Sprite* nail = s->toeNails[kRight][1].get();
        EXPECT_EQ(painted->getParent(), s->rightLegLayer.get());
        EXPECT_EQ(painted->getLocalZOrder(), 1);
        EXPECT_EQ(painted->getPosition(), nail->getPosition());
        EXPECT_FLOAT_EQ(painted->getScaleX(), nail->getScaleX());
        EXPECT_FLOAT_EQ(painted->getRotation(), 12);
        EXPECT_EQ(painted->getContentSize(), vx::Size(100, 140)) << "the source leg's shape";
        EXPECT_TRUE(colorNear(at(shown(painted), 50, 70), kRed, 0));
        EXPECT_EQ(sticker->getParent(), s->rightLegLayer.get());
        EXPECT_EQ(sticker->getLocalZOrder(), 10);
        EXPECT_EQ(sticker->getPosition(), nail->getPosition() + Vec2(8, -25));
        EXPECT_FLOAT_EQ(sticker->getScaleY(), nail->getScaleY());
        EXPECT_FLOAT_EQ(sticker->getRotation(), 12) << "a copy's sticker also turns with the nail";
        EXPECT_TRUE(colorNear(at(shown(sticker), 383, 630), kGreen, 0))
            << "the new stickers, not the cached old";
        EXPECT_EQ(s->paintedPicture, nullptr);
    }
}

TEST_F(LegCopy, TheRightLegCopiesOntoTheLeftWithItsOwnOffsets) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    paintOnLeg(s, 10, kBlue, kYellow, 30010);
    s->ApplyRightToLeft();
    vx::Sprite* sticker = s->paintedToeStickers[4].get();
    ASSERT_NE(sticker, nullptr);
    ASSERT_NE(s->paintedToeNails[4], nullptr);
    EXPECT_EQ(sticker->getParent(), s->leftLegLayer.get());
    EXPECT_EQ(sticker->getPosition(), s->toeNails[kLeft][4]->getPosition() + Vec2(-15, -28));
    EXPECT_EQ(storedInt("nailPaint5"), 30010);
    EXPECT_EQ(bytes(toeFile("Image_PhotoSave_Hand", 5)), bytes(toeFile("Image_PhotoSave_Hand", 10)));
}

TEST_F(LegCopy, TheRecordGoesOverWhole) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    vx::ValueMap entry, record;
    for (int k = 1; k <= 11; ++k) entry["key" + std::to_string(k)] = "value " + std::to_string(k);
    record["image5001"] = entry;
    record["image10000"] = entry;
    record["count"] = 3;
    record["ratio"] = 0.125;
    record["locked"] = true;
    record["list"] =
        vx::ValueVector{vx::Value("a"), vx::Value(2), vx::Value(vx::ValueMap{{"x", vx::Value(1.5)}})};
    ASSERT_TRUE(vx::writeValueMapToFile(record, recordPath(4)));
    s->ApplyLeftToRight();
    EXPECT_EQ(bytes(recordPath(9)), bytes(recordPath(4)));
    EXPECT_EQ(vx::valueMapToString(vx::valueMapFromFile(recordPath(9))), vx::valueMapToString(record));
}

TEST_F(LegCopy, APaintingTheCopyRemovedComesBackNeitherByACopyBackNorInThePaintingScene) {
    PlayArea* s = enterLegsReady();
    ASSERT_NE(s, nullptr);
    paintOnLeg(s, 8, kBlue, kYellow, 30008);
    showSide(s, kLeft);
    s->ApplyLeftToRight();  // toe 3 bare: toe 8 wiped
    for (const char* prefix : kPictures) EXPECT_FALSE(has(prefix, 8)) << prefix;
    EXPECT_EQ(s->paintedToeNails[7], nullptr);
    EXPECT_EQ(s->paintedToeStickers[7], nullptr);

    showSide(s, kRight);
    s->ApplyRightToLeft();
    for (const char* prefix : kPictures) EXPECT_FALSE(has(prefix, 3)) << prefix;
    EXPECT_EQ(s->paintedToeNails[2], nullptr);
    EXPECT_EQ(storedInt("nailPaint3"), 0);

    ASSERT_TRUE(footspa::paintToe(8));
    step();
    PlayArea1* toe = runningLayer<PlayArea1>();
    ASSERT_NE(toe, nullptr);
    EXPECT_EQ(toe->savedPainting, nullptr) << "no old painting under the new one";
    EXPECT_FALSE(toe->fingerPrintOverlay->isVisible());
    EXPECT_EQ(toe->getChildByTag(5000), nullptr) << "no old sticker";
}

}  // namespace
