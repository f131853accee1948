// Input scripts with several fingers: "touch N" names a command's finger,
// each finger has its own down and up, and one phase's steps of different
// fingers in a frame travel as one event.
#include <gtest/gtest.h>

#include "desktop/InputScript.h"

namespace desktop {
namespace {

using Step = FrameStep::Kind;

// A failing line must yield exactly one error. A bare "touch" with no number after it is counted
// as one more argument of tap, which is why that message speaks of 3 numbers, while "touch 12" is
// recognised and refused for its range.
TEST(DesktopTouchScript, ACommandNamesItsFinger) {
    struct Case {
        const char* text;
        int touch;
        const char* error;  // "" when valid
    };
    const Case cases[] = {
        {"1 down 10 20 touch 3", 3, ""},
        {"1 drag 1 2 3 4 0.5 touch 1", 1, ""},
        {"1 tap 5 6", 0, ""},
        {"1 tap 5 6 touch 12", 0, "'touch' takes a finger number from 0 to 9"},
        {"1 tap 5 6 touch", 0, "tap takes 2 numbers, not 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ParsedScript s = parseScript(c.text);
        if (*c.error) {
            ASSERT_EQ(s.errors.size(), 1u);
            EXPECT_EQ(s.errors[0].message, c.error);
            continue;
        }
        ASSERT_TRUE(s.errors.empty()) << s.errors[0].message;
        EXPECT_EQ(s.commands[0].touch, c.touch);
    }
}

TEST(DesktopTouchScript, FingersGoDownAndUpOnTheirOwn) {
    std::vector<ScriptError> errors;
    // Both timelines report into the same vector. The later size check of 1 holds only because
    // this overlapping but valid script adds nothing.
    Timeline ok(
        parseScript("1 down 1 1 touch 0\n1 down 2 2 touch 1\n2 up 1 1 touch 0\n3 up 2 2 touch 1\n").commands,
        errors);
    EXPECT_TRUE(errors.empty());
    Timeline twice(parseScript("1 down 1 1 touch 1\n2 down 2 2 touch 1\n").commands, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 2);
}

TEST(DesktopTouchScript, TwoDragsAtOnceAreOnePinch) {
    std::vector<ScriptError> errors;
    Timeline t(parseScript("1 drag 300 600 250 600 0.05 touch 0\n"
                           "1 drag 340 600 390 600 0.05 touch 1\n"
                           "1 key back\n")
                   .commands,
               errors);
    ASSERT_TRUE(errors.empty());
    const int64_t k = inputFrameFor(1);
    auto began = eventsOf(t.inputAt(k));
    // The key belongs to no finger, so it stays an event of its own and follows the touches
    // although all three commands share one time.
    ASSERT_EQ(began.size(), 2u) << "both downs, then the key";
    ASSERT_EQ(began[0].size(), 2u);
    EXPECT_EQ(began[0][0].kind, Step::TouchBegan);
    EXPECT_EQ(began[0][1].touch, 1);
    EXPECT_EQ(began[1][0].kind, Step::KeyBack);
    // Frames k + 1 and k + 2 fall inside both drags. Each event there must carry both fingers, or
    // a pinch would arrive as two separate moves.
    for (int64_t f = k + 1; f < k + 3; ++f) {
        auto events = eventsOf(t.inputAt(f));
        ASSERT_FALSE(events.empty());
        for (const auto& e : events) {
            EXPECT_EQ(e.size(), 2u) << "frame " << f;
            EXPECT_NE(e[0].touch, e[1].touch);
        }
    }
    // One finger's tap stays two events: down, then up.
    auto tap = eventsOf(Timeline(parseScript("1 tap 5 5").commands, errors).inputAt(k));
    EXPECT_EQ(tap.size(), 2u);
}

}  // namespace
}  // namespace desktop
