// Whole-scene frames at 768 x 1024 headless: each scene of the table is
// entered as the game enters it, its opening is let run, and then a few
// hundred frames (update + draw, each finished with glFinish so unfinished
// work does not just queue up) are timed one by one. Each scene reports the
// median and 99th-percentile frame; the frame of one full-screen blended quad
// runs in the same process first, as the fill floor of this machine, and is
// timed again after each of a scene's frames: the scene's ratio is to the
// median of those.
//
// The goal for every scene is a median within 2.5 times the fill floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/Globals.h"
#include "app/SalonApp.h"
#include "app/SceneSwitch.h"
#include "bride/BrideScenes.h"
#include "bride/Phase2_SpaView.h"
#include "bride/Phase5_Dressup.h"
#include "bride/Phase6_Show.h"
#include "bride/hair_salon.h"
#include "bride/parfum_popup.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GL.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "footspa/FootSpaScenes.h"
#include "footspa/InjuryView.h"
#include "footspa/PlayArea.h"
#include "front/Main_Scren.h"
#include "front/OtherLevelScreen.h"
#include "front/SplashScreen.h"
#include "jewellery/Character_With_Jewellery.h"
#include "jewellery/JewelleryDesignView.h"
#include "jewellery/jewlery_selection_phase.h"
#include "salon/Camera_fnal_main.h"
#include "salon/DressUpView.h"
#include "salon/Makeup_View.h"
#include "salon/SalonScenes.h"
#include "salon/SpaView.h"

namespace {

constexpr int kWidth = 768, kHeight = 1024;
constexpr int kFrames = 300;
constexpr float kFrame = 1.0f / 60;

// What a set-up may do to the entered scene: step frames and touch it, the
// input arriving in the next frame's input phase as the platform's does.
class SceneBench {
  public:
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) vx::Director::getInstance()->stepFrame(kFrame);
    }
    void advance(float seconds) { step(static_cast<int>(seconds * 60 + 0.999f)); }
    void down(const vx::Vec2& p, int id = 0) { queue(&vx::EventDispatcher::dispatchTouchesBegan, p, id); }
    void move(const vx::Vec2& p, int id = 0) { queue(&vx::EventDispatcher::dispatchTouchesMoved, p, id); }
    void up(const vx::Vec2& p, int id = 0) { queue(&vx::EventDispatcher::dispatchTouchesEnded, p, id); }
    void tap(const vx::Vec2& p, int id = 0) {
        down(p, id);
        up(p, id);
    }
    vx::Scene* scene() const { return vx::Director::getInstance()->getRunningScene(); }
    // The first layer of the running scene.
    vx::Node* layer() const {
        vx::Scene* s = scene();
        return s && s->getChildrenCount() > 0 ? s->getChildren()[0] : nullptr;
    }

    // Run before each timed frame (frame 0, 1, ...), e.g. to keep a finger moving.
    std::function<void(SceneBench&, int frame)> everyFrame;

    void pump() {
        std::vector<std::function<void()>> work;
        work.swap(_pending);
        for (auto& w : work) w();
    }

  private:
    using Dispatch = void (vx::EventDispatcher::*)(const std::vector<vx::TouchInput>&);
    void queue(Dispatch dispatch, const vx::Vec2& p, int id) {
        std::vector<vx::TouchInput> input{{id, p, vx::Vec2(p.x, kHeight - p.y)}};
        _pending.push_back(
            [dispatch, input] { (vx::Director::getInstance()->getEventDispatcher()->*dispatch)(input); });
    }
    std::vector<std::function<void()>> _pending;
};

using MakeScene = vx::Scene* (*)();
using SetUp = void (*)(SceneBench&);

struct SceneEntry {
    const char* name;
    MakeScene make;
    SetUp setUp = nullptr;     // run once the opening has finished
    float openingSeconds = 3;  // input waits, entries and fades of the scene
};

// The board the selection opens first.
vx::Scene* crownBoard() {
    JewelleryNo = 1;
    return JewelleryDesignView::createScene();
}

// The splash would leave for the main menu during the timed frames.
void keepSplash(SceneBench& b) {
    if (vx::Node* layer = b.layer()) layer->unschedule("splash");
}

