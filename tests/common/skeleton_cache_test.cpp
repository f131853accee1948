// The skeleton-data cache: one load per atlas and process, later skeletons
// built from the kept data, the stored bookkeeping across a restart, and the
// edges of its slot table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/ServiceGlobals.h"
#include "common/SkeletonDataCache.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "skeleton/SkeletonNode.h"
#include "tests/support/Harness.h"

using namespace vx;
using vx::skel::SkeletonNode;
namespace fs = std::filesystem;

namespace {

// One figure serves as every skeleton. It is copied under different names, so tests tell atlases
// apart by name and never by content.
const std::string kFixtures = VX_TEST_FIXTURES "/skeleton/";

// The instance is asked for at each call, so no test holds a pointer to it across
// UserDefault::reopen().
UserDefault* store() {
    return UserDefault::getInstance();
}

// Tests never call the cache to get a skeleton. Once installed it works behind
// SkeletonNode::create(), and they compare the node's data with the slot table mydata and with the
// keys in the settings store. The table lives as long as the process and the keys outlive it, so
// the two have to be cleared separately.
class SkeletonCacheTest : public test::Harness {
  protected:
    void SetUp() override {
        Harness::SetUp();
        // Packaged skeleton pairs under the game's names, in an asset root of
        // their own so a test can take them away again.
        assets = writablePath() + "assets/";
        fs::create_directories(assets);
        for (const char* name : {"Hair_", "Prince"}) package(name);
        FileUtils::getInstance()->addSearchPath(assets, true);
        // The data and the stored bookkeeping are both cleared before the cache is installed, so
        // the first load of each test gets slot 1.
        SkeletonDataCache::forgetProcessData();
        SkeletonDataCache::resetAtStartUp();
        SkeletonDataCache::install();
    }
    void TearDown() override {
        // The cache is taken out before its data is dropped, and both happen while the harness is
        // still up.
        SkeletonDataCache::uninstall();
        SkeletonDataCache::forgetProcessData();
        Harness::TearDown();
    }
    // An existing copy is overwritten, so a name can be packaged more than once.
    void package(const std::string& name) {
        fs::copy_file(kFixtures + "figure.json", assets + name + ".json",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(kFixtures + "figure.atlas", assets + name + ".atlas",
                      fs::copy_options::overwrite_existing);
    }
    void unpackage(const std::string& name) {
        fs::remove(assets + name + ".json");
        fs::remove(assets + name + ".atlas");
    }
    // A fresh process on the same settings store: the data is gone, start-up resets.
    void restart() {
        SkeletonDataCache::forgetProcessData();
        UserDefault::reopen();
        SkeletonDataCache::resetAtStartUp();
    }
    bool flagged(const std::string& atlas) { return store()->getBoolForKey("SpineDataFlag_" + atlas); }

    std::string assets;
};

}  // namespace

TEST_F(SkeletonCacheTest, FirstSkeletonOfAnAtlasIsLoadedAndRecorded) {
    LogCapture captured;
    SkeletonNode* node = SkeletonNode::create("Hair_.json", "Hair_.atlas", 0.72f);
    ASSERT_TRUE(node);
    EXPECT_TRUE(flagged("Hair_.atlas"));
    // Slots are counted from 1. "SpineIndex" is the next free slot, so it reads 2 after the first
    // load.
    EXPECT_EQ(store()->getIntegerForKey("SpineDataIndexNumber_Hair_.atlas"), 1);
    EXPECT_EQ(store()->getIntegerForKey("SpineIndex"), 2);
    // Loaded names are listed under number keys from 1000 up, and "SpineResetData" is the next
    // free one. Together they tell the reset at start-up which flags to clear.
    EXPECT_EQ(store()->getStringForKey("1000"), "Hair_.atlas");
    EXPECT_EQ(store()->getIntegerForKey("SpineResetData"), 1001);
    EXPECT_EQ(mydata[1], node->getSkeletonData());
    EXPECT_TRUE(captured.contains("1 Created From File index"));

    // Reading the keys back from a reopened store shows that they had left memory without any
    // flush by the test.
    UserDefault::reopen();  // every write was flushed
    EXPECT_EQ(store()->getIntegerForKey("SpineResetData"), 1001);
    EXPECT_TRUE(flagged("Hair_.atlas"));
}

TEST_F(SkeletonCacheTest, LaterSkeletonsShareTheKeptDataAcrossScenesWithoutReadingFiles) {
    Scene* first = Scene::create();
    SkeletonNode* salon = SkeletonNode::create("Hair_.json", "Hair_.atlas", 0.8f);
    ASSERT_TRUE(salon);
    skel::SkeletonData* data = salon->getSkeletonData();
    first->addChild(salon);
    // The first skeleton is animated and run for some frames, so the data is shared only after
    // real use.
    salon->setAnimation(0, "walk", true);
    runScene(first);
    step(10);

    unpackage("Hair_");  // a hit must not need the files
    LogCapture captured;
    Scene* second = Scene::create();
    // Another JSON name and scale: the atlas decides.
    SkeletonNode* dressUp = SkeletonNode::create("Other.json", "Hair_.atlas", 1.0f);
    ASSERT_TRUE(dressUp);
    // The same pointer means that nothing was read or copied for the second node.
    EXPECT_EQ(dressUp->getSkeletonData(), data);
    EXPECT_TRUE(captured.contains("Hair_.atlas Created From Cache Animations "));
    EXPECT_EQ(store()->getIntegerForKey("SpineIndex"), 2) << "no new slot";
    second->addChild(dressUp);
    director()->replaceScene(second);
    step(2);

    // The animation is set after the scene change. It needs the shared data to be intact although
    // the node that first loaded it has gone with its scene.
    dressUp->setAnimation(0, "walk", true);
    step(30);  // the first scene and its skeleton are gone; the data stays
    EXPECT_EQ(mydata[1], data);
    ASSERT_TRUE(dressUp->getCurrent(0));
    EXPECT_EQ(dressUp->getCurrent(0)->getAnimationName(), "walk");
    EXPECT_EQ(dressUp->findSlot("body")->getColor().a, 1);
}

TEST_F(SkeletonCacheTest, SlotsAreHandedOutInOrderOfFirstLoad) {
    SkeletonNode* prince = SkeletonNode::create("Prince.json", "Prince.atlas", 0.8f);
    SkeletonNode* hair = SkeletonNode::create("Hair_.json", "Hair_.atlas", 1);
    ASSERT_TRUE(prince && hair);
    EXPECT_NE(prince->getSkeletonData(), hair->getSkeletonData());
    // Prince is made first and so gets slot 1; the names themselves play no part in the order.
    EXPECT_EQ(store()->getIntegerForKey("SpineDataIndexNumber_Prince.atlas"), 1);
    EXPECT_EQ(store()->getIntegerForKey("SpineDataIndexNumber_Hair_.atlas"), 2);
    EXPECT_EQ(store()->getStringForKey("1001"), "Hair_.atlas");
    EXPECT_EQ(store()->getIntegerForKey("SpineResetData"), 1002);
}

TEST_F(SkeletonCacheTest, ARestartMakesEveryAtlasAMissAgain) {
    ASSERT_TRUE(SkeletonNode::create("Hair_.json", "Hair_.atlas", 1));
    ASSERT_TRUE(SkeletonNode::create("Prince.json", "Prince.atlas", 1));
    // The flag is written by hand, without a name in the list from 1000 up. The reset goes by that
    // list and so cannot find it.
    store()->setBoolForKey("SpineDataFlag_Untouched.atlas", true);
    // The flush carries the hand-made flag over the reopen in restart().
    store()->flush();

    restart();
    EXPECT_FALSE(flagged("Hair_.atlas"));
    EXPECT_FALSE(flagged("Prince.atlas"));
    EXPECT_TRUE(flagged("Untouched.atlas")) << "only the names of the last run are cleared";
    EXPECT_EQ(store()->getIntegerForKey("SpineIndex"), 1);
    EXPECT_EQ(store()->getIntegerForKey("SpineResetData"), 1000);
    // The old slot number does no harm while the flag is false, since an atlas without its flag is
    // loaded anew. That load then writes the right number, here 1 in place of 2.
    EXPECT_EQ(store()->getIntegerForKey("SpineDataIndexNumber_Prince.atlas"), 2) << "left as it was";

    LogCapture captured;
    SkeletonNode* prince = SkeletonNode::create("Prince.json", "Prince.atlas", 1);
    ASSERT_TRUE(prince);
    EXPECT_TRUE(captured.contains("1 Created From File index"));
    EXPECT_FALSE(captured.contains("Created From Cache"));
    EXPECT_EQ(store()->getIntegerForKey("SpineDataIndexNumber_Prince.atlas"), 1);
    // The name list also starts again at 1000, so Prince takes the key that Hair_ had in the run
    // before.
    EXPECT_EQ(store()->getStringForKey("1000"), "Prince.atlas");
    EXPECT_EQ(mydata[1], prince->getSkeletonData());
}

TEST_F(SkeletonCacheTest, SlotsOutsideTheTableNeverWriteIntoIt) {
    struct Case {
        const char* name;
        int nextSlot;      // "SpineIndex" at the load
        int storedSlot;    // a flagged atlas's recorded slot, or 0 for an absent atlas
        bool cachedAfter;  // the load is kept
    };
    // The table has slots 0 to 199, of which 0 is not handed out. With no usable next slot the
    // skeleton is made but not kept. A flagged atlas whose recorded slot is out of range or empty
    // counts as a miss and is loaded into the next slot.
    const Case cases[] = {
        {"next slot past the table", 200, 0, false},
        {"next slot far past the table", 100000, 0, false},
        {"next slot never set", 0, 0, false},
        {"the last slot of the table", 199, 0, true},
        {"a recorded slot past the table", 1, 5000, true},
        {"a recorded slot below the table", 1, -3, true},
        {"a recorded slot holding nothing", 1, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The restart clears what the last row left in the table and the keys; the row then sets
        // its own values on top.
        restart();
        store()->setIntegerForKey("SpineIndex", c.nextSlot);
        if (c.storedSlot) {
            store()->setBoolForKey("SpineDataFlag_Hair_.atlas", true);
            store()->setIntegerForKey("SpineDataIndexNumber_Hair_.atlas", c.storedSlot);
        }
        SkeletonNode* node = SkeletonNode::create("Hair_.json", "Hair_.atlas", 1);
        ASSERT_TRUE(node) << "the skeleton is made either way";
        // The slot is read back after the load, because a bad record must have been replaced:
        // 5000, -3 and 7 all become 1.
        const int slot = store()->getIntegerForKey("SpineDataIndexNumber_Hair_.atlas");
        if (c.cachedAfter) {
            ASSERT_TRUE(slot >= 1 && slot < kSkeletonDataSlots);
            EXPECT_EQ(mydata[slot], node->getSkeletonData());
            // Keeping the load moves the next slot on by one. For the last slot that gives 200,
            // which is the state of the first row, so later atlases are not kept.
            EXPECT_EQ(store()->getIntegerForKey("SpineIndex"), c.nextSlot + 1);
        } else {
            EXPECT_FALSE(flagged("Hair_.atlas"));
            EXPECT_EQ(store()->getIntegerForKey("SpineIndex"), c.nextSlot);
            EXPECT_EQ(store()->getIntegerForKey("SpineResetData"), 1000);
            // The whole table is searched, as a write at a wrong index could land in any slot.
            for (skel::SkeletonData* d : mydata) EXPECT_EQ(d, nullptr);
            SkeletonNode* again = SkeletonNode::create("Hair_.json", "Hair_.atlas", 1);
            ASSERT_TRUE(again);
            EXPECT_NE(again->getSkeletonData(), node->getSkeletonData()) << "read again, not kept";
        }
        step();
    }
}

TEST_F(SkeletonCacheTest, UnreadableFilesRecordNothingAndAreTriedAgain) {
    // A name no asset folder holds, so nothing stands in once it is taken away.
    const std::string name = "Figure_not_shipped";
    // A failed load gives null and must not use up a slot or a name key, or the counters would
    // drift from what the table holds.
    EXPECT_EQ(SkeletonNode::create(name + ".json", name + ".atlas", 1), nullptr);
    EXPECT_FALSE(flagged(name + ".atlas"));
    EXPECT_EQ(store()->getIntegerForKey("SpineIndex"), 1);
    EXPECT_EQ(store()->getIntegerForKey("SpineResetData"), 1000);

    package(name);
    // The same names are asked for again now that the files exist. The failure must not have been
    // remembered, and the atlas still gets slot 1.
    SkeletonNode* figure = SkeletonNode::create(name + ".json", name + ".atlas", 1);
    ASSERT_TRUE(figure);
    EXPECT_EQ(store()->getIntegerForKey("SpineDataIndexNumber_" + name + ".atlas"), 1);
}
