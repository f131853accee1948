/*
 * Builds and places scene nodes, runs stock actions on them and plays effects, all through the
 * engine's shared director, scheduler and audio engine. Scaling goes through designScale(), which
 * reads the window size afresh on each call, while positions are taken as the caller passes them.
 * Most of the state lives outside these functions: the voice and rub throttles and their last
 * sound ids are globals, and the tool entry gate is a stored setting. The motion helpers only
 * queue actions and return at once, so their effects appear over the following frames.
 */
#include "common/HelperFunctions.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "app/Globals.h"
#include "common/FxActions.h"
#include "common/ParticleSetup.h"
#include "common/ServiceGlobals.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using namespace vx;

namespace {

Size winSize() {
    return Director::getInstance()->getWinSize();
}

unsigned int playOnce(const std::string& file) {
    return AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// Sets `flag` back to `open` after `seconds` on the director's scheduler,
// under a target of its own, so no scene's clean-up can drop it. A new call
// while one is pending re-arms it from now.
template <class T>
void reopenLater(T& flag, T open, float seconds, const char* key) {
    // The flag's address doubles as the scheduler target, and the callback writes through a
    // reference to it, so `flag` has to outlive the wait; a local variable would not do.
    Director::getInstance()->getScheduler()->scheduleOnce([&flag, open](float) { flag = open; }, &flag, key,
                                                          seconds, false);
}

Sprite* placeSprite(Node* parent, Sprite* sprite, const Vec2& position, int z) {
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    // Only children of a layer are scaled here. A sprite put under another sprite already inherits
    // that parent's scale, and scaling it again would apply the factor twice.
    if (parent->isLayer()) {
        const DesignScale d = designScale();
        sprite->setScale(d.sx, d.sy);
    }
    parent->addChild(sprite, z);
    return sprite;
}

Label* placeLabel(Node* parent, Label* label, float x, float y, const Color3B& color, int tag) {
    if (!label) return nullptr;
    const DesignScale d = designScale();
    label->setAnchorPoint(Vec2(0.5f, 0.7f));
    label->setPosition(x, y);
    label->setScale(d.sx, d.sy);
    label->setColor(color);
    parent->addChild(label, 1, tag);
    return label;
}

// Durations are worked out in double and narrowed, as the tool tables give them.
float part(float duration, double share) {
    // With a duration of 0.5, a share of 0.8 gives 0.4 and a share of 0.1 gives 0.05.
    return static_cast<float>(share * static_cast<double>(duration));
}

// The tool entry sound and its 2 s gate (see enterTool).
void toolEntrySound(Node* node, float delay, float duration) {
    UserDefault* store = UserDefault::getInstance();
    // The comparison is made in double, where 0.1f is slightly more than 0.1, so a duration of
    // exactly 0.1f still sounds; comparing in float would silence it. The negated form also turns
    // NaN away.
    if (!(static_cast<double>(duration) > 0.1) || store->getIntegerForKey(kSoundEntryKey) != 1) return;
    node->runAction(Sequence::create(DelayTime::create(delay),
                                     FxSoundAction::create("object entry.mp3", 0.31f, 0), nullptr));
    // The gate closes at the call, not when the sound starts, so several tools sent in together
    // make one sound. The 2 s also count from the call: with a delay of 0.5 the gate opens 1.5 s
    // after the sound began.
    store->setIntegerForKey(kSoundEntryKey, 0);
    node->runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([] {
                                         UserDefault* s = UserDefault::getInstance();
                                         s->setIntegerForKey(kSoundEntryKey, 1);
                                         s->flush();
                                     }),
                                     nullptr));
}

void toolBack(Node* node, const Vec2& home, float delay, bool dropBehind) {
    // The move and the sound start together, and the spawn lasts as long as the longer one, 0.45
    // s. With a delay of 0.3 the z-order therefore changes 0.75 s after the call, once the tool is
    // home.
    std::vector<FiniteTimeAction*> steps{
        DelayTime::create(delay), Spawn::create(EaseBackOut::create(MoveTo::create(0.45f, home)),
                                                FxSoundAction::create("Tool back.mp3", 0.2f, 0), nullptr)};
    if (dropBehind) steps.push_back(FxZorderLocal::create(1));
    node->runAction(Sequence::create(steps));
}

}  // namespace

