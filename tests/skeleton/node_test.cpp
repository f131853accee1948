// The skeleton node in a running scene: updates, pausing, boxes and drawing
// through the real GL path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonNode.h"
#include "tests/support/GLHarness.h"

using namespace vx;
using namespace vx::skel;

namespace {

// VX_TEST_FIXTURES has to expand to a string literal, because it is joined to the suffix by
// literal concatenation before the std::string is built.
const std::string kFixtures = VX_TEST_FIXTURES "/skeleton/";
// The three channels differ, so a swapped channel shows up in a probe. Half of it over black is
// (100, 50, 25), the value several checks below expect.
const Color4B kPage(200, 100, 50, 255);

// The fixture's regions, all on one page of `pageName`.
std::string atlasText(const std::string& pageName) {
    std::string text;
    FileUtils::getInstance()->readFile(kFixtures + "figure.atlas", text);
    // 10 is the length of "figure.png". If the text lacks that name, find returns npos and replace
    // throws std::out_of_range, so a failed read or a renamed page stops the test here.
    return text.replace(text.find("figure.png"), 10, pageName);
}

class SkeletonNodeTest : public test::GLHarness {
  protected:
    void TearDown() override {
        // The loader is static, and one test installs a lambda that captures its locals by
        // reference. It must be cleared before another test creates a node from files.
        SkeletonNode::setDataLoader(nullptr);
        GLHarness::TearDown();
    }
    // Fixture data on a page of one solid colour, saved in the writable folder.
    SkeletonData* solidData() {
        std::vector<uint8_t> px;
        // With one colour over the whole page, a probed pixel depends on the slot and node colours
        // and not on which region was sampled.
        for (int i = 0; i < 64 * 64; ++i) px.insert(px.end(), {kPage.r, kPage.g, kPage.b, kPage.a});
        // ASSERT_TRUE cannot be used here, since a fatal assertion returns without a value and
        // this function must return a pointer.
        EXPECT_TRUE(savePNG(writablePath() + "page.png", px.data(), 64, 64, {}));
        Atlas* atlas = Atlas::createFromText(atlasText("page.png"), writablePath());
        std::string json;
        FileUtils::getInstance()->readFile(kFixtures + "figure.json", json);
        return SkeletonData::createFromJson(json, AtlasAttachmentLoader::create(atlas));
    }
    SkeletonNode* figure() {
        return SkeletonNode::create(kFixtures + "figure.json", kFixtures + "figure.atlas");
    }
};

}  // namespace

TEST_F(SkeletonNodeTest, CreationFromFilesOrSharedData) {
    SkeletonNode* a = figure();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getSkeletonData()->getAnimations().size(), 3u);
    SkeletonNode* b = SkeletonNode::createWithData(a->getSkeletonData());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getSkeletonData(), a->getSkeletonData());
    EXPECT_NE(b->getSkeleton(), a->getSkeleton());  // each its own pose
    // The two nodes share one SkeletonData, so a slot change that leaked into the shared data
    // would show up on the first node.
    b->findSlot("head")->setAlpha(0);
    EXPECT_EQ(a->findSlot("head")->getColor().a, 1);

    LogCapture log;
    EXPECT_EQ(SkeletonNode::create(kFixtures + "figure.json", kFixtures + "nowhere.atlas"), nullptr);
    EXPECT_EQ(SkeletonNode::create(kFixtures + "nowhere.json", kFixtures + "figure.atlas"), nullptr);
    EXPECT_EQ(SkeletonNode::createWithData(nullptr), nullptr);
    EXPECT_TRUE(log.contains("nowhere.atlas"));
    EXPECT_TRUE(log.contains("nowhere.json"));
}

TEST_F(SkeletonNodeTest, DataLoaderSuppliesDataForFileCreation) {
    // Taken before the loader is installed, so this data comes from the fixture files. A later
    // create() asks the loader instead.
    SkeletonData* kept = figure()->getSkeletonData();
    std::vector<std::string> asked;
    SkeletonNode::setDataLoader([&](const std::string& json, const std::string& atlas, float scale) {
        asked.push_back(json + "|" + atlas + "|" + std::to_string(scale));
        return kept;
    });
    SkeletonNode* node = SkeletonNode::create("Hair_.json", "Hair_.atlas", 1);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getSkeletonData(), kept);
    // A single entry shows that the loader was asked once, with both paths passed on unchanged.
    // std::to_string prints the scale 1 with six decimals.
    EXPECT_EQ(asked, (std::vector<std::string>{"Hair_.json|Hair_.atlas|1.000000"}));
}

