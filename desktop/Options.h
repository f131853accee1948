#pragma once
// The desktop program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct ScreenshotRequest {
    double time = 0;   // seconds of game time
    std::string file;  // as given; relative to the current folder
};

struct Options {
    bool help = false;
    bool headless = false;
    int width = 768, height = 1024;  // the view's pixel size
    std::optional<double> seconds;
    std::string scriptPath;
    std::vector<ScreenshotRequest> screenshots;
    bool openURLs = false;
    std::optional<uint32_t> seed;
    std::string writablePath;  // empty: the per-user data folder

    // Automation runs step the clock by exactly 1/60 s so that they repeat.
    bool fixedStep() const { return headless || seconds || !scriptPath.empty() || !screenshots.empty(); }
};

struct OptionsResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

// args excludes the program name.
OptionsResult parseOptions(const std::vector<std::string>& args);
std::string usageText();

// Strict number forms shared with the input script: the whole text must be the
// number, and it must be finite.
bool parseNumber(std::string_view text, double& out);
bool parseSize(std::string_view text, int& width, int& height);

}  // namespace desktop