DesignScale designScale() {
    const Size s = winSize();
    DesignScale d;
    // The longer side is measured against 1024 and the shorter against 768. A window of 1136 x 640
    // gives sx 1.109, sy 0.833 and avg 0.971. When both sides are equal, neither comparison holds
    // and both are divided by 1024.
    d.sx = s.width / (s.width < s.height ? 768.0f : 1024.0f);
    d.sy = s.height / (s.width > s.height ? 768.0f : 1024.0f);
    d.avg = (d.sx + d.sy) / 2;
    return d;
}

Vec2 designPoint(const Vec2& design) {
    const DesignScale d = designScale();
    return {design.x * d.sx, design.y * d.sy};
}

int tagOf(Ref* item) {
    // The cast yields null for a null item as well as for an object that is not a node, so both
    // end in kInvalidTag.
    auto* node = dynamic_cast<Node*>(item);
    return node ? node->getTag() : Node::kInvalidTag;
}

bool hits(const Node* node, const Vec2& point) {
    return node && node->getBoundingBox().containsPoint(point);
}

// --- sprites, buttons, labels, backgrounds ---------------------------------------

Sprite* createSprite(Node* parent, const std::string& file, float x, float y) {
    return placeSprite(parent, Sprite::create(file), Vec2(x, y), 0);
}

Sprite* createSprite(Node* parent, const std::string& file, const Vec2& position) {
    return placeSprite(parent, Sprite::create(file), position, 0);
}

Sprite* createSprite(Node* parent, const std::string& file, const Vec2& position, int z) {
    return placeSprite(parent, Sprite::create(file), position, z);
}

Sprite* createSprite(Node* parent, const std::string& file, float x, float y, int z) {
    return placeSprite(parent, Sprite::create(file), Vec2(x, y), z);
}

Sprite* createSprite(Node* parent, Texture2D* texture, float x, float y, int z) {
    Sprite* sprite = placeSprite(parent, Sprite::createWithTexture(texture), Vec2(x, y), 0);
    if (sprite) sprite->setLocalZOrder(z);
    return sprite;
}

Sprite* createBackground(Node* parent, const char* file, const char* tallFile) {
    const Size s = winSize();
    // The tall picture needs a non-empty name and the flag together; otherwise `file` is used,
    // even when a tall name was passed.
    const bool tall = tallFile && *tallFile && isIphone5;
    Sprite* sprite = Sprite::create(tall ? tallFile : (file ? file : ""));
    if (!sprite) return nullptr;
    sprite->setPosition(s.width * 0.5f, s.height * 0.5f);
    if (!tall) {
        const DesignScale d = designScale();
        sprite->setScale(d.sx, d.sy);
    }
    parent->addChild(sprite, 0);
    return sprite;
}

MenuItemImage* createButton(Node* parent, const std::string& normalFile, const std::string& selectedFile,
                            MenuItem::Callback handler, float x, float y) {
    MenuItemImage* item = MenuItemImage::create(normalFile, selectedFile, std::move(handler));
    if (!item) return nullptr;
    const DesignScale d = designScale();
    // The scale goes on the item and the position on its menu. To move the button later, move the
    // returned item's parent; the item's own position is relative to that menu.
    item->setScale(d.sx, d.sy);
    Menu* menu = Menu::create(item, nullptr);
    menu->setPosition(x, y);
    parent->addChild(menu, 0);
    return item;
}

Label* createLabel(Node* parent, const std::string& text, const std::string& fontFile, float x, float y,
                   float fontSize, const Color3B& color, int tag) {
    return placeLabel(parent, Label::createWithTTF(text, fontFile, fontSize), x, y, color, tag);
}

Label* createLabelSystem(Node* parent, const std::string& text, const std::string& fontName, float x, float y,
                         float fontSize, const Color3B& color, int tag) {
    return placeLabel(parent, Label::createWithSystemFont(text, fontName, fontSize), x, y, color, tag);
}

// --- feedback and effects ----------------------------------------------------------

unsigned int TapSound() {
    return playOnce("Other button.mp3");
}

unsigned int TapButtonSound() {
    return playOnce("Tap Button.mp3");
}

