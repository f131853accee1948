/*
 * Turns script text into input and screenshots tied to frame numbers. loadScript() parses each
 * line and expands includes into one flat list of commands; the Timeline splits these into steps,
 * sorts them by frame and time, and checks that they make sense in the order they play. The frame
 * loop then asks for the steps of one frame at a time, and eventsOf() groups touches that belong
 * in one event. Errors are collected rather than thrown, so that one run can report many bad
 * lines.
 */
#include "desktop/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "desktop/Options.h"

namespace desktop {

namespace {

// The views point into the line, so its text must outlive them. Carriage returns count as blanks,
// which lets files with Windows line ends through.
std::vector<std::string_view> tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        // A # opens a comment only at the start of a word: "a.png # note" gives one word, while
        // "a#b.png" stays whole.
        if (i >= line.size() || line[i] == '#') break;
        size_t start = i;
        while (i < line.size() && !blank(line[i])) ++i;
        out.push_back(line.substr(start, i - start));
    }
    return out;
}

bool endsWithPng(std::string_view name) {
    // A bare ".png" has no name before the ending and is refused.
    if (name.size() <= 4) return false;
    std::string tail(name.substr(name.size() - 4));
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".png";
}

// Parses one non-blank line; an empty string means it was understood.
std::string parseLine(const std::vector<std::string_view>& t, ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    // Needs at least one word in t; parseScript() skips lines that have none.
    if (!parseNumber(t[0], c.time) || c.time < 0)
        return "'" + std::string(t[0]) + "' is not a time in seconds";
    if (t.size() < 2) return "a command must follow the time";
    const std::string_view name = t[1];
    // Counts the words after the time and the command. In "2 drag 10 20 30 40 0.5 touch 1" it
    // starts at 7, and the finger suffix below brings it down to the 5 numbers a drag takes.
    size_t argc = t.size() - 2;
    const bool touchCommand =
        name == "tap" || name == "down" || name == "move" || name == "up" || name == "drag";
    if (touchCommand && argc >= 2 && t[t.size() - 2] == "touch") {
        const std::string_view n = t.back();
        if (n.size() != 1 || n[0] < '0' || n[0] > '9') return "'touch' takes a finger number from 0 to 9";
        c.touch = n[0] - '0';
        argc -= 2;
    }
    auto numbers = [&](std::initializer_list<double*> out) -> std::string {
        // The count is checked before any word is read, so the loop cannot run past the end of t.
        if (argc != out.size())
            return std::string(name) + " takes " + std::to_string(out.size()) + " numbers, not " +
                   std::to_string(argc);
        size_t i = 2;
        for (double* o : out) {
            if (!parseNumber(t[i], *o)) return "'" + std::string(t[i]) + "' is not a number";
            ++i;
        }
        return {};
    };
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string err;
    if (name == "tap" || name == "down" || name == "move" || name == "up") {
        c.kind = name == "tap"    ? Kind::Tap
                 : name == "down" ? Kind::Down
                 : name == "move" ? Kind::Move
                                  : Kind::Up;
        err = numbers({&x1, &y1});
    } else if (name == "drag") {
        c.kind = Kind::Drag;
        err = numbers({&x1, &y1, &x2, &y2, &c.duration});
        if (err.empty() && c.duration < 0) err = "a drag cannot last a negative time";
    } else if (name == "key") {
        c.kind = Kind::KeyBack;
        // The count is tested first, so t[2] is read only when it exists.
        if (argc != 1 || t[2] != "back") err = "the only key is 'back'";
    } else if (name == "background" || name == "foreground") {
        c.kind = name == "background" ? Kind::Background : Kind::Foreground;
        if (argc != 0) err = std::string(name) + " takes nothing after it";
    } else if (name == "include") {
        c.kind = Kind::Include;
        if (argc != 1)
            err = "include takes one file name";
        else
            c.file = std::string(t[2]);
    } else if (name == "screenshot") {
        c.kind = Kind::Screenshot;
        if (argc != 1 || !endsWithPng(t[2]))
            err = "screenshot takes one file name ending in .png";
        else
            c.file = std::string(t[2]);
    } else {
        err = "unknown command '" + std::string(name) + "'";
    }
    // Filled in even when err is set, as the caller drops the command then. Commands with a single
    // point leave `to` at 0,0.
    c.from = vx::Vec2(static_cast<float>(x1), static_cast<float>(y1));
    c.to = vx::Vec2(static_cast<float>(x2), static_cast<float>(y2));
    return err;
}

}  // namespace