// The perfume with its first colour poured, so the fire and the boiling run.
void pourOnePerfume(SceneBench& b) {
    auto* scene = dynamic_cast<parfum_popup*>(b.layer());
    if (!scene) return;
    const int n = scene->targetColour(0);
    const vx::Vec2 bottle = scene->panel()->convertToWorldSpace(scene->home(n));
    b.down(bottle);
    b.step();
    b.move(scene->convertToWorldSpace(vx::Vec2(370, 340)));
    b.step();
    b.up(bottle);
    b.advance(5.0f);
}

// The face spa with the blue mask being painted: the finger keeps stroking
// across the neck, below the coverage marks, so the painting never completes
// and every frame stamps a stroke into the canvas.
void paintTheBlueMask(SceneBench& b) {
    auto* spa = dynamic_cast<Phase2_SpaView*>(b.layer());
    if (!spa) return;
    b.tap(spa->nextArrow()->getParent()->convertToWorldSpace(spa->nextArrow()->getPosition()));
    b.advance(0.6f);
    vx::Sprite* bottle = spa->tool(6);
    b.down(bottle->getParent()->convertToWorldSpace(bottle->getPosition()));
    b.step();
    b.everyFrame = [spa](SceneBench& bench, int frame) {
        const int phase = frame % 60;
        const float x = 250 + 10 * static_cast<float>(phase < 30 ? phase : 60 - phase);
        bench.move(spa->convertToWorldSpace(vx::Vec2(x, 200 + (frame % 2) * 8)));
    };
}

// The hair salon with the potion poured and the comb in hand: the finger
// keeps stroking, over the hair one frame in seven, so the half-way change
// comes and goes during the timed frames but the styling never completes.
void combTheHair(SceneBench& b) {
    auto* salon = dynamic_cast<hair_salon*>(b.layer());
    if (!salon || !salon->potion()) return;
    vx::Sprite* potion = salon->potion();
    b.down(salon->convertToWorldSpace(potion->getPosition()));
    b.step();
    b.move(salon->convertToWorldSpace(vx::Vec2(452, 785)));
    b.step();
    b.advance(3.6f);
    vx::Sprite* comb = salon->tool(1);
    if (!comb) return;
    b.down(salon->convertToWorldSpace(comb->getPosition()));
    b.step();
    b.everyFrame = [salon](SceneBench& bench, int frame) {
        const float y = frame % 7 == 0 ? 474 : 820;
        bench.move(salon->convertToWorldSpace(vx::Vec2(393 + (frame % 2) * 4, y)));
    };
}

// The photo show with the star fall and the fireworks on: the effects row
// slid in and two of its switches tapped.
void twoShowEffects(SceneBench& b) {
    auto* show = dynamic_cast<Phase6_Show*>(b.layer());
    if (!show) return;
    auto tapOn = [&b, show](vx::Node* node, float wait) {
        if (!node) return;
        b.tap(show->convertToWorldSpace(node->getPosition()));
        b.advance(wait);
    };
    tapOn(show->sideButton(show::kEffectsButton), 2.1f);
    tapOn(show->effectButton(1), 0.6f);
    tapOn(show->effectButton(5), 3.0f);
}

// Injury care as the shower leaves it: every water drop trickling.
void startTheDrops(SceneBench& b) {
    if (auto* injury = dynamic_cast<InjuryView*>(b.layer())) injury->setDropAnimation();
}

// Injury care with the pink mask being brushed on: one check point passed,
// so the whole mask lies under the legs' snapshot, then the finger strokes
// back and forth across the legs below the check points, 15 units a frame (a
// brisk brushing hand), so the mask never completes and every frame stamps a
// stroke into the mask texture.
void brushThePinkMask(SceneBench& b) {
    auto* injury = dynamic_cast<InjuryView*>(b.layer());
    if (!injury) return;
    auto at = [injury](const vx::Vec2& p) { return injury->convertToWorldSpace(p); };
    vx::MenuItemImage* right = injury->rightArrowItem.get();
    for (int page = 0; page < 2; ++page) {
        b.tap(right->getParent()->convertToWorldSpace(right->getPosition()));
        b.advance(0.6f);
    }
    b.down(at(injury::kTray[injury::kScrub1].position));
    b.step();
    for (int k : {40, 41}) {
        b.move(at(injury::kCheckPointTable[k] - injury::kEraserFromStroke));
        b.step();
    }
    b.everyFrame = [at](SceneBench& bench, int frame) {
        const int phase = frame % 32;
        const float x = 250 + 15 * static_cast<float>(phase <= 16 ? phase : 32 - phase);
        bench.move(at(vx::Vec2(x, 200) - injury::kEraserFromStroke));
    };
}

