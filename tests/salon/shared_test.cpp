// The series' shared pieces: the sparkle twinkle's rhythm, the background
// twinkle loop and the praise choice.
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "salon/SalonShared.h"
#include "tests/support/Harness.h"

namespace {

using vx::rng;

class SalonShared : public vx::test::Harness {};

TEST_F(SalonShared, PraiseIsBeautifulOnAnOddDrawElseAwesome) {
    rng().script({7, 4, 1, 0});
    EXPECT_STREQ(salon::praiseVoice(), "beautiful.mp3");
    EXPECT_STREQ(salon::praiseVoice(), "awesome.mp3");
    EXPECT_STREQ(salon::praiseVoice(), "beautiful.mp3");
    EXPECT_STREQ(salon::praiseVoice(), "awesome.mp3");
}

TEST_F(SalonShared, SparkleWaitsThenFadesInAndOutWithTheRhythmDrawnAtCreation) {
    vx::Scene* scene = runScene(vx::Scene::create());
    vx::Sprite* sparkle = vx::Sprite::create();
    scene->addChild(sparkle);
    sparkle->setOpacity(0);
    // The lowest draws: a wait of 0.5 s, a fade in of 1 s, a fade out of 1 s.
    rng().script({0, 0, 0});
    salon::runSparkleTwinkle(sparkle);
    advance(0.45f);
    EXPECT_EQ(sparkle->getOpacity(), 0);
    advance(0.6f);  // half way up
    EXPECT_GT(sparkle->getOpacity(), 60);
    EXPECT_LT(sparkle->getOpacity(), 200);
    advance(0.5f);  // at the top, on the way down
    EXPECT_GT(sparkle->getOpacity(), 200);
    advance(1.0f);  // down again and waiting: it starts over
    EXPECT_LT(sparkle->getOpacity(), 30);
    advance(0.9f);
    EXPECT_GT(sparkle->getOpacity(), 60);
}

TEST_F(SalonShared, BackgroundTwinkleShowsOneForASecondThenStartsAgain) {
    vx::Scene* scene = runScene(vx::Scene::create());
    vx::Layer* layer = vx::Layer::create();
    scene->addChild(layer);
    salon::Twinkles twinkles{};
    for (vx::Node*& t : twinkles) {
        t = vx::Sprite::create();
        t->setVisible(false);
        layer->addChild(t);
    }
    // Twinkle 2 (7 mod 5) at (100 + 700, 100 + 1100) (the ranges' ends); a rest of 2 s.
    rng().script({7, 700, 1100, 1});
    salon::backgroundTwinkleStep(layer, twinkles);
    EXPECT_TRUE(twinkles[2]->isVisible());
    EXPECT_EQ(twinkles[2]->getPosition(), vx::Vec2(800, 1200));
    for (int i : {0, 1, 3, 4}) EXPECT_FALSE(twinkles[i]->isVisible());
    advance(0.95f);
    EXPECT_TRUE(twinkles[2]->isVisible());
    advance(0.1f);
    EXPECT_FALSE(twinkles[2]->isVisible());
    // The next step comes after the 2 s rest, with 701 and 1101 wrapping to 100.
    rng().script({0, 701, 1101, 0});
    advance(1.9f);
    EXPECT_FALSE(twinkles[0]->isVisible());
    advance(0.1f);
    EXPECT_TRUE(twinkles[0]->isVisible());
    EXPECT_EQ(twinkles[0]->getPosition(), vx::Vec2(100, 100));
    // Stopping the layer's actions ends the loop.
    layer->stopAllActions();
    advance(5);
    EXPECT_TRUE(twinkles[0]->isVisible());
    int shown = 0;
    for (vx::Node* t : twinkles) shown += t->isVisible();
    EXPECT_EQ(shown, 1);
}

}  // namespace
