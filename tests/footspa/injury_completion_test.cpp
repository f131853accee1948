// Injury care's completion by finger: whatever the order of the soap chain,
// the remover, the file and the two masks, the closing burst plays once,
// after the last of them, and the next button pulses; every earlier test of
// completion changes nothing. And the praise's four voices.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/ParticleSystem.h"
#include "footspa/SettingPanel.h"
#include "tests/footspa/InjuryHarness.h"

namespace {

using vx::Vec2;
using namespace injury;

class InjuryCompletion : public footspa_test::InjuryHarness {
  protected:
    enum Task { kChain, kSoapOnly, kRinseAndDry, kRemoverTask, kFileTask, kPink, kGreen };

    void play(Task task) {
        switch (task) {
            case kChain:
                toPage(0);
                cleaningChain();
                break;
            case kSoapOnly:
                toPage(0);
                soapEverySpot();
                advance(1.1f);
                break;
            // After the arrows wiped the foam, a full soaping lets the shower
            // count on its first move.
            case kRinseAndDry:
                toPage(0);
                rinseEverySpot();
                advance(1.0f);
                wipeEveryDrop();
                break;
            case kRemoverTask:
                toPage(2);
                removeEveryPaint();
                break;
            case kFileTask:
                toPage(2);
                fileEveryTip();
                break;
            case kPink:
                toPage(3);
                maskAndFade(false);
                break;
            case kGreen:
                toPage(3);
                maskAndFade(true);
                break;
        }
    }
    vx::ParticleSystem* closingBurst() const {
        for (vx::Node* child : view->getChildren())
            if (auto* system = dynamic_cast<vx::ParticleSystem*>(child);
                system && system->getPlistFile() == kCompleteParticle)
                return system;
        return nullptr;
    }
};

TEST_F(InjuryCompletion, EveryOrderCompletesExactlyOnceAfterItsLastTask) {
    struct Order {
        const char* what;
        std::vector<Task> tasks;
    };
    const Order orders[] = {
        {"the chain first", {kChain, kRemoverTask, kFileTask, kPink, kGreen}},
        {"the chain last", {kGreen, kPink, kFileTask, kRemoverTask, kChain}},
        {"the chain split by the pages", {kSoapOnly, kRemoverTask, kPink, kRinseAndDry, kGreen, kFileTask}},
    };
    for (const Order& order : orders) {
        SCOPED_TRACE(order.what);
        view = enterInjuryCare();
        audio().log().clear();
        vx::MenuItemImage* next = view->settingPanel->nextButton();
        for (std::size_t i = 0; i < order.tasks.size(); ++i) {
            SCOPED_TRACE(i);
            play(order.tasks[i]);
            advance(0.3f);
            const bool last = i + 1 == order.tasks.size();
            EXPECT_EQ(completions(), last ? 1u : 0u);
            EXPECT_EQ(view->taskDone[13], last);
            EXPECT_EQ(next->getNumberOfRunningActions() > 0, last);
            EXPECT_EQ(closingBurst() != nullptr, last);
        }
        for (int t = 2; t <= 12; ++t) EXPECT_TRUE(view->taskDone[t]) << t;
        vx::ParticleSystem* burst = closingBurst();
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->getPosition(), Vec2(137, 573));
        EXPECT_EQ(burst->getLocalZOrder(), 10000);
        // The voice, then the burst's sound, both at the completion.
        const auto entries = audio().log().entries();
        for (std::size_t e = 0; e + 1 < entries.size(); ++e) {
            if (entries[e].file == kCompleteVoice) {
                EXPECT_EQ(entries[e + 1].file, "PARTICLE 1.mp3");
            }
        }

        // The next button keeps pulsing between 0.85 and 1, and nothing completes twice.
        float smallest = 1, largest = 0;
        for (int f = 0; f < 2 * 36; ++f) {
            step();
            smallest = std::min(smallest, next->getScale());
            largest = std::max(largest, next->getScale());
        }
        EXPECT_NEAR(smallest, 0.85f, 0.01f);
        EXPECT_NEAR(largest, 1.0f, 0.01f);
        view->PhaseComplete();
        EXPECT_EQ(completions(), 1u);
    }
}

TEST_F(InjuryCompletion, TheTestRunsAFifthOfASecondAfterTheLastTasksFinishingMove) {
    for (Task task : {kChain, kRemoverTask, kFileTask, kPink}) play(task);
    toPage(3);
    takeUp(kScrub2);
    for (int k = 0; k <= kCheckPoints && view->greenMaskHeld; ++k)
        brushFrom(kCheckPointTable[k % kCheckPoints]);
    ASSERT_TRUE(view->taskDone[12]);
    // The timer set in that move counts from the frame after it.
    advance(kToolTaskCheck - kFrame);
    EXPECT_EQ(completions(), 0u);
    step();
    EXPECT_EQ(completions(), 1u);
    up();
}

TEST_F(InjuryCompletion, ThePraiseIsOneOfFourVoicesAndAllFourComeUp) {
    std::set<std::string> heard;
    for (int i = 0; i < 40; ++i) {
        audio().log().clear();
        view->Appreciation();
        const auto entries = audio().log().entries();
        ASSERT_EQ(entries.size(), 1u) << "one voice, the previous one not stopped";
        heard.insert(entries[0].file);
    }
    EXPECT_EQ(heard, std::set<std::string>(std::begin(kPraise), std::end(kPraise)));
}

}  // namespace