void TapEffect(Node* node) {
    const float avg = designScale().avg;
    // The easing wraps the whole sequence, so it bends the time of the full 0.4 s rather than of
    // each half. Both axes are driven to the one factor avg: a node placed at (1.109, 0.833) ends
    // at (0.971, 0.971).
    Action* squash = EaseBackOut::create(
        Sequence::create(ScaleTo::create(0.2f, 0.9f * avg), ScaleTo::create(0.2f, avg), nullptr));
    squash->setTag(kTapEffectTag);
    node->runAction(squash);
}

void ScaleInOutEffect(Node* node) {
    const float avg = designScale().avg;
    // Nothing here checks for a pulse already running, unlike the overload with a delay; the tag
    // is what lets a caller find and stop it.
    Action* pulse = RepeatForever::create(
        Sequence::create(ScaleTo::create(0.5f, 0.9f * avg), ScaleTo::create(0.5f, avg), nullptr));
    pulse->setTag(kPulseTag);
    node->runAction(pulse);
}

void ScaleInOutEffect(Node* node, float delay) {
    // The tag sits on the outer sequence, so a second call is turned away during the delay too.
    // ScaleInOutEffectOnce uses the same tag and blocks this pulse while it runs.
    if (node->getActionByTag(kPulseTag)) return;
    // The scale is read now, not when the delay ends; a change made in between is undone by the
    // first pulse. At 1 s a round, the repeat count below lasts about 136 years.
    const float sx0 = node->getScaleX(), sy0 = node->getScaleY();
    auto* once = Sequence::create(ScaleTo::create(0.5f, sx0 + 0.1f, sy0 + 0.1f),
                                  ScaleTo::create(0.5f, sx0, sy0), nullptr);
    // A forever repeat cannot follow a delay in a sequence; this count is
    // practically endless.
    Action* pulse = Sequence::create(DelayTime::create(delay), Repeat::create(once, 0xffffffffu), nullptr);
    pulse->setTag(kPulseTag);
    node->runAction(pulse);
}

void ScaleInOutEffectOnce(Node* node) {
    const float avg = designScale().avg;
    Action* pulse = Sequence::create(ScaleTo::create(0.2f, 0.9f * avg), ScaleTo::create(0.2f, avg), nullptr);
    pulse->setTag(kPulseTag);
    node->runAction(pulse);
}

ParticleSystem* AddParticle(Node* parent, const char* plistFile, const Vec2& position, bool stopAtOnce,
                            bool autoRemove, int z) {
    ParticleSystem* particle = ParticleSystem::create(plistFile ? plistFile : "");
    if (!particle) return nullptr;
    particle->setPosition(position);
    parent->addChild(particle, z);
    particle->setAutoRemoveOnFinish(autoRemove);
    if (stopAtOnce) particle->stopSystem();
    return particle;
}

ParticleSetup* setParticle(Node* parent, const Vec2& position, float delay, bool big) {
    ParticleSetup* layer = ParticleSetup::create();
    if (!layer) return nullptr;
    // The layer joins the parent before the burst is requested, and z 1000 draws it over siblings
    // of lower order.
    parent->addChild(layer, 1000);
    layer->ResetParticle(big, position, delay);
    return layer;
}

// --- sounds ------------------------------------------------------------------------

unsigned int playSFX(const std::string& file) {
    return playOnce(file);
}
unsigned int ToolBackSound() {
    return playOnce("Tool back.mp3");
}
unsigned int ToolEntry() {
    return playOnce("object entry.mp3");
}
unsigned int ToolExit() {
    return playOnce("object entry.mp3");
}
unsigned int ToolEntrySound() {
    return playOnce("tool entry.mp3");
}
unsigned int PopUpEntry() {
    return playOnce("pop up Window open.mp3");
}
unsigned int PopUpExit() {
    return playOnce("pop up Window close.mp3");
}
unsigned int PopupOpenSound() {
    return playOnce("window pop up open.mp3");
}
unsigned int PopupCloseSound() {
    return playOnce("window pop up close.mp3");
}
unsigned int PutSound() {
    return playOnce("put sound.mp3");
}

unsigned int PlaySparkle() {
    static const char* const kSparkles[] = {"Sparkle 2.mp3", "Sparkle 3.mp3", "Sparkle 4.mp3",
                                            "Sparkle 5.mp3"};
    // The 4 has to match the length of the list above, as it keeps the index within 0..3.
    return playOnce(kSparkles[rng().next() % 4]);
}

