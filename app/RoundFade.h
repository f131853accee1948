#pragma once
// The round fade: a frame with a round opening closes on the outgoing scene
// and opens again on the incoming one.
//
// The picture "FxTransitionRoundFade.png" sits at the window centre above
// both scenes at scale 17, shrinks to 1 over half the time, the scenes swap,
// and it grows back to 17 over the other half; then the incoming scene takes
// over. Input is off from the start to the hand-over, and after it while a
// lock the incoming scene set as it was made lasts (vx::TransitionScene).
// Without the picture the swap and the hand-over still happen on the same
// timing, so the game never stays between scenes with input off.
#include "engine/scene/Transition.h"

class TransitionRoundFade : public vx::TransitionScene {
  public:
    static constexpr const char* kPicture = "FxTransitionRoundFade.png";
    static constexpr int kPictureTag = 0x0F0ADE;
    static constexpr float kOpenScale = 17.0f;

    static TransitionRoundFade* create(float duration, vx::Scene* scene);

    void onEnter() override;
    void onExit() override;

  protected:
    TransitionRoundFade() = default;
};
