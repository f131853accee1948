#pragma once
// Free functions every scene may call: creating and placing sprites, buttons,
// labels and backgrounds in design coordinates; tap feedback; pulses;
// particles; button, tool and pop-up sounds; the voice and rub-sound
// throttles; tools that slide in and out or fly back; small utilities.
//
// sx, sy and avg are the design factors of the moment (designScale()). Every
// sound is an effect played once at pitch 1, pan 0, gain 1 unless said; the
// functions that play one return its effect id.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/MenuItem.h"

namespace vx {
class Label;
class Node;
class ParticleSystem;
class Ref;
class Sprite;
class Texture2D;
}  // namespace vx
class ParticleSetup;

// --- design factors ------------------------------------------------------------

// sx = width / (width < height ? 768 : 1024), sy = height / (width > height ?
// 768 : 1024), avg their mean, from the window size in design units.
struct DesignScale {
    float sx = 1, sy = 1, avg = 1;
};
DesignScale designScale();
// A design point scaled by (sx, sy): where a node placed by design units goes.
vx::Vec2 designPoint(const vx::Vec2& design);

// The tag of a menu item or other node handed to a callback; kInvalidTag for anything else.
int tagOf(vx::Ref* item);
// Whether a point in the node's parent's space lies in its bounding box; false for no node.
bool hits(const vx::Node* node, const vx::Vec2& point);

// Action tags the library sets (each on the action the node itself runs, so
// a look-up by tag finds it).
constexpr int kTapEffectTag = 555;
constexpr int kPulseTag = 5556;
constexpr int kMoveBackTag = 5555;

// The stored gate of the tool entry sound.
constexpr const char* kSoundEntryKey = "Sound_Entry";

// --- sprites, buttons, labels, backgrounds ---------------------------------------
// Each is added to `parent` (required) and returned; null when its picture
// cannot be had (a full path that is missing, or strict asset mode).
// Positions are used as passed. Sprites get the scale (sx, sy) when the parent
// is a layer and keep their own under any other parent.

vx::Sprite* createSprite(vx::Node* parent, const std::string& file, float x, float y);
vx::Sprite* createSprite(vx::Node* parent, const std::string& file, const vx::Vec2& position);
vx::Sprite* createSprite(vx::Node* parent, const std::string& file, const vx::Vec2& position, int z);
vx::Sprite* createSprite(vx::Node* parent, const std::string& file, float x, float y, int z);
// Added at z 0, then given the z-order `z`.
vx::Sprite* createSprite(vx::Node* parent, vx::Texture2D* texture, float x, float y, int z);

// A full-window picture at the window centre: `tallFile` unscaled when it is
// given and the tall-screen flag is set, else `file` scaled (sx, sy).
vx::Sprite* createBackground(vx::Node* parent, const char* file, const char* tallFile);

// A two-picture item scaled (sx, sy), alone in a new menu at (x, y) added at
// z 0; a tap calls `handler` with the item. Returns the item.
vx::MenuItemImage* createButton(vx::Node* parent, const std::string& normalFile,
                                const std::string& selectedFile, vx::MenuItem::Callback handler, float x,
                                float y);
// The same with a member function of the parent as the handler.
template <class T>
vx::MenuItemImage* createButton(T* parent, const std::string& normalFile, const std::string& selectedFile,
                                void (T::*handler)(vx::Ref*), float x, float y) {
    return createButton(
        parent, normalFile, selectedFile, [parent, handler](vx::Ref* item) { (parent->*handler)(item); }, x,
        y);
}

// A left- and top-aligned label without a box, anchor (0.5, 0.7), at (x, y),
// scale (sx, sy), the given colour and tag, added at z 1: from a TrueType
// file, or from the platform's system font of that name.
vx::Label* createLabel(vx::Node* parent, const std::string& text, const std::string& fontFile, float x,
                       float y, float fontSize, const vx::Color3B& color, int tag);
vx::Label* createLabelSystem(vx::Node* parent, const std::string& text, const std::string& fontName, float x,
                             float y, float fontSize, const vx::Color3B& color, int tag);

// --- feedback and effects ----------------------------------------------------------

unsigned int TapSound();        // "Other button.mp3"
unsigned int TapButtonSound();  // "Tap Button.mp3"
// Back-out eased squash to 0.9 avg and back to avg in 0.2 s each, tagged 555;
// it ends at avg whatever the node's scale was.
void TapEffect(vx::Node* node);
// Forever: to 0.9 avg in 0.5 s, back to avg in 0.5 s; tagged 5556.
void ScaleInOutEffect(vx::Node* node);
// Unless the node already runs an action tagged 5556: after `delay`, a
// practically endless pulse from the node's own scale (sx0, sy0) to
// (sx0 + 0.1, sy0 + 0.1) and back, 0.5 s each way; the whole is tagged 5556.
void ScaleInOutEffect(vx::Node* node, float delay);
// Once: to 0.9 avg and back to avg in 0.2 s each; tagged 5556.
void ScaleInOutEffectOnce(vx::Node* node);
// A particle system from the list at `position` (as passed), added at z;
// removes itself when finished if `autoRemove`; stopped at once if
// `stopAtOnce` (the caller restarts it later).
vx::ParticleSystem* AddParticle(vx::Node* parent, const char* plistFile, const vx::Vec2& position,
                                bool stopAtOnce, bool autoRemove, int z);
