#pragma once
// Input scripts for headless runs: one command a line, at a time in seconds
// of game time, positions in design units.
//
//     0.5 tap 384 512
//     1   down 100 100
//     1.2 move 150 100
//     1.4 up 150 100
//     2   drag 100 500 600 500 0.5
//     3   key back
//     3.5 screenshot after-back.png
//     4   drag 300 600 250 600 0.5 touch 0   # two fingers pinching out:
//     4   drag 340 600 390 600 0.5 touch 1   # the same frames, one event each
//     5   background                         # the application leaves the screen
//     6   foreground                         # and comes back
//     7   include face-spa-steps.txt         # that file's commands, 7 s later
//
// '#' starts a comment (a whole line, or the rest of one after a blank).
// A touch command may end in "touch N" (N 0 to 9, default 0) to name its
// finger; touch steps of one phase in one frame, from different fingers,
// are delivered as one event, as a touch screen reports them.
//
// An include takes another script's commands shifted by its time; a relative
// name is found beside the including script, and includes nest.
//
// Frames are stepped by exactly 1/60 s. Frame k (from 0) begins at game time
// k/60 and shows the game at (k+1)/60. Input at T is delivered in the input
// phase of the first frame that begins at or after T; a screenshot at T is
// the first frame that shows a time at or after T, so it sees the game before
// input given for the same T.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace desktop {

struct ScriptCommand {
    enum class Kind { Tap, Down, Move, Up, Drag, KeyBack, Screenshot, Background, Foreground, Include };
    Kind kind = Kind::Tap;
    double time = 0;
    vx::Vec2 from, to;    // to: drag only
    double duration = 0;  // drag only
    std::string file;     // screenshot and include only
    int touch = 0;        // touch commands: the finger
    int line = 0;
    std::string source;  // the included script the line is in; empty for the script run
};

struct ScriptError {
    int line = 0;
    std::string message;
    std::string source;  // as in ScriptCommand
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;  // in file order
    std::vector<ScriptError> errors;      // every bad line, in file order
};

// One script's text; its includes are left as Include commands.
ParsedScript parseScript(std::string_view text);

// Reads a whole file into text; false when it cannot.
using ScriptReader = std::function<bool(const std::string& path, std::string& text)>;
bool readScriptFile(const std::string& path, std::string& text);
// The script at `path` with every include replaced by the included script's
// commands, their times shifted by the include's. A file that cannot be read
// or an include of a script that is already being included (a loop) is an
// error on the include's line. Errors in an included script name that script.
ParsedScript loadScript(const std::string& path, const ScriptReader& read = readScriptFile);

// "FILE:LINE: message" lines; FILE is the error's source, or `file` when it
// has none.
std::string formatErrors(const std::string& file, const std::vector<ScriptError>& errors);

constexpr double kFrameRate = 60;
// The first frame beginning at or after t (input), and the first frame that
// shows t (screenshots).
int64_t inputFrameFor(double seconds);
int64_t shownFrameFor(double seconds);

// One thing to do in a frame. The mouse is touch 0; Background and
// Foreground are the application going to the background and coming back.
struct FrameStep {
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, KeyBack, Screenshot, Background, Foreground };
    Kind kind = Kind::TouchBegan;
    vx::Vec2 location;  // design units
    std::string file;
    int line = 0;  // script line, 0 for command-line screenshots
    int touch = 0;
    std::string source;  // as in ScriptCommand
};

// A frame's input steps as events: touch steps of one phase that follow one
// another, each from another finger, share one event; every other step is
// an event of its own.
std::vector<std::vector<FrameStep>> eventsOf(const std::vector<FrameStep>& steps);

// Script commands spread over frames: a tap is down and up in one frame; a
// drag is down, then one move a frame ending on the end point at T + DURATION,
// where it lifts. Within a frame, steps keep time order, then file order.
class Timeline {
  public:
    // Touch sequences that a finger cannot make (down while down, move or up
    // while up), and a background while in the background or a foreground
    // while not, are reported with their script line.
    Timeline(const std::vector<ScriptCommand>& commands, std::vector<ScriptError>& errors);

    void addScreenshot(double time, const std::string& file, int line = 0, const std::string& source = {});

    // Steps of one frame: input (delivered at the start of the frame) and
    // screenshots (taken when it is drawn).
    std::vector<FrameStep> inputAt(int64_t frame) const;
    std::vector<FrameStep> screenshotsAt(int64_t frame) const;
    // Frames needed to reach everything scheduled; 0 when nothing is.
    int64_t framesNeeded() const;
    bool empty() const { return _input.empty() && _shots.empty(); }

  private:
    std::multimap<int64_t, FrameStep> _input, _shots;
};

}  // namespace desktop