TEST_F(SkeletonNodeTest, AnimationAdvancesWithTheNodeAndPausesWithIt) {
    Scene* scene = runScene(Scene::create());
    SkeletonNode* node = figure();
    scene->addChild(node);
    TrackEntry* walk = node->setAnimation(0, "walk", true);
    ASSERT_TRUE(walk);
    // Thirty steps come to 0.5 s, so one step is a sixtieth of a second. Halfway through "walk"
    // the body has turned 30 degrees from its set-up 90, hence 120 below.
    step(30);
    EXPECT_NEAR(walk->getTrackTime(), 0.5f, 1e-4);
    EXPECT_NEAR(node->findBone("body")->getRotation(), 120, 0.05);
    node->pause();
    step(30);
    EXPECT_NEAR(walk->getTrackTime(), 0.5f, 1e-4);
    node->resume();
    // Fifteen steps add 0.25 s to the 0.5 s kept through the pause. Time that passed while paused
    // is not caught up.
    step(15);
    EXPECT_NEAR(walk->getTrackTime(), 0.75f, 1e-4);

    // A node off the scene does not advance.
    RefPtr<SkeletonNode> idle = figure();
    // No scene holds this node, so the RefPtrs keep it and its entry alive while frames are
    // stepped.
    RefPtr<TrackEntry> entry = idle->setAnimation(1, "walk", true);
    step(10);
    EXPECT_EQ(entry->getTrackTime(), 0);
}

TEST_F(SkeletonNodeTest, ListenerMayRemoveTheNode) {
    Scene* scene = runScene(Scene::create());
    SkeletonNode* node = figure();
    scene->addChild(node);
    int completes = 0;
    // The node is removed from inside its own update, while its animation state is still calling
    // the listener. The update must survive that, and nothing below touches `node` after the
    // steps.
    node->setAnimationListener([&](TrackEntry*, EventType type, const AnimationEvent*) {
        if (type != EventType::Complete) return;
        ++completes;
        node->removeFromParent();
    });
    node->setAnimation(0, "walk", false);
    // 70 steps are about 1.17 s, past the one second that "walk" lasts, so the completion falls
    // inside this run.
    step(70);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SkeletonNodeTest, BoundingBoxFollowsAttachmentsAndTheNodeTransform) {
    SkeletonNode* node = figure();
    node->setPosition(100, 200);
    node->setScale(2);
    // Skeleton bounds (-10, 10) to (20, 66).
    Rect box = node->getBoundingBox();
    // Each side is the skeleton's bound times 2 plus the position: -10 * 2 + 100 = 80, 10 * 2 +
    // 200 = 220, 20 * 2 + 100 = 140 and 66 * 2 + 200 = 332.
    EXPECT_NEAR(box.getMinX(), 80, 1e-3);
    EXPECT_NEAR(box.getMinY(), 220, 1e-3);
    EXPECT_NEAR(box.getMaxX(), 140, 1e-3);
    EXPECT_NEAR(box.getMaxY(), 332, 1e-3);
    node->setScale(-1, 1);  // mirrored
    box = node->getBoundingBox();
    // Mirroring swaps the sides: the right bound 20 becomes 100 - 20 = 80 and the left bound -10
    // becomes 100 + 10 = 110. The box must still have its smaller x first, or the containsPoint
    // check below fails.
    EXPECT_NEAR(box.getMinX(), 80, 1e-3);
    EXPECT_NEAR(box.getMaxX(), 110, 1e-3);
    EXPECT_TRUE(box.containsPoint({85, 230}));
    // A slot with alpha 0 adds nothing to the bounds, so hiding them all leaves an empty box.
    for (Slot* s : node->getSkeleton()->getSlots()) s->setAlpha(0);
    EXPECT_EQ(node->getBoundingBox().size, Size(0, 0));
}

TEST_F(SkeletonNodeTest, DrawsSlotsWithTheirColoursAndTheNodesColour) {
    SkeletonData* data = solidData();
    ASSERT_TRUE(data);
    Scene* scene = Scene::create();
    SkeletonNode* node = SkeletonNode::createWithData(data);
    node->setPosition(300, 300);
    scene->addChild(node);
    Sprite* child = Sprite::createWithTexture(solidTexture(Color4B(0, 255, 0, 255), 8, 8));
    child->setPosition(-40, 40);
    node->addChild(child);

    struct Probe {
        const char* what;
        Vec2 at;  // node space
        Color4B expected;
    };
    auto check = [&](const std::vector<Probe>& probes) {
        Image frame = drawFrame(scene);
        for (const auto& p : probes) {
            // The offset is added without the node's scale, so once the node is mirrored the
            // probes must name mirrored places themselves.
            Color4B c = pixelAtDesign(frame, node->getPosition() + p.at);
            EXPECT_TRUE(colorNear(c, p.expected))
                << p.what << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
        }
    };
    // Expected values are the page colour times the slot colour. For the head that is 200 *
    // 255/255, 100 * 128/255 and 50 * 0, about (200, 50, 0). The point (0, 5) lies below the body,
    // whose lower edge is at y = 10.
    check({
        {"body", {-5, 20}, kPage},
        {"head, slot colour ff8000", {0, 58}, Color4B(200, 50, 0, 255)},
        {"arm, slot alpha 128 over black", {15, 30}, Color4B(100, 50, 25, 255)},
        {"nothing", {0, 5}, Color4B(0, 0, 0, 255)},
        {"child", {-40, 40}, Color4B(0, 255, 0, 255)},
    });
    node->findSlot("head")->setAlpha(0);
    // Opacity 128 scales the result over black by 128/255, so the body's 200 becomes about 100.
    node->setOpacity(128);
    check({
        {"body at half opacity", {-5, 20}, Color4B(100, 50, 25, 255)},
        {"hidden head", {0, 58}, Color4B(0, 0, 0, 255)},
    });
    node->setOpacity(255);
    // Magenta zeroes the green channel: (200, 100, 50) becomes (200, 0, 50). The arm's slot alpha
    // then halves that to (100, 0, 25).
    node->setColor(Color3B(255, 0, 255));
    node->setScale(-1, 1);
    check({
        {"tinted body", {-5, 20}, Color4B(200, 0, 50, 255)},
        {"mirrored arm", {-15, 30}, Color4B(100, 0, 25, 255)},
        {"arm's old place", {15, 30}, Color4B(0, 0, 0, 255)},
    });
}

