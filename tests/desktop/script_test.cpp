/*
 * Follows input scripts from text to frames. parseScript turns lines into timed commands and
 * numbered errors, and loadScript does the same across included files through a reader that the
 * tests back with a map. A Timeline then takes the commands, puts them in time order, spreads them
 * over frames of a sixtieth of a second and reports sequences that cannot happen, such as lifting
 * a mouse that is not down. Syntax errors thus come from parsing, and errors of order only from
 * building the Timeline.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "desktop/InputScript.h"

namespace desktop {
namespace {

using Kind = ScriptCommand::Kind;
using Step = FrameStep::Kind;

// One script line and the command it must give. Fields the command does not use stay zero or
// empty.
struct ValidLine {
    const char* text;
    Kind kind;
    double time;
    vx::Vec2 from, to;
    double duration;
    const char* file;
};

TEST(DesktopScript, ReadsEveryCommand) {
    // Besides one row or more for each command, the rows cover leading blanks, tabs, exponents, a
    // trailing carriage return, a comment after the command, points outside the view, an
    // upper-case .PNG and a drag of no duration.
    const ValidLine cases[] = {
        {"0 tap 384 512", Kind::Tap, 0, {384, 512}, {}, 0, ""},
        {"1.25 down -10 2000.5", Kind::Down, 1.25, {-10, 2000.5f}, {}, 0, ""},
        {"  2\tmove 1e2 3  ", Kind::Move, 2, {100, 3}, {}, 0, ""},
        {"3 up 0 0\r", Kind::Up, 3, {0, 0}, {}, 0, ""},
        {"4 drag 100 500 600 500 0.5", Kind::Drag, 4, {100, 500}, {600, 500}, 0.5, ""},
        {"4 drag 1 2 3 4 0", Kind::Drag, 4, {1, 2}, {3, 4}, 0, ""},
        {"5 key back", Kind::KeyBack, 5, {}, {}, 0, ""},
        {"6 screenshot out/after.PNG", Kind::Screenshot, 6, {}, {}, 0, "out/after.PNG"},
        {"7 tap 1 2 # lifts at once", Kind::Tap, 7, {1, 2}, {}, 0, ""},
        {"8 background", Kind::Background, 8, {}, {}, 0, ""},
        {"9.5 foreground # back again", Kind::Foreground, 9.5, {}, {}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ParsedScript s = parseScript(c.text);
        ASSERT_TRUE(s.errors.empty()) << s.errors[0].message;
        ASSERT_EQ(s.commands.size(), 1u);
        const ScriptCommand& cmd = s.commands[0];
        EXPECT_EQ(cmd.kind, c.kind);
        EXPECT_DOUBLE_EQ(cmd.time, c.time);
        EXPECT_EQ(cmd.from, c.from);
        // The end point is compared for drags alone, as the other rows give no expected value for
        // it.
        if (c.kind == Kind::Drag) {
            EXPECT_EQ(cmd.to, c.to);
        }
        EXPECT_DOUBLE_EQ(cmd.duration, c.duration);
        EXPECT_EQ(cmd.file, c.file);
        EXPECT_EQ(cmd.line, 1);
    }
}

TEST(DesktopScript, ReportsEveryBadLineWithItsNumber) {
    const struct {
        const char* text;
        // A fragment that must occur somewhere in the message, not the whole text.
        const char* message;
    } cases[] = {
        {"tap 1 2", "'tap' is not a time"},
        {"-1 tap 1 2", "'-1' is not a time"},
        {"+1 tap 1 2", "'+1' is not a time"},
        {"nan tap 1 2", "'nan' is not a time"},
        {"1", "a command must follow"},
        {"1 tap 1", "tap takes 2 numbers, not 1"},
        {"1 tap 1 2 3", "tap takes 2 numbers, not 3"},
        {"1 move 1 inf", "'inf' is not a number"},
        {"1 down 1 2x", "'2x' is not a number"},
        {"1 drag 1 2 3 4", "drag takes 5 numbers, not 4"},
        {"1 drag 1 2 3 4 -0.5", "negative time"},
        {"1 key", "the only key is 'back'"},
        {"1 key home", "the only key is 'back'"},
        {"1 screenshot", "ending in .png"},
        {"1 screenshot shot.jpg", "ending in .png"},
        {"1 screenshot .png", "ending in .png"},
        {"1 screenshot a.png b.png", "ending in .png"},
        {"1 click 1 2", "unknown command 'click'"},
        {"1 background 2", "background takes nothing after it"},
        {"1 foreground now", "foreground takes nothing after it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Good lines around the bad one: only it is reported, by its own number.
        ParsedScript s = parseScript(std::string("# header\n0 tap 1 1\n\n") + c.text + "\n2 key back\n");
        ASSERT_EQ(s.errors.size(), 1u);
        EXPECT_EQ(s.errors[0].line, 4);
        EXPECT_NE(s.errors[0].message.find(c.message), std::string::npos) << s.errors[0].message;
        // Parsing goes on past a bad line: the tap before it and the key after it both survive.
        EXPECT_EQ(s.commands.size(), 2u);
    }
    // The empty third field means the error belongs to the script named in the call, so that name
    // goes in front.
    EXPECT_EQ(formatErrors("run.txt", {{3, "bad", {}}, {7, "worse", {}}}),
              "run.txt:3: bad\nrun.txt:7: worse\n");
}

TEST(DesktopScript, FramesForTimes) {
    // Input goes to the first frame at or after its time: 0.01 s is 0.6 frames and gives frame 1,
    // and 2.01 s is 120.6 and gives 121. The shown frame is the one before that, but never below
    // 0.
    const struct {
        double seconds;
        int64_t input, shown;
    } cases[] = {{0, 0, 0},     {0.01, 1, 0}, {1.0 / 60, 1, 0}, {0.1, 6, 5},
                 {0.5, 30, 29}, {1, 60, 59},  {2.01, 121, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(inputFrameFor(c.seconds), c.input);
        EXPECT_EQ(shownFrameFor(c.seconds), c.shown);
    }
}

// Gathers the input of the whole timeline in playing order. framesNeeded is a count, so the last
// frame visited is one less.
std::vector<FrameStep> allInput(const Timeline& t) {
    std::vector<FrameStep> out;
    for (int64_t f = 0; f < t.framesNeeded(); ++f)
        for (auto& s : t.inputAt(f)) out.push_back(s);
    return out;
}

TEST(DesktopTimeline, SpreadsCommandsOverFrames) {
    ParsedScript s = parseScript(
        "1 drag 0 0 60 30 0.05\n"  // three frames of moves
        "0.5 tap 10 20\n"          // earlier in time though later in the file
        "2 key back\n"
        "2 screenshot a.png\n"
        "2.5 background\n"
        "2.51 foreground\n");
    ASSERT_TRUE(s.errors.empty());
    std::vector<ScriptError> errors;
    Timeline t(s.commands, errors);
    EXPECT_TRUE(errors.empty());

    // 0.5 s is frame 30. A tap goes down and lifts within that one frame.
    auto tap = t.inputAt(30);
    ASSERT_EQ(tap.size(), 2u);
    EXPECT_EQ(tap[0].kind, Step::TouchBegan);
    EXPECT_EQ(tap[1].kind, Step::TouchEnded);
    EXPECT_EQ(tap[1].location, vx::Vec2(10, 20));

    ASSERT_EQ(t.inputAt(60).size(), 1u);
    EXPECT_EQ(t.inputAt(60)[0].kind, Step::TouchBegan);
    // The drag lasts 0.05 s, or three frames, so each frame moves it a third of the way: 20 10,
    // then 40 20, then the end at 60 30.
    EXPECT_EQ(t.inputAt(61).at(0).location, vx::Vec2(20, 10));
    EXPECT_EQ(t.inputAt(62).at(0).location, vx::Vec2(40, 20));
    auto last = t.inputAt(63);
    // The last frame holds both the final move and the lift, in that order, so the touch ends
    // where the drag was aimed.
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].kind, Step::TouchMoved);
    EXPECT_EQ(last[0].location, vx::Vec2(60, 30));
    EXPECT_EQ(last[1].kind, Step::TouchEnded);
    EXPECT_EQ(last[1].line, 1);

    EXPECT_EQ(t.inputAt(120).at(0).kind, Step::KeyBack);
    EXPECT_EQ(t.inputAt(150).at(0).kind, Step::Background);
    EXPECT_EQ(t.inputAt(151).at(0).kind, Step::Foreground);
    // The screenshot at 2 s takes frame 119 while the key at 2 s acts in frame 120, so a picture
    // never shows the effect of input given at its own time.
    ASSERT_EQ(t.screenshotsAt(119).size(), 1u);
    EXPECT_EQ(t.screenshotsAt(119)[0].file, "a.png");
    // Two steps for the tap, five for the drag (down, three moves, lift), one key and two
    // switches. The screenshot is not input and is not counted.
    EXPECT_EQ(allInput(t).size(), 2u + 5u + 1u + 2u);
    // The last input, at 2.51 s, rounds up to frame 151, and frames count from 0.
    EXPECT_EQ(t.framesNeeded(), 152);
}

TEST(DesktopTimeline, AnInstantDragStillMovesOnceBeforeItLifts) {
    ParsedScript s = parseScript("0 drag 0 0 100 100 0\n");
    std::vector<ScriptError> errors;
    Timeline t(s.commands, errors);
    // Only the touch down comes in frame 0. Even a drag of no duration takes one frame, so its
    // move and lift wait for frame 1.
    EXPECT_EQ(t.inputAt(0).size(), 1u);
    auto moved = t.inputAt(1);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].kind, Step::TouchMoved);
    EXPECT_EQ(moved[0].location, vx::Vec2(100, 100));
    EXPECT_EQ(moved[1].kind, Step::TouchEnded);
}

TEST(DesktopTimeline, RejectsWhatOneMouseCannotDo) {
    const struct {
        const char* script;
        // The lines the Timeline must reject, empty when the script is playable.
        std::vector<int> badLines;
    } cases[] = {
        {"0 down 1 1\n1 move 2 2\n2 up 2 2\n3 tap 5 5\n", {}},
        {"0 move 1 1\n", {1}},
        {"0 up 1 1\n", {1}},
        {"0 down 1 1\n1 down 2 2\n2 up 2 2\n", {2}},
        {"1 drag 0 0 9 9 1\n1.5 tap 3 3\n", {1, 2}},  // the tap goes down, and lifts under the drag
        {"0 tap 1 1\n0 move 1 1\n", {2}},             // same time: file order, the tap has lifted
        // The application is in the background or not; input goes on either way.
        {"1 background\n1.5 tap 1 1\n2 foreground\n3 background\n4 foreground\n", {}},
        {"1 foreground\n", {1}},
        {"1 background\n2 background\n3 foreground\n", {2}},
        {"2 foreground\n1 background\n2 foreground\n", {3}},  // time order, not file order
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ParsedScript s = parseScript(c.script);
        // These scripts are all well formed line by line; what is wrong is their order in time.
        ASSERT_TRUE(s.errors.empty());
        std::vector<ScriptError> errors;
        Timeline t(s.commands, errors);
        std::vector<int> lines;
        for (const auto& e : errors) lines.push_back(e.line);
        // Errors come out by line, not by time: in the drag and tap case the tap fails at 1.5 s
        // and the drag's lift only at 2 s, yet the list is 1, 2.
        EXPECT_EQ(lines, c.badLines);
    }
}

// Scripts in memory, read through the loader's reader.
struct Files {
    // Keyed by the path exactly as the loader asks for it, with the including script's folder
    // already joined on.
    std::map<std::string, std::string> texts;
    ScriptReader reader() const {
        // The lambda keeps a pointer to this object, so the Files must outlive the reader. For an
        // unknown path it returns false and leaves text alone.
        return [this](const std::string& path, std::string& text) {
            auto it = texts.find(path);
            if (it == texts.end()) return false;
            text = it->second;
            return true;
        };
    }
};

TEST(DesktopScript, AnIncludeShiftsTheIncludedCommandsAndNests) {
    Files files{{
        {"road.txt", "1 tap 1 1\n10 include scenes/spa.txt\n10 tap 2 2\n"},
        // Found beside the script that includes it, and nesting adds the times.
        {"scenes/spa.txt", "0 tap 3 3\n2 include steps.txt\n2.5 screenshot spa.png\n"},
        {"scenes/steps.txt", "0.5 drag 0 0 5 5 1\n"},
    }};
    ParsedScript s = loadScript("road.txt", files.reader());
    ASSERT_TRUE(s.errors.empty()) << formatErrors("road.txt", s.errors);
    // The includes leave no command of their own; what they bring takes their place.
    ASSERT_EQ(s.commands.size(), 5u);
    // Commands stay in file order with the includes expanded, not sorted by time. The drag is at
    // 10 + 2 + 0.5 = 12.5 s, and source is empty for commands of the top script.
    const struct {
        Kind kind;
        double time;
        const char* source;
        int line;
    } want[] = {
        {Kind::Tap, 1, "", 1},
        {Kind::Tap, 10, "scenes/spa.txt", 1},
        {Kind::Drag, 12.5, "scenes/steps.txt", 1},
        {Kind::Screenshot, 12.5, "scenes/spa.txt", 3},
        {Kind::Tap, 10, "", 3},  // the same time as the include: after what it brought, in file order
    };
    for (size_t i = 0; i < s.commands.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.commands[i].kind, want[i].kind);
        EXPECT_DOUBLE_EQ(s.commands[i].time, want[i].time);
        EXPECT_EQ(s.commands[i].source, want[i].source);
        EXPECT_EQ(s.commands[i].line, want[i].line);
    }
    std::vector<ScriptError> errors;
    Timeline t(s.commands, errors);
    EXPECT_TRUE(errors.empty());
    // Frame 600 (10 s): the included tap, then the road's own, in that order.
    const auto taps = t.inputAt(inputFrameFor(10));
    // Two taps with two steps each, so 0 and 2 are where each tap goes down. Sorting by time must
    // keep commands of equal time in their given order.
    ASSERT_EQ(taps.size(), 4u);
    EXPECT_EQ(taps[0].location, vx::Vec2(3, 3));
    EXPECT_EQ(taps[2].location, vx::Vec2(2, 2));
}

TEST(DesktopScript, AMissingOrLoopingIncludeIsAnErrorOnItsLine) {
    const struct {
        const char* name;
        std::map<std::string, std::string> texts;
        // The whole formatted error text, empty when loading must succeed. Each error names the
        // script that holds the bad line, which may be an included one.
        const char* errors;
    } cases[] = {
        {"missing",
         {{"a.txt", "0 tap 1 1\n1 include gone.txt\n"}},
         "a.txt:2: cannot read the included script 'gone.txt'\n"},
        {"itself",
         {{"a.txt", "# me again\n1 include ./a.txt\n"}},
         "a.txt:2: './a.txt' is already being included (a loop)\n"},
        {"through another",
         {{"a.txt", "1 include b.txt\n"}, {"b.txt", "0 tap 1 1\n0 include a.txt\n"}},
         "b.txt:2: 'a.txt' is already being included (a loop)\n"},
        // The same script twice in a row is no loop.
        {"twice", {{"a.txt", "1 include b.txt\n5 include b.txt\n"}, {"b.txt", "0 tap 1 1\n"}}, ""},
        {"bad line inside",
         {{"a.txt", "1 include b.txt\n"}, {"b.txt", "0 tap 1 1\n0 jump\n"}},
         "b.txt:2: unknown command 'jump'\n"},
        {"no name", {{"a.txt", "1 include\n"}}, "a.txt:1: include takes one file name\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files files{c.texts};
        // A loop is an include of a script that is still open further up. Paths are compared in a
        // normal form, so ./a.txt is recognised as a.txt, while including b.txt again after it has
        // ended is fine.
        ParsedScript s = loadScript("a.txt", files.reader());
        EXPECT_EQ(formatErrors("a.txt", s.errors), c.errors);
    }
}

TEST(DesktopScript, ATouchErrorInAnIncludedScriptNamesThatScript) {
    // With the include at 1 s, the mouse goes down at 0 s, the included tap comes at 1 s, the
    // included up at 2 s and the outer up at 3 s.
    Files files{{{"a.txt", "0 down 1 1\n1 include b.txt\n3 up 1 1\n"}, {"b.txt", "0 tap 1 1\n1 up 2 2\n"}}};
    ParsedScript s = loadScript("a.txt", files.reader());
    // Loading finds nothing wrong, because the state of the mouse is only followed when the
    // Timeline is built.
    ASSERT_TRUE(s.errors.empty());
    std::vector<ScriptError> errors;
    Timeline t(s.commands, errors);
    // The included tap goes down while the mouse is down and lifts it, so both ups after it find it up.
    EXPECT_EQ(formatErrors("a.txt", errors),
              "a.txt:3: an up while the mouse is not down\n"
              "b.txt:1: the mouse goes down while it is already down\n"
              "b.txt:2: an up while the mouse is not down\n");
}

}  // namespace
}  // namespace desktop
