#pragma once
// The foot spa's scene entries. Every way into or across the series goes
// through these, so no scene includes another's header.
namespace vx {
class Scene;
}

namespace footspa {

vx::Scene* hubScene();            // "LevelScreenFootSpa"
vx::Scene* injuryCareScene();     // "InjuryView"
vx::Scene* legDecorationScene();  // "PlayArea": a stand-in with a way home until it is built

}  // namespace footspa