// --- throttled sounds ----------------------------------------------------------------

void playVocal(Node* node, const std::string& file) {
    // A voice that comes too early is dropped, not queued. With one started at 0 s, a call at 1.5
    // s does nothing and one after 2 s plays. The throttle closes before the old voice is stopped,
    // and sndVocal then holds the new id for the next call to stop.
    if (appmanage > 0) return;
    appmanage = 1;
    reopenLater(appmanage, 0, 2.0f, "appmanage");
    AudioEngine& audio = AudioEngine::getInstance();
    audio.stopEffect(sndVocal);
    sndVocal = playOnce(file);
}

void Appriciation(Node* node) {
    static const char* const kPraise[] = {"thats perfect.mp3",    "thats splended.mp3", "great.mp3",
                                          "great job.mp3",        "excellent.mp3",      "thats beautiful.mp3",
                                          "thats suprer nice.mp3"};
    // The 7 is the length of the list and has to change with it.
    playVocal(node, kPraise[rng().next() % 7]);
}

void Appriciation_Manage() {
    // The pending timer is left alone. That does no harm, because the next voice re-arms it: a
    // voice at 0 s, this call at 0.5 s and a new voice at 1 s reopen the throttle at 3 s, not at 2
    // s.
    appmanage = 0;
}

void playRubSFX(Node* node, const std::string& file) {
    // Calls dropped here do not extend the wait, so steady rubbing restarts the sound about every
    // half second instead of keeping it silent until the finger rests.
    if (isRubbed) return;
    isRubbed = true;
    reopenLater(isRubbed, false, 0.5f, "isRubbed");
    AudioEngine& audio = AudioEngine::getInstance();
    audio.stopEffect(rubSFX);
    rubSFX = playOnce(file);
}

void reSetIsRub() {
    isRubbed = false;
}

// --- tool motions ------------------------------------------------------------------

void enterTool(Node* node, bool fromRight, float delay, float duration) {
    toolEntrySound(node, delay, duration);
    const float x = node->getPositionX();
    const float side = fromRight ? -1.0f : 1.0f;  // direction of travel
    // A tool exactly on the edge counts as not beyond it and stays put. The entry sound was
    // settled above and does not depend on this test.
    if (fromRight ? !(x > winSize().width) : !(x < 0)) return;
    // The two 70-unit moves cancel out, so the tool ends 1000 from its start. From x 1200 in a
    // window 1024 wide it goes to 200, on to 130 side by side with none of the scale factors
    // applied, and back to 200.
    node->runAction(Sequence::create(DelayTime::create(delay), Show::create(),
                                     MoveBy::create(part(duration, 0.8), Vec2(1000 * side, 0)),
                                     MoveBy::create(part(duration, 0.1), Vec2(-70 * side, 0)),
                                     MoveBy::create(part(duration, 0.1), Vec2(70 * side, 0)), nullptr));
}

void exitTool(Node* node, bool toRight, float delay, float duration) {
    toolEntrySound(node, delay, duration);
    const float x = node->getPositionX();
    const float side = toRight ? 1.0f : -1.0f;
    if (toRight ? !(x < winSize().width) : !(x > 0)) return;
    // Here the 70-unit swing comes first, as a wind-up. From x 200 going right, the tool moves to
    // 270, back to 200 and out to 1200. In a window 1024 wide that lies beyond the edge, so
    // enterTool from the right will accept it again.
    node->runAction(
        Sequence::create(DelayTime::create(delay), MoveBy::create(part(duration, 0.1), Vec2(70 * side, 0)),
                         MoveBy::create(part(duration, 0.1), Vec2(-70 * side, 0)),
                         MoveBy::create(part(duration, 0.8), Vec2(1000 * side, 0)), Hide::create(), nullptr));
}

void ToolBackAction(Node* node, const Vec2& home, float delay) {
    toolBack(node, home, delay, true);
}

void ToolBackAction1(Node* node, const Vec2& home, float delay) {
    toolBack(node, home, delay, false);
}

