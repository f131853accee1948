// The desktop program's answers to the host methods the game calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/demoClass.h"
#include "desktop/DesktopApp.h"
#include "desktop/GameHost.h"
#include "engine/base/Log.h"
#include "engine/platform/host/InProcessHost.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;

// Runs the game's host calls against the desktop's own answers instead of a recorder, so deletions
// really happen in the harness's writable folder.
class GameHost : public vx::test::Harness {
  protected:
    void SetUp() override {
        Harness::SetUp();
        desktop::installGameHost();
    }
    void TearDown() override {
        // The in-process host is a single shared object, so the installed answers are dropped
        // before the next test can meet them.
        vx::host::InProcessHost::instance().clear();
        Harness::TearDown();
    }
    static void touch(const fs::path& path) { std::ofstream(path) << "x"; }
    // Calls the host method directly, so names that demoClass would not build can be tried.
    static void deleteFile(const std::string& name) {
        vx::host::callStaticVoid("com/quillfen/vanto2dx/jni/AndroidJNI", "deleteFile",
                                 "(Ljava/lang/String;)V", {name});
    }
};

// The files are made under the names the wipe builds for toe 3, so this covers the path from the
// game call to the disk.
TEST_F(GameHost, DeleteFileRemovesABareNameInTheWritableFolder) {
    touch(writablePath() + "Image_Save_Hand_3.png");
    touch(writablePath() + "Image_PhotoSave_Hand3.png");
    demoClass::removeSticker(3);
    EXPECT_FALSE(fs::exists(writablePath() + "Image_Save_Hand_3.png"));
    EXPECT_FALSE(fs::exists(writablePath() + "Image_PhotoSave_Hand3.png"));
}

TEST_F(GameHost, DeleteFileRefusesAnythingButABareFileName) {
    const fs::path root = writablePath();
    // The writable path ends in a slash, so the first parent_path() only drops that. For
    // "/tmp/h1/" the result is "/tmp/outside-h1", which "../outside-h1" reaches from inside the
    // folder.
    const fs::path outside =
        root.parent_path().parent_path() / ("outside-" + root.parent_path().filename().string());
    touch(outside);
    fs::create_directories(root / "sub");
    touch(root / "sub" / "pic.png");
    fs::create_directories(root / "folder.png");
    touch(root / "a..png");

    vx::LogCapture log;
    // The log is cleared on each pass so that an earlier refusal cannot satisfy a later name.
    // "a..png" is an ordinary file in the right folder and is still refused for its two dots.
    for (const std::string& name :
         {"../" + outside.filename().string(), outside.string(), std::string("sub/pic.png"),
          std::string(".."), std::string("."), std::string(""), std::string("a..png")}) {
        SCOPED_TRACE(name);
        log.clear();
        deleteFile(name);
        EXPECT_TRUE(log.contains("refused")) << "no refusal logged";
    }
    // A folder can have a bare name too, so this one is checked by its survival and not by a
    // refusal line.
    deleteFile("folder.png");
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(root / "sub" / "pic.png"));
    EXPECT_TRUE(fs::is_directory(root / "folder.png"));
    EXPECT_TRUE(fs::exists(root / "a..png"));
    // This file lies beside the writable folder, so the test removes it itself.
    fs::remove(outside);

    log.clear();
    // An acceptable name without a file gets a different message from a refused one.
    deleteFile("never-written.png");
    EXPECT_TRUE(log.contains("no such file"));
}

TEST_F(GameHost, DeleteFileRemovesALinkNotItsTarget) {
    const fs::path root = writablePath();
    touch(root / "target.png");
    fs::create_symlink(root / "target.png", root / "link.png");
    deleteFile("link.png");
    // symlink_status looks at the link itself. Plain exists() follows it and would also report
    // false for a link left dangling by the loss of its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / "link.png")));
    EXPECT_TRUE(fs::exists(root / "target.png"));
}

TEST_F(GameHost, TheMainMenusBackKeyRequestEndsTheProgram) {
    // Checked first, as otherwise the second expectation could pass without the call.
    ASSERT_FALSE(director()->isEnding());
    demoClass::getInstance();
    EXPECT_TRUE(director()->isEnding());
}

TEST_F(GameHost, OtherMethodsAreLoggedAndDoNothing) {
    vx::LogCapture log;
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::submitScore(3, "board");
    EXPECT_TRUE(log.contains("org/vanto2dx/cpp/AppActivity.mainScreenFalse ()V"));
    // The log line puts the argument values after the signature, strings in quotes.
    EXPECT_TRUE(log.contains("org/vanto2dx/cpp/AppActivity.submitScore (Ljava/lang/String;I)V \"board\", 3"));
    EXPECT_FALSE(director()->isEnding());
}

// The desktop program started through the game's own entry: the splash, then
// the main menu, whose back key ends the program.
TEST(GameProgram, ShowsTheSplashAndEndsOnTheMainMenusBackKey) {
    // The final 0 keeps a value that the environment already sets.
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
    std::string pattern = (fs::temp_directory_path() / "velmora-game-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, so pattern may be used as a
    // path only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const std::string shot = (dir / "splash.png").string();
    const std::string script = (dir / "run.txt").string();
    // The main menu takes the back key from 1 s after it arrives (at 1 s).
    std::ofstream(script) << "0.5 screenshot " << shot << "\n2.5 key back\n";

    vx::LogCapture log;
    // The shot at 0.5 s falls within the splash, and the key at 2.5 s comes after the menu starts
    // to accept it at 1 + 1 = 2 s. The 5 s limit only stops a run in which the key fails.
    const int status = desktop::runWithArgs(
        {"--headless", "--writable", (dir / "data").string(), "--seconds", "5", "--script", script},
        desktop::launchGame);
    EXPECT_EQ(status, desktop::kExitOk);
    EXPECT_TRUE(log.contains("SalonApp: host initialisation"));
    EXPECT_TRUE(log.contains("org/vanto2dx/cpp/AppActivity.getInstance ()V"));
    // Stays -1 if no summary line is found, which fails the check below.
    long frames = -1;
    for (const std::string& line : log.lines())
        if (line.find("s of game time") != std::string::npos)
            frames = std::stol(line.substr(line.find(':') + 1));
    EXPECT_GT(frames, 0);
    // At 60 frames a second the full run is 300 frames; ending near 2.5 s gives about 150.
    EXPECT_LT(frames, 5 * 60) << "the back key ends the run before its 5 s";

    vx::Image frame;
    ASSERT_TRUE(vx::loadImageFile(shot, frame));
    ASSERT_EQ(frame.width, 768);
    // The splash picture is expected to be drawn as the generated placeholder, so the same image
    // is made here for comparison.
    const vx::Image splash = vx::TextureCache::makePlaceholderImage("Splash.png", 768, 1024);
    // Two points near opposite corners show that the picture fills the frame the right way up.
    // Alpha is not compared, and a difference of 2 allows for rounding.
    for (const auto& [x, y] : {std::pair{40, 40}, std::pair{700, 980}}) {
        const uint8_t* got = frame.at(x, y);
        const uint8_t* want = splash.at(x, y);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 2) << "pixel " << x << "," << y;
    }
    // The error_code overload does not throw, so a failed clean-up cannot fail the test.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
