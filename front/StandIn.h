#pragma once
// Stand-in scenes for the road through the game until the scenes themselves
// are built: each shows its scene's name and ways on and back. The front
// issue replaces the main menu and the chooser, each series issue its hub.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace vx {
class Scene;
}

namespace standin {

// "Main_Scren": Play leads to the chooser (round fade 0.6 s); the back key
// asks the host (demoClass::getInstance); the one-time squash runs here.
vx::Scene* createMainMenu();
// "OtherLevelScreen": the four hubs (fade 0.5 s), Home and the back key back
// to the main menu.
vx::Scene* createChooser();
// The four hubs, each with Back to the chooser (fade 0.1 s). The bride hub
// also opens the dress-up and the show.
vx::Scene* createLevelScreen();         // "LevelScreen"
vx::Scene* createJewellerySelection();  // "jewlery_selection_phase"
vx::Scene* createFootSpaHub();          // "LevelScreenFootSpa"
vx::Scene* createFourthSeriesHub();     // "Level_Screen"
vx::Scene* createDressup();             // "Phase5_Dressup"
vx::Scene* createShow();                // "Phase6_Show"

// A stand-in: the title at the top and one menu entry per way out.
class StandInLayer : public vx::Layer {
  public:
    struct Way {
        std::string label;
        std::function<void()> go;
    };
    static StandInLayer* create(const std::string& title, std::vector<Way> ways,
                                std::function<void()> backKey = nullptr);
    bool init(const std::string& title, std::vector<Way> ways, std::function<void()> backKey);

    const std::string& title() const { return _title; }
    const std::vector<Way>& ways() const { return _ways; }
    // Runs the way of that label; false when there is none.
    bool take(const std::string& label);

  private:
    std::string _title;
    std::vector<Way> _ways;
};

}  // namespace standin