void MoveToPositionEffect(Node* node, const Vec2& target, float delay) {
    Action* move = Sequence::create(DelayTime::create(delay),
                                    EaseBackOut::create(MoveTo::create(1.0f, target)), nullptr);
    // The tag is on the outer sequence, so stopping by tag also cancels a move still waiting in
    // its delay.
    move->setTag(kMoveBackTag);
    node->runAction(move);
}

void ToolBackToPositionEffect(Node* movingNode, Node* restingNode, const Vec2& home, float delay) {
    Action* jump = Sequence::create(DelayTime::create(delay), JumpTo::create(0.5f, home, 150, 1),
                                    Place::create(Vec2(200000, 200000)), nullptr);
    jump->setTag(kMoveBackTag);
    movingNode->runAction(jump);
    // The 0.5 here has to equal the jump time above: the resting tool appears just as the moving
    // copy is parked far outside the window. The copy is not hidden, so it needs a new position
    // before it can be used again. Only the jump carries the tag; stopping by it leaves this
    // action and the sound running.
    restingNode->runAction(Sequence::create(DelayTime::create(delay + 0.5f), Show::create(), nullptr));
    movingNode->runAction(Sequence::create(DelayTime::create(delay),
                                           FxSoundAction::create("Tool back.mp3", 0.16f, 0), nullptr));
}

float rotateNodeToPoint(const Vec2& a, const Vec2& b) {
    // The factor turns radians into degrees and flips the sign, as node rotation runs clockwise.
    // With a straight below b the result is 0, to the right -90 and straight above -180, so the
    // picture is taken to point down when unrotated. Equal points give -90.
    return static_cast<float>(std::atan2(a.y - b.y, a.x - b.x) * -57.29578 - 90);
}

bool isObjectIntersect(const Vec2& p, Node* object, Node* space) {
    Node* parent = object->getParent();
    // Two nulls also match here: an object without a parent, tested in world space, uses its
    // bounding box.
    if (space == parent) return object->getBoundingBox().containsPoint(p);
    // A missing parent means the position is already in world space, and a null `space` means p is
    // too. The rectangle is laid around the position as if the anchor were in the middle: a 100 x
    // 60 object at (200, 100) covers x 150 to 250 and y 70 to 130, whatever its scale or rotation.
    const Vec2 world = parent ? parent->convertToWorldSpace(object->getPosition()) : object->getPosition();
    const Vec2 centre = space ? space->convertToNodeSpace(world) : world;
    const Size& size = object->getContentSize();
    return Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height)
        .containsPoint(p);
}

// --- utilities -----------------------------------------------------------------------

Color3B getSelectedIceCreamColor(int type) {
    switch (type) {
        case 1:
            return {189, 77, 29};
        case 2:
            return {214, 52, 121};
        case 3:
            return {115, 67, 214};
        case 4:
            return {206, 147, 49};
        case 5:
            return {74, 180, 47};
        case 6:
            return {247, 212, 70};
        case 7:
            return {255, 51, 41};
        default:
            return {255, 255, 255};
    }
}

void GenerateRandomUniqueNSValue(int count, int* out) {
    if (count < 1) return;
    std::vector<int> scratch(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) scratch[i] = i;
    // A shuffle from the back: slot k-1 is swapped with a random slot from 0 to k-1 and then left
    // alone, so no value is lost or repeated. For count 3, draws of 1 and 0 turn {0,1,2} into
    // {0,2,1} and then {2,0,1}; the last round swaps slot 0 with itself.
    for (int k = count; k >= 1; --k)
        std::swap(scratch[k - 1], scratch[rng().next() % static_cast<unsigned>(k)]);
    for (int i = 0; i < count; ++i) {
        out[i] = scratch[i];
        log("NewAry[%d]=%d", i, out[i]);
    }
}

std::string getFormatedString(const char* format, int value) {
    if (!format) return {};
    // The first pass only measures. "%03d" with 7 needs 3 characters, so the buffer gets 4 to hold
    // the terminator, and the resize then cuts it off to leave "007". A formatting error gives a
    // negative length and returns an empty string.
    const int length = std::snprintf(nullptr, 0, format, value);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, value);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void Helper_panle_Come(Sprite* sprite, const char* file, Node* parent, int a, int b) {}
void Helper_panle_Go() {}
void Helper_Next_Commen() {}
void Helper_Prv_Commen() {}