// Toe painting as leg decoration opens it: a toe chosen and the painting
// pushed over the leg scene, its panels and first strip arrived.
void paintToeThree(SceneBench& b) {
    footspa::paintToe(3);
    b.advance(1.1f);
}

// Toe painting with the finger at work: every frame a new stroke on the nail
// (so a fifth layer is flattened into the base canvas) and a 60-unit move
// along it (60 brush stamps).
void strokeToeThree(SceneBench& b) {
    paintToeThree(b);
    vx::Node* toe = b.layer();
    if (!toe) return;
    // One long stroke, as a finger paints: it goes down once and then moves
    // 6 units a frame back and forth across the nail. Landing and lifting
    // happen once a stroke, not every frame.
    b.down(toe->convertToWorldSpace(vx::Vec2(330, 600)));
    b.step();
    b.everyFrame = [toe](SceneBench& bench, int frame) {
        const int leg = frame % 20;
        const float x = 330 + 6 * static_cast<float>(leg < 10 ? leg : 20 - leg);
        bench.move(toe->convertToWorldSpace(vx::Vec2(x, 600 + static_cast<float>(frame % 7))));
    };
}

// The fourth series' makeup with an earring dragged over the face: the panel
// turned to the earrings, their list slid in, and the copy under the finger
// every frame.
void dragAnEarring(SceneBench& b) {
    auto* view = dynamic_cast<Makeup_View*>(b.layer());
    if (!view) return;
    auto at = [](vx::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); };
    for (int page = 0; page < 3; ++page) {
        b.tap(at(view->nextArrow()));
        b.advance(0.5f);
    }
    b.tap(at(view->thumbnail(8)));
    b.advance(0.6f);
    b.down(at(view->entry(8, 1)));
    b.step();
    b.everyFrame = [view](SceneBench& bench, int frame) {
        const float x = 300 + 4 * static_cast<float>(frame % 50);
        bench.move(view->convertToWorldSpace(vx::Vec2(x, 500)));
    };
}

// Leg decoration with the welcome answered, the left leg dressed and the
// design strip open.
void dressTheLeftLeg(SceneBench& b) {
    auto* legs = dynamic_cast<PlayArea*>(b.layer());
    if (!legs || !legs->popupYesButton) return;
    legs->welcome_message_action(legs->popupYesButton.get());
    b.advance(3.6f);
    legs->Ring_scroll_action(legs->strips[leg::kSlipperStrip].items[3].get());
    legs->Tattoo_scroll_action(legs->strips[leg::kTattooStrip].items[2].get());
    legs->Nailsuit_scroll_action(legs->strips[leg::kAnkletStrip].items[5].get());
    legs->Nail_scroll_action(legs->strips[leg::kNailStrip].items[4].get());
    vx::Sprite* tool = legs->toolIcons[1].get();
    b.tap(tool->getParent()->convertToWorldSpace(tool->getPosition()));
    b.advance(1.6f);
}

// Toe t's pictures as the painting scene leaves them: a painted nail box
// about (383, 630) and a square of stickers on it.
void writePaintedToe(int t) {
    const std::string folder = vx::FileUtils::getInstance()->getWritablePath();
    auto picture = [](const std::string& path, const vx::Rect& box, uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
        for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
            for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
                uint8_t* p = &px[(static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4];
                p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
            }
        vx::savePNG(path, px.data(), kWidth, kHeight, {});
    };
    const std::string n = std::to_string(t);
    picture(folder + "Image_PhotoSave_Hand" + n + ".png", vx::Rect(273, 490, 220, 280), 220, 40, 90);
    picture(folder + "Image_PhotoSave_Sticker" + n + ".png", vx::Rect(353, 600, 60, 60), 40, 200, 90);
}

// Leg decoration with the welcome answered and all ten toes painted, the
// right leg's five on screen.
void paintTenToes(SceneBench& b) {
    auto* legs = dynamic_cast<PlayArea*>(b.layer());
    if (!legs || !legs->popupYesButton) return;
    legs->welcome_message_action(legs->popupYesButton.get());
    b.advance(3.6f);
    for (int t = 1; t <= 10; ++t) {
        if (t == 6) legs->Small_Side_Pannel_2(legs->leftLegButton.get());
        writePaintedToe(t);
        isPlayarea_finger_1 = t;
        isPlayarea = true;
        b.step();
    }
}

