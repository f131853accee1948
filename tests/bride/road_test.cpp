// The bride road with real taps: the series chooser, the bride hub, the face
// spa and back to the hub through the spa's home button.
#include <gtest/gtest.h>

#include "bride/LevelScreen.h"
#include "bride/Phase2_SpaView.h"
#include "front/OtherLevelScreen.h"
#include "tests/bride/FaceSpaHarness.h"

namespace {

class BrideRoad : public bride_test::FaceSpaHarness {
  protected:
    template <class T>
    T* waitFor(float seconds) {
        for (int frame = 0; frame < framesFor(seconds); ++frame) {
            if (T* layer = runningLayer<T>()) return layer;
            step();
        }
        return runningLayer<T>();
    }
};

constexpr int kFaceSpaButton = 2;

TEST_F(BrideRoad, ChooserHubFaceSpaAndBackToTheHub) {
    runScene(OtherLevelScreen::createScene());
    auto* chooser = runningLayer<OtherLevelScreen>();
    ASSERT_NE(chooser, nullptr);
    advance(2.3f);
    tapOn(chooser->thumbnail(1));
    LevelScreen* hub = waitFor<LevelScreen>(1.5f);
    ASSERT_NE(hub, nullptr);
    advance(2.5f);  // the hub's input wait and its fade

    tapOn(hub->button(kFaceSpaButton));
    spa = waitFor<Phase2_SpaView>(2.5f);
    ASSERT_NE(spa, nullptr) << "the hub's face spa button opens the face spa";
    advance(1.5f);  // the round fade gives the spa its input back
    ASSERT_TRUE(dispatcher()->isEnabled());
    EXPECT_EQ(spa->currentPage(), 1);

    tapOn(spa->home());
    hub = waitFor<LevelScreen>(2.0f);
    ASSERT_NE(hub, nullptr) << "home goes back to the hub";
    advance(1.5f);
    EXPECT_TRUE(dispatcher()->isEnabled()) << "the hub gets its input back";
}

}  // namespace