ParsedScript parseScript(std::string_view text) {
    ParsedScript out;
    int lineNo = 0;
    size_t pos = 0;
    // Using <= handles a last line without a newline. After it pos is size + 1, which ends the
    // loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        auto t = tokens(line);
        if (t.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        std::string err = parseLine(t, c);
        // A bad line is recorded and parsing goes on, so all the bad lines of a script are found
        // in one pass.
        if (err.empty())
            out.commands.push_back(std::move(c));
        else
            out.errors.push_back({lineNo, std::move(err), {}});
    }
    return out;
}

bool readScriptFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    // Only a read error on the file counts as failure. An empty file sets the fail bit on s, not
    // on in, so it reads as an empty text.
    return !in.bad();
}

namespace {

namespace fs = std::filesystem;

// Appends the commands of the script at `path` (named `source` in errors,
// empty for the script run), shifted by `offset`, expanding its includes.
// `open` holds the scripts being included, to find loops.
void expand(const std::string& path, const std::string& source, double offset, const ScriptReader& read,
            std::vector<std::string>& open, ParsedScript& out) {
    std::string text;
    read(path, text);  // the caller checked that it reads
    ParsedScript own = parseScript(text);
    for (ScriptError& e : own.errors) {
        e.source = source;
        out.errors.push_back(std::move(e));
    }
    // Popped again at the end, so the list is the chain of scripts now open. A script may be
    // included twice in a row, but not from within itself.
    open.push_back(path);
    for (ScriptCommand& c : own.commands) {
        c.source = source;
        // Offsets add up through nesting: a command at 1 s in a script included at 2 s, by one
        // that was itself included at 3 s, plays at 6 s.
        c.time += offset;
        if (c.kind != ScriptCommand::Kind::Include) {
            out.commands.push_back(std::move(c));
            continue;
        }
        const fs::path named(c.file);
        // A relative name is taken from the folder of the script that names it, not from the
        // current directory. Normalising it lets "a/../b.txt" match "b.txt" in the loop check.
        const std::string included =
            named.is_absolute() ? c.file : (fs::path(path).parent_path() / named).lexically_normal().string();
        std::string probe;
        if (std::find(open.begin(), open.end(), included) != open.end())
            out.errors.push_back({c.line, "'" + c.file + "' is already being included (a loop)", source});
        else if (!read(included, probe))
            out.errors.push_back({c.line, "cannot read the included script '" + c.file + "'", source});
        else
            expand(included, included, c.time, read, open, out);
    }
    open.pop_back();
}

}  // namespace

ParsedScript loadScript(const std::string& path, const ScriptReader& read) {
    ParsedScript out;
    std::string text;
    if (!read(path, text)) {
        out.errors.push_back({0, "cannot read the script", {}});
        return out;
    }
    std::vector<std::string> open;
    // The path is normalised as include names are, so that a script which includes the first one
    // again is recognised as a loop.
    expand(fs::path(path).lexically_normal().string(), "", 0, read, open, out);
    return out;
}

// Gives one "file:line: message" line per error. Errors without a source belong to the script
// being run and take its name.
std::string formatErrors(const std::string& file, const std::vector<ScriptError>& errors) {
    std::string s;
    for (const auto& e : errors)
        s += (e.source.empty() ? file : e.source) + ":" + std::to_string(e.line) + ": " + e.message + "\n";
    return s;
}

// The first frame that starts at or after the time: 0.51 s is 30.6 frames, so frame 31. Negative
// times give frame 0.
int64_t inputFrameFor(double seconds) {
    // A hair of tolerance so that 0.1 * 60 = 6.000000000000001 is frame 6.
    return std::max<int64_t>(0, static_cast<int64_t>(std::ceil(seconds * kFrameRate - 1e-6)));
}

