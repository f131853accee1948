#pragma once
// Scene transitions: a scene that shows the outgoing and the incoming scene
// for a while, then hands over to the incoming one.
//
// Run one with Director::replaceScene(TransitionX::create(duration, scene)).
// Life cycle, with the director's hand-over for transition scenes:
//   start (the transition enters): input is switched off, the outgoing scene
//     gets exit-transition-did-start, the incoming scene enters;
//   finish(): the transition replaces itself with the incoming scene through
//     Director::replaceScene (so a replace wrapper sees it too); at the switch
//     the incoming scene gets only enter-transition-did-finish (it has already
//     entered), then the transition exits: the outgoing scene gets exit and
//     clean-up, and input is switched on again, except when the incoming
//     scene switched it off while it was being made (before the transition
//     started) and nothing has switched it since: that lock is the scene's
//     own and it lifts it on its own timing. (A scene made long before it is
//     shown would count any lock since as its own; the game makes each
//     incoming scene right before its transition.)
// The outgoing scene is the scene running when the transition was made, or
// an empty scene when none runs. Both are drawn under the transition's own
// transform (a squash of the transition applies to both), outgoing first
// unless the incoming one is on top; the transition's own children draw over
// them.
#include "engine/base/Color.h"
#include "engine/scene/Scene.h"

namespace vx {

class LayerColor;

class TransitionScene : public Scene {
  public:
    static TransitionScene* create(float duration, Scene* scene);
    // False without an incoming scene, or when it is the outgoing scene.
    virtual bool initWithDuration(float duration, Scene* scene);

    bool isTransition() const override { return true; }

    // Hands over to the incoming scene. Runs once; later calls do nothing.
    virtual void finish();
    // Hides the outgoing scene and shows the incoming one.
    void hideOutShowIn();

    Scene* getInScene() const { return _inScene.get(); }
    Scene* getOutScene() const { return _outScene.get(); }
    float getDuration() const { return _duration; }
    bool isFinished() const { return _finished; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    TransitionScene() = default;
    // Which scene draws last (on top).
    virtual bool isInSceneOnTop() const { return true; }

    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
    float _duration = 0;
    bool _finished = false;
    bool _outSceneLeft = false;
    bool _inSceneLocked = false;              // see the life cycle above
    unsigned long long _switchesAtStart = 0;  // the input switch count after the start
};

// Fades the outgoing scene out to a colour over half the time, swaps, and
// fades the incoming scene in over the other half.
class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool initWithDuration(float duration, Scene* scene) override {
        return initWithDuration(duration, scene, Color3B::BLACK);
    }
    virtual bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    void onEnter() override;
    // The colour layer drawn over both scenes.
    LayerColor* getFadeLayer() const { return _fadeLayer; }

    static constexpr int kFadeLayerTag = 0xFADE;

  protected:
    TransitionFade() = default;
    bool isInSceneOnTop() const override { return false; }

    Color3B _color = Color3B::BLACK;
    LayerColor* _fadeLayer = nullptr;  // child
};

}  // namespace vx