// Apply to all handed back every frame: five nails cut from one painting
// (and five by-product pictures written) in each timed frame.
void applyToAllEveryFrame(SceneBench& b) {
    auto* legs = dynamic_cast<PlayArea*>(b.layer());
    if (!legs || !legs->popupYesButton) return;
    legs->welcome_message_action(legs->popupYesButton.get());
    b.advance(3.6f);
    writePaintedToe(3);
    b.everyFrame = [](SceneBench&, int) {
        isPlayarea_finger_1 = 3;
        isApplyToAll = true;
    };
}

// The fourth series' dress-up with the sari chosen: its panel and the hue
// slider shown, which the frame update sets every frame.
void showTheSariSlider(SceneBench& b) {
    auto* view = dynamic_cast<DressUpView*>(b.layer());
    if (!view) return;
    auto at = [](vx::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); };
    b.tap(at(view->toolButton(salon::dressup::kSareeTool)));
    b.advance(1.1f);
    b.tap(at(view->thumb(salon::dressup::kSareeTool - 1, 2)));
    b.advance(0.6f);
}

// The fourth series' photo scene with a photo taken: its pop-up open over the
// character.
void openThePhotoPopup(SceneBench& b) {
    auto* photo = dynamic_cast<Camera_fnal_main*>(b.layer());
    if (!photo) return;
    vx::Node* camera = photo->cameraButton();
    b.tap(camera->getParent()->convertToWorldSpace(camera->getPosition()));
    b.advance(1.2f);
}

// The fourth series' spa on page 1 with the brush in hand, stroking back and
// forth along one line across the face, 15 units a frame (a brisk brushing
// hand), so the mask never completes and every frame stamps a stroke into the
// face copy.
void brushTheSpaMask(SceneBench& b) {
    auto* spa = dynamic_cast<SpaView*>(b.layer());
    if (!spa || !spa->nextArrow) return;
    auto at = [spa](const vx::Vec2& p) { return spa->convertToWorldSpace(p); };
    vx::MenuItemImage* next = spa->nextArrow.get();
    b.tap(next->getParent()->convertToWorldSpace(next->getPosition()));
    b.advance(0.9f);
    const vx::Rect brush = spa->maskBrushes[0]->getBoundingBox();
    b.down(at(vx::Vec2(brush.getMidX(), brush.getMidY())));
    b.step();
    b.everyFrame = [at](SceneBench& bench, int frame) {
        const int phase = frame % 32;
        const float x = 290 + 15 * static_cast<float>(phase <= 16 ? phase : 32 - phase);
        bench.move(at(vx::Vec2(x, 420)));
    };
}

// The spa's shower held over the face with nothing to wash: the spray runs,
// the shower ticks every frame and the drops come in.
void showerTheSpa(SceneBench& b) {
    auto* spa = dynamic_cast<SpaView*>(b.layer());
    if (!spa || !spa->shower) return;
    auto at = [spa](const vx::Vec2& p) { return spa->convertToWorldSpace(p); };
    const vx::Rect shower = spa->shower->getBoundingBox();
    b.down(at(vx::Vec2(shower.getMidX(), shower.getMidY())));
    b.step();
    b.everyFrame = [at](SceneBench& bench, int frame) {
        bench.move(at(vx::Vec2(500 + static_cast<float>(frame % 2), 480)));
    };
}

