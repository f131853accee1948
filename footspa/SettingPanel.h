#pragma once
// Injury care's navigation menu: the settings button (tag 1001), which is
// itself the way home to the foot-spa hub, a previous button (1005) that
// stays hidden while the foot-spa page is 1, and a next button (1006) on to
// leg decoration. Its handler also knows a fold-out row of option buttons
// (1000 opens and closes it; 1002 music, 1003 effects, 1004 save and share)
// that setSettingPanel does not build: each of those branches acts only on
// the option items that exist and does the rest.
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

namespace vx {
class Scene;
}

class SettingPanel : public vx::Layer {
  public:
    static constexpr int kOpenCloseTag = 1000;
    static constexpr int kHomeTag = 1001;
    static constexpr int kMusicTag = 1002;
    static constexpr int kEffectsTag = 1003;
    static constexpr int kShareTag = 1004;
    static constexpr int kPreviousTag = 1005;
    static constexpr int kNextTag = 1006;
    static constexpr int kOptionItems = 5;  // 0 to 3 the option row, 4 previous
    static constexpr const char* kShareFile = "Image_Save.png";

    // A scene holding one panel without buttons.
    static vx::Scene* scene();
    static SettingPanel* create();
    bool init() override;

    // Builds the settings button, the previous and next buttons asked for,
    // and the menu holding them; layout 0 to 3 places them (others leave
    // back and next at (0, 0)).
    void setSettingPanel(bool hasBack, bool hasNext, int layout);
    // The callback of every button; the sender's tag picks the action.
    void ActionOnSettingPanel(vx::Ref* item);
    void HideSettingPanel();
    void ShowSettingPanel();
    void EnabledPanel();
    void DisabledPanel();
    void OpenSettingPanel();
    void sharing_btn();

    vx::MenuItemImage* settingsButton() const { return _settings.get(); }
    // Option item 0 to 3 (never built here) or 4, the previous button.
    vx::MenuItemImage* optionItem(int i) const { return _options[i].get(); }
    vx::MenuItemImage* previousButton() const { return _options[4].get(); }
    vx::MenuItemImage* nextButton() const { return _next.get(); }
    vx::Menu* menu() const { return _menu.get(); }
    bool isShareBusy() const { return _shareBusy; }
    bool isNextPressed() const { return _nextPressed; }
    bool isPreviousPressed() const { return _previousPressed; }
    int layout() const { return _layout; }
    int openState() const { return _open; }

  private:
    // The pressed look: to 0.9 avg and back in 0.1 s each.
    static void pulse(vx::Node* item);
    void click();
    void openOrClose();
    void toggleMusic();
    void toggleEffects();
    void saveAndShare();
    void previous();
    void next();
    // Stops the owning scene's frame work and timers on the way out.
    void stopOwner();
    vx::Vec2 settingsPlace() const;

    bool _shareBusy = false;
    int _layout = 0;
    bool _nextPressed = false;
    bool _previousPressed = false;
    int _open = 0;
    vx::RefPtr<vx::MenuItemImage> _settings;
    vx::RefPtr<vx::MenuItemImage> _options[kOptionItems];
    vx::RefPtr<vx::MenuItemImage> _next;
    vx::RefPtr<vx::Menu> _menu;
};