// A burst layer of its own, added at z 1000, with one burst requested.
ParticleSetup* setParticle(vx::Node* parent, const vx::Vec2& position, float delay, bool big);

// --- sounds ------------------------------------------------------------------------

unsigned int playSFX(const std::string& file);
unsigned int ToolBackSound();    // "Tool back.mp3"
unsigned int ToolEntry();        // "object entry.mp3"
unsigned int ToolExit();         // "object entry.mp3"
unsigned int ToolEntrySound();   // "tool entry.mp3"
unsigned int PopUpEntry();       // "pop up Window open.mp3"
unsigned int PopUpExit();        // "pop up Window close.mp3"
unsigned int PopupOpenSound();   // "window pop up open.mp3"
unsigned int PopupCloseSound();  // "window pop up close.mp3"
unsigned int PutSound();         // "put sound.mp3"
unsigned int PlaySparkle();      // one of "Sparkle 2.mp3" .. "Sparkle 5.mp3" at random

// --- throttled sounds ----------------------------------------------------------------
// The throttles reopen on the director's scheduler, not on the node passed
// in, so they reopen on time even when that node leaves the scene first.

// Plays `file` as a voice unless one started less than 2 s ago (`appmanage`);
// a new voice first stops the previous one (`sndVocal`).
void playVocal(vx::Node* node, const std::string& file);
// One praise voice at random through playVocal.
void Appriciation(vx::Node* node);
// Opens the voice throttle at once.
void Appriciation_Manage();
// Plays a rub sound unless one started less than 0.5 s ago (`isRubbed`); the
// id goes to `rubSFX`.
void playRubSFX(vx::Node* node, const std::string& file);
void reSetIsRub();

// --- tool motions ------------------------------------------------------------------

// Slides a tool in from the right edge (only when it lies beyond it) or the
// left edge (only when it lies left of 0): after `delay`, show, move 1000 in
// 0.8 of `duration`, overshoot 70 and back in 0.1 each. The entry sound plays
// when `duration` > 0.1 and the stored "Sound_Entry" is 1.
void enterTool(vx::Node* node, bool fromRight, float delay, float duration);
// The reverse: to the right (only when on the left of the right edge) or the
// left (only when right of 0), ending hidden 1000 further out.
void exitTool(vx::Node* node, bool toRight, float delay, float duration);
// After `delay`, back to `home` with a back-out move of 0.45 s and "Tool
// back.mp3" for 0.2 s, then local z-order 1.
void ToolBackAction(vx::Node* node, const vx::Vec2& home, float delay);
// The same without the z-order change.
void ToolBackAction1(vx::Node* node, const vx::Vec2& home, float delay);
// After `delay`, a back-out move to `target` of 1.0 s; tagged 5555.
void MoveToPositionEffect(vx::Node* node, const vx::Vec2& target, float delay);
// After `delay` the moving copy jumps home (0.5 s, height 150, one jump) and
// is parked at (200000, 200000) (tagged 5555), with "Tool back.mp3" for
// 0.16 s; the resting tool shows itself when the jump ends.
void ToolBackToPositionEffect(vx::Node* movingNode, vx::Node* restingNode, const vx::Vec2& home, float delay);

// The rotation in degrees that turns a node at b to face a.
float rotateNodeToPoint(const vx::Vec2& a, const vx::Vec2& b);
// Whether p (in `space`'s coordinates) lies on `object`: its bounding box when
// `space` is its parent, else its unscaled content rectangle centred on its
// position carried into `space`.
bool isObjectIntersect(const vx::Vec2& p, vx::Node* object, vx::Node* space);

// --- utilities -----------------------------------------------------------------------

// 1..7 give the ice-cream colours; anything else white.
vx::Color3B getSelectedIceCreamColor(int type);
// out[0..count-1] = a random permutation of 0..count-1, each logged.
void GenerateRandomUniqueNSValue(int count, int* out);
// `format` with `value` put in (a printf format taking one int).
std::string getFormatedString(const char* format, int value);
// Kept for the panel and navigation helpers; they do nothing.
void Helper_panle_Come(vx::Sprite* sprite, const char* file, vx::Node* parent, int a, int b);
void Helper_panle_Go();
void Helper_Next_Commen();
void Helper_Prv_Commen();