// Every built scene, one entry each: whoever builds a scene adds its line
// here (with a set-up when its typical frame needs a finger on the screen).
const SceneEntry kScenes[] = {
    {"splash", &SplashScreen::createScene, &keepSplash, 0.5f},
    {"main_menu", &Main_Scren::createScene},
    {"chooser", &OtherLevelScreen::createScene},
    {"bride_hub", &bride::hubScene},
    {"face_spa", &bride::faceSpaScene, &paintTheBlueMask, 2.5f},
    {"makeup", &bride::makeupScene},
    {"dressup", &Phase5_Dressup::createScene},
    {"photo_show", &bride::showScene, &twoShowEffects, 7.2f},
    {"perfume", &bride::perfumeScene, &pourOnePerfume, 6.5f},
    {"hair_salon", &bride::hairSalonScene, nullptr, 3.5f},
    {"hair_salon_combing", &bride::hairSalonScene, &combTheHair, 3.5f},
    {"jewellery_selection", &jewlery_selection_phase::createScene},
    {"jewellery_board", &crownBoard},
    {"jewellery_character", &Character_With_Jewellery::createScene},
    {"footspa_hub", &footspa::hubScene},
    {"footspa_injury", &footspa::injuryCareScene, &startTheDrops},
    {"footspa_toe", &footspa::legDecorationScene, &paintToeThree, 0.5f},
    {"footspa_toe_stroke", &footspa::legDecorationScene, &strokeToeThree, 0.5f},
    {"footspa_injury_mask", &footspa::injuryCareScene, &brushThePinkMask},
    {"footspa_leg", &PlayArea::scene, &dressTheLeftLeg, 0.5f},
    {"footspa_leg_painted", &PlayArea::scene, &paintTenToes, 0.5f},
    {"footspa_leg_apply_all", &PlayArea::scene, &applyToAllEveryFrame, 0.5f},
    {"salon_hub", &salon::hubScene},
    {"salon_makeup", &salon::makeupScene, &dragAnEarring},
    {"salon_dressup", &salon::dressupScene, &showTheSariSlider, 1.2f},
    {"salon_photo", &salon::photoScene, &openThePhotoPopup, 3.1f},
    {"salon_spa_brush", &salon::spaScene, &brushTheSpaMask, 1.2f},
    {"salon_spa_shower", &salon::spaScene, &showerTheSpa, 1.2f},
};

struct Frames {
    double median = 0, p99 = 0;
    unsigned drawCalls = 0;
    double screensOfFill = 0;  // pixels the last frame's draws covered, in windows
    double floor = 0;          // the fill floor's median among the row's frames
};
std::vector<std::pair<std::string, Frames>> g_results;

Frames summarise(std::vector<double> ms) {
    Frames f;
    if (ms.empty()) return f;
    std::sort(ms.begin(), ms.end());
    f.median = ms[ms.size() / 2];
    f.p99 = ms[std::min(ms.size() - 1, static_cast<std::size_t>(ms.size() * 0.99))];
    return f;
}

// One frame of the running scene, finished, in milliseconds.
double timeOneFrame() {
    const auto start = std::chrono::steady_clock::now();
    vx::Director::getInstance()->stepFrame(kFrame);
    vx::gl.Finish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The fill floor's picture: texels that differ, as a picture's do. A
// one-colour picture is stored as a single texel, and filling the window from
// it costs far less than filling it from a whole picture.
vx::Texture2D* floorTexture() {
    vx::Image image;
    image.width = kWidth;
    image.height = kHeight;
    image.pixels.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 128);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) image.pixels[i] = static_cast<uint8_t>(i / 4);
    return vx::Texture2D::createWithImage(image);
}

// The fill floor's scene: one full-window blended quad.
vx::Scene* floorScene() {
    vx::Scene* scene = vx::Scene::create();
    vx::Sprite* quad = vx::Sprite::createWithTexture(floorTexture());
    quad->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    scene->addChild(quad);
    return scene;
}

// The floor drawn beside a running scene, outside the frame loop: the same
// draw, swap and finish as the loop's frame of the floor scene, so floor
// frames can be timed between the scene's own.
class FloorBeside {
  public:
    FloorBeside() : _scene(floorScene()) { _scene->retain(); }
    ~FloorBeside() { _scene->release(); }
    FloorBeside(const FloorBeside&) = delete;
    FloorBeside& operator=(const FloorBeside&) = delete;