TEST_F(SkeletonNodeTest, PagePicturesComeFromTheTextureCache) {
    std::string json;
    FileUtils::getInstance()->readFile(kFixtures + "figure.json", json);
    // A bare page name that no asset root holds: placeholder art.
    Atlas* atlas = Atlas::createFromText(atlasText("skeleton-test-nowhere.png"), "");
    SkeletonData* data = SkeletonData::createFromJson(json, AtlasAttachmentLoader::create(atlas));
    ASSERT_TRUE(data);
    SkeletonNode* node = SkeletonNode::createWithData(data);
    node->setPosition(300, 300);
    // The counters are cleared so that the draw calls read below belong to this node's frame
    // alone.
    renderer().resetStats();
    drawFrame(node);
    EXPECT_GE(renderer().getDrawCalls(), 1u);
    auto* texture = static_cast<Texture2D*>(atlas->getPages()[0].texture.get());
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->isPlaceholder());

    // A full path that does not exist: nothing drawn, said once.
    SkeletonNode* missing = figure();
    // Capturing starts after the node is created, so the count covers what the two drawn frames
    // log. Two frames with one message show that the complaint is not repeated per frame.
    LogCapture log;
    renderer().resetStats();
    drawFrame(missing);
    drawFrame(missing);
    EXPECT_EQ(log.count("has no picture"), 1u);
    EXPECT_EQ(renderer().getDrawCalls(), 0u);
}

// One texel stored premultiplied (100 at alpha 128, a straight 199) fills the
// page; "pma: true" must upload it as it is, a page without it premultiplies.
TEST_F(SkeletonNodeTest, APremultipliedPageIsNotPremultipliedAgain) {
    const uint8_t texel[4] = {100, 100, 100, 128};
    // A single texel is enough for a page declared larger, since texture coordinates are fractions
    // of the page and every region samples the same texel.
    ASSERT_TRUE(savePNG(writablePath() + "pma.png", texel, 1, 1, {}));
    std::string json;
    FileUtils::getInstance()->readFile(kFixtures + "figure.json", json);
    struct Case {
        const char* what;
        bool pma;
        uint8_t expected;  // over black
    };
    // Over black the stored 100 comes out unchanged if it is taken as premultiplied. If it is
    // premultiplied on upload it becomes 100 * 128/255, about 50.
    for (const Case& c : {Case{"pma page", true, 100}, Case{"straight page", false, 50}}) {
        SCOPED_TRACE(c.what);
        std::string text = atlasText("pma.png");
        // Placed before the first "filter:" so that the key lands among the page's own entries,
        // ahead of the regions. The ASSERT_EQ below confirms that it was read there.
        if (c.pma) text.insert(text.find("filter:"), "pma: true\n");
        Atlas* atlas = Atlas::createFromText(text, writablePath());
        ASSERT_TRUE(atlas);
        ASSERT_EQ(atlas->getPages()[0].premultipliedAlpha, c.pma);
        SkeletonData* data = SkeletonData::createFromJson(json, AtlasAttachmentLoader::create(atlas));
        ASSERT_TRUE(data);
        Scene* scene = Scene::create();
        SkeletonNode* node = SkeletonNode::createWithData(data);
        node->setPosition(300, 300);
        scene->addChild(node);
        const Color4B body = pixelAtDesign(drawFrame(scene), node->getPosition() + Vec2(-5, 20));
        EXPECT_TRUE(colorNear(body, Color4B(c.expected, c.expected, c.expected, 255)))
            << int(body.r) << "," << int(body.g) << "," << int(body.b);
    }
    // Both loads of the one file are kept, each as it was asked for.
    TextureCache* cache = TextureCache::getInstance();
    // The two pointers must differ. If the cache went by path alone, the second case above would
    // have drawn with the texture uploaded for the first.
    EXPECT_NE(cache->addImage(writablePath() + "pma.png", true), cache->addImage(writablePath() + "pma.png"));
}
