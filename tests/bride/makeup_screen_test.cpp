// What the makeup scene puts on the screen, read back from a drawn frame: the
// pictures are plain colours dropped in as art, so a pixel tells which one
// is on top.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bride/BrideRecords.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "tests/bride/MakeupHarness.h"

namespace {

using makeup::Face;
using makeup_test::MakeupHarness;
using vx::Color4B;
using vx::Vec2;

class MakeupScreen : public MakeupHarness {
  protected:
    void SetUp() override {
        MakeupHarness::SetUp();
        _art = writablePath() + "art/";
        std::filesystem::create_directories(_art);
        vx::FileUtils::getInstance()->addSearchPath(_art, true);
    }
    void writeArt(const std::string& name, const Color4B& colour, int width, int height) {
        const vx::Image image = solidImage(colour, width, height);
        ASSERT_TRUE(vx::savePNG(_art + name, image.pixels.data(), width, height, vx::PngOptions{}));
    }

  private:
    std::string _art;
};

TEST_F(MakeupScreen, TheLipsAreDrawnOverTheFace) {
    const Color4B skin(40, 90, 200, 255), lipstick(220, 30, 60, 255);
    writeArt("Phase2_SpaView_Face.png", skin, 380, 520);
    writeArt("Phase3_Use_Lips3.png", lipstick, 110, 46);
    bride::resetBrideLook();
    enter();
    vx::Sprite* lips = view->face(Face::Lips);
    const Vec2 onLips = seen(lips);
    const Vec2 besideLips = lips->convertToWorldSpace(Vec2(-40, 23));

    tapTool(10, 2);
    advance(0.5f);  // the burst over the lips has died away
    vx::Image frame = drawFrame();
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, onLips), lipstick));
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, besideLips), skin)) << "the face lies beneath";

    tapTool(10, 2);  // off: the default lips, still over the face
    advance(0.5f);
    frame = drawFrame();
    EXPECT_FALSE(colorNear(pixelAtDesign(frame, onLips), lipstick, 10));
    EXPECT_FALSE(colorNear(pixelAtDesign(frame, onLips), skin, 10));

    SelectedItem[8] = 3;  // a later visit draws them from the record
    enter();
    frame = drawFrame();
    EXPECT_TRUE(colorNear(pixelAtDesign(frame, seen(view->face(Face::Lips))), lipstick));
}

}  // namespace
