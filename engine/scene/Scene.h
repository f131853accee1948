#pragma once
// The root of what the director shows: window-sized, centre anchor, anchor
// ignored for position (its position is its lower-left corner; scale and
// rotation pivot on the anchor).
#include "engine/scene/Node.h"

namespace vx {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
    bool isScene() const override { return true; }

    // Transition scenes answer true. The director then hands scene life
    // cycles to them at the switch point:
    // - switching TO a transition: the outgoing scene gets nothing from the
    //   director; the transition takes it over (exit-transition-did-start,
    //   exit and clean-up are its job). The transition itself enters normally.
    // - switching FROM a transition: the incoming scene is not entered again
    //   (the transition entered it); it only gets enter-transition-did-finish,
    //   then the transition scene gets exit and clean-up.
    virtual bool isTransition() const { return false; }

    // The input switch count (EventDispatcher::getSwitchCount) when the scene
    // was made. A transition into the scene tells by it whether input was
    // switched off by the scene's own making, a lock the scene lifts itself.
    unsigned long long getInputSwitchesAtCreation() const { return _inputSwitchesAtCreation; }

  protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Scene();

  private:
    unsigned long long _inputSwitchesAtCreation = 0;
};

// A new scene holding one new layer of type L: the game's createScene(). When
// the layer cannot be made the scene is returned empty.
template <class L>
Scene* sceneWithLayer() {
    Scene* scene = Scene::create();
    if (scene)
        if (L* layer = L::create()) scene->addChild(layer);
    return scene;
}

}  // namespace vx
