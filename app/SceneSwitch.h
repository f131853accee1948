#pragma once
// Scene switching with the stored vertical scale. Every replace in the game
// goes through the director; the wrapper installed here adds the squash that
// leaves room for the host's advertisement banner.
namespace vx {
class Scene;
}

// The settings key of the vertical scale every replaced scene receives.
inline constexpr const char* kScaleRatioKey = "Scale_Ratio";
// The squash the main menu and the host's view scaling apply.
inline constexpr float kBannerSquash = 0.91f;

// Installs replaceWithStoredScale as the director's replace wrapper.
void installReplaceWrapper();

// The extended replace:
//  1. nothing runs yet: the scene is run as the first scene, unscaled;
//  2. the scene is already the pending scene: nothing happens;
//  3. the engine's replace;
//  4. the running scene's own actions stop and its vertical scale becomes 1;
//  5. the scene's vertical scale becomes the stored ratio if it differs.
void replaceWithStoredScale(vx::Scene* scene);

// The stored "Scale_Ratio"; a missing or non-positive value reads as 1.0, so
// a scene is never squashed to nothing.
float storedScaleRatio();

// The main menu's one-time squash: when a scene runs and it has not been done
// in this process, sets isFirstTimeScale, squashes the running scene to 0.91
// and stores that ratio. True when it acted (the caller then unschedules it).
bool applyFirstTimeScale();