// Frame n is drawn after n + 1 steps, so the picture at 1 s is that of frame 59. Input at 1 s goes
// in on frame 60, so a screenshot of the same time shows the game before it.
int64_t shownFrameFor(double seconds) {
    return std::max<int64_t>(0, inputFrameFor(seconds) - 1);
}

namespace {
// Keeps the exact time beside the frame, since steps that share a frame must still play in order
// of time.
struct Pending {
    int64_t frame;
    double time;
    FrameStep step;
};
}  // namespace

Timeline::Timeline(const std::vector<ScriptCommand>& commands, std::vector<ScriptError>& errors) {
    using Kind = ScriptCommand::Kind;
    using Step = FrameStep::Kind;
    std::vector<Pending> steps;
    int touch = 0;       // of the command being added
    std::string source;  // likewise
    // Reads touch and source by reference, so both must be set for a command before its steps are
    // added.
    auto add = [&](int64_t frame, double time, Step kind, vx::Vec2 at, int line) {
        steps.push_back({frame, time, FrameStep{kind, at, {}, line, touch, source}});
    };
    for (const auto& c : commands) {
        const int64_t k = inputFrameFor(c.time);
        touch = c.touch;
        source = c.source;
        switch (c.kind) {
            case Kind::Tap:
                // Both phases fall on one frame; the stable sort below keeps the press ahead of
                // the release.
                add(k, c.time, Step::TouchBegan, c.from, c.line);
                add(k, c.time, Step::TouchEnded, c.from, c.line);
                break;
            case Kind::Down:
                add(k, c.time, Step::TouchBegan, c.from, c.line);
                break;
            case Kind::Move:
                add(k, c.time, Step::TouchMoved, c.from, c.line);
                break;
            case Kind::Up:
                add(k, c.time, Step::TouchEnded, c.from, c.line);
                break;
            case Kind::Drag: {
                add(k, c.time, Step::TouchBegan, c.from, c.line);
                // At least one move, so a drag of zero length still reaches its end, one frame
                // after the press. A drag at 1 s lasting 0.05 s presses on frame 60 and moves on
                // 61, 62 and 63.
                const int64_t moves = std::max<int64_t>(1, inputFrameFor(c.time + c.duration) - k);
                for (int64_t i = 1; i <= moves; ++i) {
                    const float f = static_cast<float>(static_cast<double>(i) / static_cast<double>(moves));
                    // The last move uses the exact end point, free of rounding from the fraction.
                    vx::Vec2 at = i == moves ? c.to : c.from + (c.to - c.from) * f;
                    add(k + i, c.time + c.duration * f, Step::TouchMoved, at, c.line);
                }
                // Same frame and time as the last move, so the order of adding decides that the
                // finger lifts after it.
                add(k + moves, c.time + c.duration, Step::TouchEnded, c.to, c.line);
                break;
            }
            case Kind::KeyBack:
                add(k, c.time, Step::KeyBack, {}, c.line);
                break;
            case Kind::Screenshot:
                addScreenshot(c.time, c.file, c.line, c.source);
                break;
            case Kind::Background:
                add(k, c.time, Step::Background, {}, c.line);
                break;
            case Kind::Foreground:
                add(k, c.time, Step::Foreground, {}, c.line);
                break;
            case Kind::Include:
                errors.push_back({c.line, "an include that was not expanded", c.source});
                break;
        }
    }
    // Stable, so that steps of one command and commands of one time keep file order.
    std::stable_sort(steps.begin(), steps.end(), [](const Pending& a, const Pending& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.time < b.time;
    });
    std::set<int> down;                              // fingers
    bool away = false;                               // the application is in the background
    std::set<std::pair<std::string, int>> badLines;  // one report per command, not one per frame of a drag
    auto report = [&](const FrameStep& step, const char* message) {
        if (badLines.insert({step.source, step.line}).second)
            errors.push_back({step.line, message, step.source});
    };
    // Walks the steps as they will play, so presses and releases are matched by time and not by
    // place in the script.
    for (auto& p : steps) {
        const Step kind = p.step.kind;
        const bool pressed = down.count(p.step.touch) > 0;
        if (kind == Step::TouchBegan && pressed)
            report(p.step, "the mouse goes down while it is already down");
        else if (kind == Step::TouchMoved && !pressed)
            report(p.step, "a move while the mouse is not down");
        else if (kind == Step::TouchEnded && !pressed)
            report(p.step, "an up while the mouse is not down");
        else if (kind == Step::Background && away)
            report(p.step, "a background while already in the background");
        else if (kind == Step::Foreground && !away)
            report(p.step, "a foreground while not in the background");
        // State follows the step even when it was reported. After a doubled press the finger is
        // simply down, and one release is enough to go on without further errors.
        if (kind == Step::TouchBegan) down.insert(p.step.touch);
        if (kind == Step::TouchEnded) down.erase(p.step.touch);
        if (kind == Step::Background) away = true;
        if (kind == Step::Foreground) away = false;
        // A multimap keeps equal keys in the order they were added, so the sorted order within a
        // frame survives.
        _input.emplace(p.frame, std::move(p.step));
    }
    // The script run's lines first, then each included script's, each in line order.
    std::stable_sort(errors.begin(), errors.end(), [](const ScriptError& a, const ScriptError& b) {
        // The script being run has an empty source, which sorts before any name.
        return a.source != b.source ? a.source < b.source : a.line < b.line;
    });
}