    double timeOneFrame() {
        const auto start = std::chrono::steady_clock::now();
        vx::GLView* view = vx::GLView::getInstance();
        view->drawScene(_scene, view->fillsScreen());
        view->swapBuffers();
        vx::gl.Finish();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

  private:
    vx::Scene* _scene;
};

// Times kFrames frames of the running scene. With a floor beside it, a floor
// frame is timed after each of the scene's, and the row's floor is the median
// of those: this machine's load drifts over a run (it is a shared virtual
// machine), and only floor frames taken among the scene's own see the same
// load as they do.
void timeFrames(benchmark::State& state, const std::string& name, SceneBench* bench,
                FloorBeside* floor = nullptr) {
    std::vector<double> ms, floorMs;
    ms.reserve(kFrames);
    floorMs.reserve(kFrames);
    Frames f;
    int frame = 0;
    for (auto _ : state) {
        if (bench && bench->everyFrame) bench->everyFrame(*bench, frame);
        vx::Renderer& renderer = vx::Renderer::getInstance();
        renderer.resetStats();
        const double took = timeOneFrame();
        // What the scene's frame asked of the GL, before the floor's frame adds its own.
        f.drawCalls = renderer.getDrawCalls();
        f.screensOfFill = renderer.getFilledPixels() / (static_cast<double>(kWidth) * kHeight);
        state.SetIterationTime(took / 1000);
        ms.push_back(took);
        if (floor) floorMs.push_back(floor->timeOneFrame());
        ++frame;
    }
    const Frames times = summarise(ms);
    f.median = times.median;
    f.p99 = times.p99;
    f.floor = summarise(floorMs).median;
    state.counters["median_ms"] = f.median;
    state.counters["p99_ms"] = f.p99;
    // Draw calls of the last timed frame: what batching leaves to the GL.
    state.counters["draw_calls"] = f.drawCalls;
    // Deterministic, unlike the times: what the frame asks the rasteriser to fill.
    state.counters["fill_screens"] = f.screensOfFill;
    if (floor) state.counters["floor_ms"] = f.floor;
    g_results.emplace_back(name, f);
}

// A fresh frame loop as the game's start-up leaves it.
void freshDirector(SceneBench* bench) {
    vx::Director* director = vx::Director::getInstance();
    director->reset();
    installReplaceWrapper();
    vx::GLView::getInstance()->installDrawHook();
    if (bench) director->setInputPump([bench] { bench->pump(); });
}

void BM_FillFloor(benchmark::State& state) {
    freshDirector(nullptr);
    vx::Director::getInstance()->runWithScene(floorScene());
    vx::Director::getInstance()->stepFrame(kFrame);
    timeFrames(state, "fill_floor", nullptr);
    vx::Director::getInstance()->reset();
}

void BM_Scene(benchmark::State& state, const SceneEntry& entry) {
    SceneBench bench;
    freshDirector(&bench);
    vx::Director::getInstance()->runWithScene(entry.make());
    bench.advance(entry.openingSeconds);
    if (entry.setUp) entry.setUp(bench);
    FloorBeside floor;
    timeFrames(state, entry.name, &bench, &floor);
    vx::Director::getInstance()->reset();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
    benchmark::Initialize(&argc, argv);

    std::string writable = (std::filesystem::temp_directory_path() / "vx-scene-bench-XXXXXX").string();
    if (!mkdtemp(writable.data())) {
        std::fprintf(stderr, "no writable folder\n");
        return 1;
    }
    vx::FileUtils::getInstance()->setWritablePath(writable + "/");
    vx::FileUtils::getInstance()->setSearchPaths({VX_SOURCE_ASSETS});
    vx::UserDefault::reopen();
    vx::GLView* view = vx::GLView::createOffscreen(kWidth, kHeight);
    if (!view) {
        std::fprintf(stderr, "no offscreen GL view\n");
        return 1;
    }
    view->setSwapInterval(0);
    // The game's own start-up sets the globals and the design size; its
    // splash is dropped with the first fresh frame loop.
    startGame();

    benchmark::RegisterBenchmark("fill_floor", &BM_FillFloor)
        ->Iterations(kFrames)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    for (const SceneEntry& entry : kScenes)
        benchmark::RegisterBenchmark(entry.name, [&entry](benchmark::State& s) { BM_Scene(s, entry); })
            ->Iterations(kFrames)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();

    // Each ratio is to the fill floor timed among its row's frames (the first
    // row's own, for the floor itself), all in this same run.
    double first = 0;
    for (const auto& [name, f] : g_results)
        if (name == "fill_floor") first = f.median;
    std::printf("\n%-24s %10s %10s %10s %8s %8s %10s\n", "frame (ms)", "median", "p99", "floor", "x floor",
                "draws", "fill (scr)");
    for (const auto& [name, f] : g_results) {
        const double floor = f.floor > 0 ? f.floor : first;
        std::printf("%-24s %10.3f %10.3f %10.3f %8.2f %8u %10.2f\n", name.c_str(), f.median, f.p99, floor,
                    floor > 0 ? f.median / floor : 0.0, f.drawCalls, f.screensOfFill);
    }
    benchmark::Shutdown();
    vx::Director::getInstance()->reset();
    vx::GLView::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(writable, ignored);
    return 0;
}
