// Runs the desktop program itself, headless, as automation would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "desktop/DesktopApp.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/render/Image.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder for scripts, screenshots and the program's writable
// data, and runs the program inside the test process, so a test can read its log and its exit code
// directly.
class DesktopProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        // The last argument 0 keeps a value the environment already has.
        setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
        std::string pattern = (fs::temp_directory_path() / "velmora-run-XXXXXX").string();
        // mkdtemp needs the six X's at the end and writes the real name over them, so the pattern
        // is a modifiable string and is copied to _dir only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload reports a failed removal instead of throwing, so cleanup cannot
        // break a test.
        fs::remove_all(_dir, ignored);
    }
    std::string path(const std::string& name) const { return (_dir / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is returned.
        std::ofstream(path(name)) << text;
        return path(name);
    }
    int runProgram(std::vector<std::string> args) const {
        // The fixed arguments go in front, so the test's own follow them unchanged.
        args.insert(args.begin(), {"--headless", "--writable", path("data")});
        return runWithArgs(args);
    }

    fs::path _dir;
};

vx::Image load(const std::string& file) {
    vx::Image image;
    // An ASSERT cannot be used in a function that returns a value, so after a failed load the
    // caller still gets an image and must check its size before reading pixels.
    EXPECT_TRUE(vx::loadImageFile(file, image)) << file;
    return image;
}

TEST_F(DesktopProgram, PlaysAScriptAndSavesItsScreenshots) {
    // The demo's button sits at 384 300 and turns pink on its first tap.
    const std::string script = write("run.txt",
                                     "# the button\n"
                                     "0.5 screenshot " +
                                         path("before.png") +
                                         "\n"
                                         "1 tap 384 300\n"
                                         "2 drag 384 300 600 450 0.25\n");
    vx::LogCapture log;
    // The times interleave: picture at 0.5 s, tap at 1 s, picture at 1.5 s, drag from 2 s to 2.25
    // s. Both pictures therefore show the button before it is dragged, and the run's 3 s cover it
    // all.
    ASSERT_EQ(runProgram({"--seconds", "3", "--script", script, "--screenshot-at", "1.5", path("after.png")}),
              kExitOk);
    EXPECT_TRUE(log.contains("demo: button tapped (1)"));
    EXPECT_TRUE(log.contains("demo: button dragged to 600 450"));
    EXPECT_TRUE(fs::is_directory(path("data")));

    vx::Image before = load(path("before.png")), after = load(path("after.png"));
    ASSERT_EQ(before.width, 768);
    ASSERT_EQ(before.height, 1024);
    ASSERT_EQ(after.width, 768);
    // The button's centre, rows counted from the top.
    const uint8_t* b = before.at(384, 1024 - 300);
    const uint8_t* a = after.at(384, 1024 - 300);
    EXPECT_EQ(a[0], b[0]);
    // Turning pink leaves red alone and lowers green and blue by more than 20. The sum is computed
    // as int, so it cannot wrap at 255.
    EXPECT_LT(a[1] + 20, b[1]);
    EXPECT_LT(a[2] + 20, b[2]);
}

TEST_F(DesktopProgram, AnIncludedScriptPlaysShiftedFromBesideItsIncluder) {
    fs::create_directories(path("scenes"));
    // Included at 1 s, the tap falls at 1 s and the screenshot at 1.5 s. The relative name is
    // looked up from road.txt's folder, not from the working directory.
    write("scenes/button.txt", "0 tap 384 300\n0.5 screenshot " + path("shot.png") + "\n");
    const std::string script = write("road.txt", "1 include scenes/button.txt\n");
    vx::LogCapture log;
    ASSERT_EQ(runProgram({"--script", script}), kExitOk);
    EXPECT_TRUE(log.contains("demo: button tapped (1)"));
    EXPECT_TRUE(fs::exists(path("shot.png")));
}

TEST_F(DesktopProgram, ScreenshotsHaveTheViewSize) {
    // The screenshot falls at the very end of the run and must still be taken.
    ASSERT_EQ(runProgram({"--size", "300x400", "--seconds", "0.1", "--screenshot-at", "0.1", path("s.png")}),
              kExitOk);
    vx::Image shot = load(path("s.png"));
    EXPECT_EQ(shot.width, 300);
    EXPECT_EQ(shot.height, 400);
}

TEST_F(DesktopProgram, FailuresGiveTheirExitCodes) {
    vx::LogCapture log;
    EXPECT_EQ(runProgram({"--script", write("bad.txt", "0 tap 1 2\n1 hop 3 4\n")}), kExitUsage);
    EXPECT_EQ(runProgram({"--script", path("missing.txt")}), kExitUsage);
    // The outer script's own lines are good; the missing include alone makes it a usage error.
    EXPECT_EQ(runProgram({"--script", write("outer.txt", "0 tap 1 2\n1 include missing.txt\n")}), kExitUsage);
    EXPECT_EQ(runProgram({"--seconds", "x"}), kExitUsage);
    // A screenshot the run never reaches, or cannot write, is a failure, not a quiet success.
    EXPECT_EQ(runProgram({"--seconds", "0.1", "--screenshot-at", "1", path("late.png")}), kExitFailure);
    EXPECT_FALSE(fs::exists(path("late.png")));
    EXPECT_EQ(runProgram({"--seconds", "0.1", "--screenshot-at", "0", path("no/such/folder/s.png")}),
              kExitFailure);
}

TEST_F(DesktopProgram, TheBackKeyEndsTheDemoEarly) {
    vx::LogCapture log;
    // Without --seconds a headless run lasts as long as its script.
    EXPECT_EQ(runProgram({"--script", write("back.txt", "0.5 key back\n")}), kExitOk);
    EXPECT_TRUE(log.contains("demo: back key: leaving"));
}

// Notes each switch with the frame it came in, as the game's own hooks would see it.
class SwitchRecorder : public vx::Application {
  public:
    void applicationDidEnterBackground() override { note("background"); }
    void applicationWillEnterForeground() override { note("foreground"); }
    // One entry for each switch in the order it came, such as "background 31" when the frame count
    // is 31.
    std::vector<std::string> switches;

  private:
    void note(const char* what) {
        switches.push_back(std::string(what) + " " +
                           std::to_string(vx::Director::getInstance()->getTotalFrames()));
    }
};

TEST_F(DesktopProgram, ScriptsSendTheApplicationToTheBackgroundAndBack) {
    // Nothing passes app to the run, so it has to exist before runProgram and outlive it.
    SwitchRecorder app;
    // 0.5 s is the input phase of frame 30, the 31st frame stepped.
    const uint64_t before = vx::Director::getInstance()->getTotalFrames();
    ASSERT_EQ(runProgram({"--script", write("away.txt", "0.5 background\n1 foreground\n1.5 background\n")}),
              kExitOk);
    ASSERT_EQ(app.switches.size(), 3u);
    // Total frames carry on from whatever ran earlier in this process, hence the offset. At 60
    // frames a second, 1 s is frame 60, the 61st stepped, and 1.5 s is frame 90, the 91st.
    EXPECT_EQ(app.switches[0], "background " + std::to_string(before + 31));
    EXPECT_EQ(app.switches[1], "foreground " + std::to_string(before + 61));
    EXPECT_EQ(app.switches[2], "background " + std::to_string(before + 91));

    // A switch the application cannot make is a script error, found before the run.
    EXPECT_EQ(runProgram({"--script", write("twice.txt", "0 foreground\n")}), kExitUsage);
    // Still three switches: the rejected script never reached the application.
    EXPECT_EQ(app.switches.size(), 3u);
}

}  // namespace
}  // namespace desktop