// Also called by run() for screenshots from the command line. These skip the press and release
// checks, as they change no state.
void Timeline::addScreenshot(double time, const std::string& file, int line, const std::string& source) {
    _shots.emplace(shownFrameFor(time), FrameStep{FrameStep::Kind::Screenshot, {}, file, line, 0, source});
}

namespace {
std::vector<FrameStep> stepsAt(const std::multimap<int64_t, FrameStep>& m, int64_t frame) {
    std::vector<FrameStep> out;
    auto [lo, hi] = m.equal_range(frame);
    for (auto it = lo; it != hi; ++it) out.push_back(it->second);
    return out;
}
}  // namespace

// Expects the steps of one frame, in order. Neighbouring touches join one event while they share a
// phase and each is a new finger: two downs for fingers 0 and 1 make one event with two touches.
// Two taps do not merge, since each release stands between the presses.
std::vector<std::vector<FrameStep>> eventsOf(const std::vector<FrameStep>& steps) {
    using Step = FrameStep::Kind;
    std::vector<std::vector<FrameStep>> events;
    auto isTouch = [](Step k) {
        return k == Step::TouchBegan || k == Step::TouchMoved || k == Step::TouchEnded;
    };
    for (const FrameStep& step : steps) {
        if (!events.empty() && isTouch(step.kind)) {
            std::vector<FrameStep>& last = events.back();
            const bool samePhase = last.front().kind == step.kind;
            const bool newFinger = std::none_of(last.begin(), last.end(),
                                                [&](const FrameStep& s) { return s.touch == step.touch; });
            if (samePhase && newFinger) {
                last.push_back(step);
                continue;
            }
        }
        // Keys, background changes and touches that cannot join start their own event, so no group
        // is ever empty.
        events.push_back({step});
    }
    return events;
}

std::vector<FrameStep> Timeline::inputAt(int64_t frame) const {
    return stepsAt(_input, frame);
}
std::vector<FrameStep> Timeline::screenshotsAt(int64_t frame) const {
    return stepsAt(_shots, frame);
}

// One more than the highest frame used, since frames count from 0: input on frame 60 and a
// screenshot on 59 need 61 frames. Gives 0 when there is nothing to play.
int64_t Timeline::framesNeeded() const {
    int64_t n = 0;
    if (!_input.empty()) n = std::max(n, _input.rbegin()->first + 1);
    if (!_shots.empty()) n = std::max(n, _shots.rbegin()->first + 1);
    return n;
}

}  // namespace desktop
