/*
 * Checks the key-value store behind UserDefault: defaults, conversions between types, exact
 * persistence, recovery from damaged files and use from two threads. A restart is simulated by
 * setting the writable path and calling reopen, after which the store holds only what that
 * folder's file contains. The usual path through a test is therefore set, flush, restart, get;
 * without the flush the restart drops the change. The store and FileUtils are shared instances, so
 * the fixture starts each test in a fresh folder and detaches both at the end.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "tests/platform/TempFolder.h"

using namespace vx;
using vx::testing::TempFolder;

namespace {

class UserDefaultTest : public ::testing::Test {
  protected:
    void SetUp() override { restartIn(folder); }
    // The path is cleared first and the store reopened second, so the store lets go of the folder
    // before the folder member is destroyed.
    void TearDown() override {
        FileUtils::getInstance()->setWritablePath("");
        UserDefault::reopen();
    }
    // The order matters: reopen loads from the writable path in force at that moment.
    void restartIn(const TempFolder& f) {
        FileUtils::getInstance()->setWritablePath(f.path());
        UserDefault::reopen();
    }
    void restart() { restartIn(folder); }

    TempFolder folder;
    // Fetched once, before SetUp sets a path, and used across every reopen. The tests therefore
    // rely on reopen reloading the same object and not replacing it.
    UserDefault* store = UserDefault::getInstance();
};

// The first group uses the built-in defaults, the second passes its own. The last check shows that
// asking with a default does not create the key.
TEST_F(UserDefaultTest, AbsentKeysGiveTheDefaults) {
    EXPECT_FALSE(store->getBoolForKey("IsLocalAppLanguage"));
    EXPECT_EQ(store->getIntegerForKey("SpineResetData"), 0);
    EXPECT_EQ(store->getFloatForKey("Scale_Ratio"), 0.0f);
    EXPECT_EQ(store->getDoubleForKey("x"), 0.0);
    EXPECT_EQ(store->getStringForKey("x"), "");

    EXPECT_TRUE(store->getBoolForKey("IsLocalAppLanguage", true));
    EXPECT_EQ(store->getIntegerForKey("SpineResetData", 7), 7);
    EXPECT_EQ(store->getFloatForKey("Scale_Ratio", 1.5f), 1.5f);
    EXPECT_EQ(store->getDoubleForKey("x", 2.5), 2.5);
    EXPECT_EQ(store->getStringForKey("x", "fallback"), "fallback");
    EXPECT_FALSE(store->hasKey("x"));
}

// Floats must read back bit for bit, after a restart too.
bool sameBits(float a, float b) {
    // Comparing with == would accept 0.0 for -0.0, which is one of the values tested; comparing
    // the bits does not.
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

TEST_F(UserDefaultTest, ValuesSurviveAFlushedRestartExactly) {
    // Includes negative zero, a subnormal, the largest float and infinity, which are easily lost
    // when a float is turned into text and back.
    const float floats[] = {0.91f,
                            1.0f,
                            -0.0f,
                            1e-45f,
                            std::numeric_limits<float>::max(),
                            0.1f,
                            3.4028e38f,
                            std::numeric_limits<float>::infinity()};
    const double doubles[] = {0.1, 0.91, -1e-308, 1e300, 4.9e-324};
    const int ints[] = {0, 1000, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    // Blanks at the ends, a carriage return and a literal "&amp;" must all come back unchanged.
    // XML 1.0 cannot hold the control characters 01 and 1f even as character references, so the
    // last string needs some other encoding in the file.
    const std::string strings[] = {"",
                                   "plain",
                                   "  leading and trailing  ",
                                   " ",
                                   "line\nbreak\r\nand\ttab",
                                   "<&>\"' ]]> &amp;",
                                   "Français Ελληνικά 中文 العربية 🎀",
                                   "control\x01\x1f"};
    for (std::size_t i = 0; i < std::size(floats); ++i)
        store->setFloatForKey("Float" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(doubles); ++i)
        store->setDoubleForKey("Double" + std::to_string(i), doubles[i]);
    // The keys run from "1000" to "1004". They begin with a digit, so they could not serve as XML
    // element names.
    for (std::size_t i = 0; i < std::size(ints); ++i)
        store->setIntegerForKey(std::to_string(1000 + i), ints[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i)
        store->setStringForKey("Red" + std::to_string(i), strings[i]);
    store->setBoolForKey("Ad_Gravity_Bottom", false);
    store->setBoolForKey("isAdLoaded", true);
    // A raw line break in an XML attribute is read as a space, so this key is found again only if
    // the break is escaped when written.
    const std::string oddKey = "key with \"quotes\" & <tags>\n and dots.under_scores";
    store->setIntegerForKey(oddKey, 5);

    ASSERT_TRUE(store->flush());
    restart();

    for (std::size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(sameBits(store->getFloatForKey("Float" + std::to_string(i)), floats[i]));
    }
    for (std::size_t i = 0; i < std::size(doubles); ++i)
        EXPECT_EQ(store->getDoubleForKey("Double" + std::to_string(i)), doubles[i]) << i;
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store->getIntegerForKey(std::to_string(1000 + i)), ints[i]) << i;
    for (std::size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(store->getStringForKey("Red" + std::to_string(i)), strings[i]) << i;
    EXPECT_TRUE(store->hasKey("Ad_Gravity_Bottom"));
    // Passing true as the default shows that the stored false wins, and is not confused with a
    // missing key.
    EXPECT_FALSE(store->getBoolForKey("Ad_Gravity_Bottom", true));
    EXPECT_TRUE(store->getBoolForKey("isAdLoaded"));
    EXPECT_EQ(store->getIntegerForKey(oddKey), 5);
}

// The value 3 is flushed and 4 is not, so the restart must bring back 3 and forget the key that
// was added later. Deleting follows the same rule and needs its own flush to last.
TEST_F(UserDefaultTest, WritesAreVisibleAtOnceAndPersistOnlyWhenFlushed) {
    store->setIntegerForKey("GestureTag", 3);
    EXPECT_EQ(store->getIntegerForKey("GestureTag"), 3);
    ASSERT_TRUE(store->flush());
    store->setIntegerForKey("GestureTag", 4);
    store->setStringForKey("unflushed", "lost");
    EXPECT_EQ(store->getIntegerForKey("GestureTag"), 4);
    restart();
    EXPECT_EQ(store->getIntegerForKey("GestureTag"), 3);
    EXPECT_FALSE(store->hasKey("unflushed"));

    store->deleteValueForKey("GestureTag");
    ASSERT_TRUE(store->flush());
    restart();
    EXPECT_FALSE(store->hasKey("GestureTag"));
}

// The second flush has to replace an existing file. The folder must then hold the store's file
// alone, with no temporary file left beside it.
TEST_F(UserDefaultTest, FlushReplacesTheFileAtomically) {
    store->setFloatForKey("Scale_Ratio", 0.91f);
    ASSERT_TRUE(store->flush());
    store->setFloatForKey("Scale_Ratio", 1.0f);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(store->getFilePath(), folder / UserDefault::kFileName);
    EXPECT_EQ(folder.names(), std::set<std::string>{UserDefault::kFileName});
}

// Without a folder the store still works in memory; only flush reports failure, through its return
// value.
TEST_F(UserDefaultTest, AStoreWithoutAWritableFolderCannotFlush) {
    FileUtils::getInstance()->setWritablePath("");
    LogCapture log;
    UserDefault::reopen();
    store->setIntegerForKey("b", 1);
    EXPECT_EQ(store->getIntegerForKey("b"), 1);
    EXPECT_FALSE(store->flush());
}

TEST_F(UserDefaultTest, ReopeningInAnotherFolderStartsFromThatFolder) {
    store->setStringForKey("where", "first");
    ASSERT_TRUE(store->flush());
    TempFolder other;
    restartIn(other);
    EXPECT_FALSE(store->hasKey("where"));
    // Goes back to the first folder, which shows that its file was left alone. It also takes the
    // store out of the other folder before that one is destroyed at the end of the test.
    restart();
    EXPECT_EQ(store->getStringForKey("where"), "first");
}

// A file with any error is refused as a whole: no key may survive, even one that stood before the
// error. The truncated case is cut from a file the store has just written, so it follows the real
// format. In the range case, 99999999999 is above the int limit of 2147483647.
TEST_F(UserDefaultTest, UnreadableFilesAreMovedAsideAndReadAsEmpty) {
    store->setIntegerForKey("b", 2);
    store->setStringForKey("name", "value");
    ASSERT_TRUE(store->flush());
    const std::string valid = folder.read(UserDefault::kFileName);
    const std::string cases[] = {
        valid.substr(0, valid.size() / 2),                                         // truncated
        "\x89PNG\r\n\x1a\n garbage",                                               // not XML
        "<?xml version=\"1.0\"?><other><int key=\"b\">2</int></other>",            // wrong root
        "<settings><int key=\"b\">two</int></settings>",                           // bad number
        "<settings><int key=\"b\">99999999999</int></settings>",                   // out of range
        "<settings><bool key=\"b\">yes</bool></settings>",                         // bad flag
        "<settings><int>2</int></settings>",                                       // no key
        "<settings><colour key=\"b\">red</colour></settings>",                     // unknown type
        "<settings><string key=\"b\"><int key=\"c\">1</int></string></settings>",  // nested
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        folder.put(UserDefault::kFileName, bytes);
        // A neighbouring file, there to show that setting the store's file aside touches nothing
        // else.
        folder.put("NailPaintData1.plist", "untouched");
        LogCapture log;
        restart();
        EXPECT_TRUE(log.contains("UserDefault.xml"));
        EXPECT_FALSE(store->hasKey("b"));
        EXPECT_FALSE(store->hasKey("name"));
        EXPECT_EQ(folder.read(std::string(UserDefault::kFileName) + ".bad"), bytes);
        EXPECT_FALSE(folder.has(UserDefault::kFileName));
        EXPECT_EQ(folder.read("NailPaintData1.plist"), "untouched");

        // The store goes on working and writes a good file again.
        store->setIntegerForKey("b", 3);
        ASSERT_TRUE(store->flush());
        restart();
        EXPECT_EQ(store->getIntegerForKey("b"), 3);
    }
}

// A file of zero bytes counts as a store without keys, not as a damaged one, so no .bad copy may
// appear.
TEST_F(UserDefaultTest, AnEmptyFileIsAnEmptyStore) {
    folder.put(UserDefault::kFileName, "");
    restart();
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_FALSE(folder.has(std::string(UserDefault::kFileName) + ".bad"));
}

// Conversions lose as little as they can: 2.75 is cut to 2, and 1e300 stops at the largest int but
// becomes infinity as a float. Text is parsed, so "12" gives 12, while "abc" gives the caller's
// default of -1.
TEST_F(UserDefaultTest, ReadingAsAnotherTypeConverts) {
    store->setIntegerForKey("int", 41);
    store->setFloatForKey("float", 2.75f);
    store->setDoubleForKey("huge", 1e300);
    store->setStringForKey("numeric", "12");
    store->setStringForKey("text", "abc");
    store->setBoolForKey("flag", true);

    EXPECT_EQ(store->getFloatForKey("int"), 41.0f);
    EXPECT_EQ(store->getStringForKey("int"), "41");
    EXPECT_TRUE(store->getBoolForKey("int"));
    EXPECT_EQ(store->getIntegerForKey("float"), 2);
    EXPECT_EQ(store->getDoubleForKey("float"), 2.75);
    EXPECT_EQ(store->getIntegerForKey("huge"), std::numeric_limits<int>::max());
    EXPECT_TRUE(std::isinf(store->getFloatForKey("huge")));
    EXPECT_EQ(store->getIntegerForKey("numeric"), 12);
    EXPECT_EQ(store->getIntegerForKey("text", -1), -1);
    EXPECT_TRUE(store->getBoolForKey("text", true));
    EXPECT_EQ(store->getIntegerForKey("flag"), 1);
}

TEST_F(UserDefaultTest, AnotherThreadCanWriteWhileTheMainThreadReadsAndFlushes) {
    constexpr int kCount = 500;
    std::thread host([this] {
        for (int i = 0; i < kCount; ++i) store->setIntegerForKey("Red" + std::to_string(i), i);
        // Set after all the integers, so the main thread's loop goes on reading and flushing for
        // as long as they are being written.
        store->setBoolForKey("BackToPicView", true);
    });
    while (!store->getBoolForKey("BackToPicView")) {
        store->getIntegerForKey("Red0");
        store->flush();
    }
    // A flush inside the loop may have caught only some of the keys. Joining first means the flush
    // below sees all 500.
    host.join();
    ASSERT_TRUE(store->flush());
    restart();
    // The default of -1 matches no expected value; with the built-in default of 0, a missing Red0
    // would pass unnoticed.
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(store->getIntegerForKey("Red" + std::to_string(i), -1), i);
}

}  // namespace
