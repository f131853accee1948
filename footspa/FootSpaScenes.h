#pragma once
// The foot spa's scene entries. Every way into or across the series goes
// through these, so no scene includes another's header.
namespace vx {
class Scene;
}

namespace footspa {

vx::Scene* hubScene();         // "LevelScreenFootSpa"
vx::Scene* injuryCareScene();  // "InjuryView"
// "PlayArea": both legs to dress; a tap on a toe paints it (paintToe), and
// the painting pops back onto it.
vx::Scene* legDecorationScene();
vx::Scene* toePaintingScene();  // "PlayArea1", for the toe chosen last

// Makes toe 1..10 the one the painting scene works on, on its foot (0 for
// toes 1..5, 1 for 6..10), with saving allowed. Any other number is refused
// (logged) and changes nothing.
bool chooseToe(int toe);
// Chooses the toe and pushes the painting scene over the running scene,
// which stays underneath. False, and nothing pushed, for a refused toe.
bool paintToe(int toe);

}  // namespace footspa
