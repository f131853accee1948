/*
 * Turns an ActionEffects value into an action and runs it on a node. The typed FxEntryAction()
 * forms all lead to runEffect(), with 0 for a delay or duration they don't take. It reads the
 * node's position, the window size and the design scale once, then a switch picks the action.
 * Actions already running are not stopped, so a call made while the node is still moving takes
 * that halfway point as its base.
 */
#include "common/FxActionEffects.h"

#include <vector>

#include "app/Globals.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

using namespace vx;

namespace {
ActionInterval* afterDelay(float delay, FiniteTimeAction* action) {
    return Sequence::create(DelayTime::create(delay), action, nullptr);
}

// (1.2 avg, avg), (avg, 1.2 avg), (1.2 avg, avg), (avg, 1.2 avg), avg.
Sequence* jellySteps(float duration, float avg) {
    // Each step lasts the full duration, so 0.2 gives one second in all. With avg 0.5 the scale
    // goes (0.6, 0.5), (0.5, 0.6), the same pair again, then 0.5.
    return Sequence::create(
        ScaleTo::create(duration, 1.2f * avg, avg), ScaleTo::create(duration, avg, 1.2f * avg),
        ScaleTo::create(duration, 1.2f * avg, avg), ScaleTo::create(duration, avg, 1.2f * avg),
        ScaleTo::create(duration, avg), nullptr);
}

Sequence* shake(const Vec2& start, float sx, float sy, float winHeight) {
    struct Offset {
        float x, y;
    };
    // Each offset counts from the start point, not from the previous one. With sy = 2 the second
    // move goes to 8 below the start. The closing {0, 0} brings the node back exactly, so it must
    // stay last.
    static constexpr Offset kOffsets[] = {{3, 3},  {0, -4}, {-5, 0}, {3, 1},  {3, 3}, {0, -5},
                                          {-5, 0}, {3, 3},  {0, -4}, {-5, 0}, {3, 3}, {3, 3},
                                          {0, -4}, {-5, 0}, {3, 3},  {0, 0}};
    std::vector<FiniteTimeAction*> moves;
    for (std::size_t i = 0; i < std::size(kOffsets); ++i) {
        // The fourth move's +1 follows the window height, not sy.
        const float dy = i == 3 ? kOffsets[i].y * winHeight / 1024.0f : kOffsets[i].y * sy;
        moves.push_back(MoveTo::create(0.03f, Vec2(start.x + kOffsets[i].x * sx, start.y + dy)));
    }
    return Sequence::create(moves);
}
}  // namespace

void FxActionEffects::runEffect(Node* node, float duration, float delay, ActionEffects effect) {
    if (!node) return;
    const Size win = Director::getInstance()->getWinSize();
    const DesignScale s = designScale();
    // Must be read before enter() moves the node, as it is the place to come back to.
    const Vec2 at = node->getPosition();

    // The node is put away at once, before the delay, so it waits out of place. With a window 1024
    // high, EnterFromTop takes a node from y 300 to 1324 and brings it back to 300.
    auto enter = [&](const Vec2& away, bool bounce) {
        node->setPosition(at + away);
        ActionInterval* back = MoveTo::create(duration, at);
        // The two eases are different classes, so the cast gives both branches of the conditional
        // a common type.
        back = bounce ? static_cast<ActionInterval*>(EaseBounceOut::create(back)) : EaseBackOut::create(back);
        node->runAction(afterDelay(delay, back));
    };
    // Unlike an entry, the node stays where it is until the delay is over.
    auto exitTo = [&](const Vec2& to) {
        node->runAction(afterDelay(delay, EaseBackIn::create(MoveTo::create(duration, to))));
    };
    // Both values are absolute scales, so the node ends at `back` whatever scale it had before.
    // With avg 0.5, PulseSmall goes to 0.4 and then 0.5, taking twice the duration.
    auto pulse = [&](float to, float back) {
        node->runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(duration, to),
                                         ScaleTo::create(duration, back), nullptr));
    };

    switch (effect) {
        case EnterFromTop:
            enter(Vec2(0, win.height), false);
            break;
        case EnterFromBottom:
            enter(Vec2(0, -win.height), false);
            break;
        case EnterFromLeft:
            enter(Vec2(-win.width, 0), false);
            break;
        case EnterFromRight:
            enter(Vec2(win.width, 0), true);
            break;
        case ExitToTop:
            exitTo(Vec2(at.x, at.y + win.height));
            break;
        case ExitToBottom:
            exitTo(Vec2(at.x, at.y - win.height - static_cast<float>(I5_Height)));
            break;
        case ExitToLeft:
            exitTo(Vec2(at.x - win.width, at.y));
            break;
        case ExitToRight:
            exitTo(Vec2(at.x + win.width, at.y));
            break;
        case PulseSmall:
            pulse(0.8f * s.avg, s.avg);
            break;
        case PulseSmallAbsolute:
            pulse(0.8f, 1.0f);
            break;
        case PulseLarge:
            pulse(1.1f * s.avg, s.avg);
            break;
        case Shake:
            // The duration is not used here: sixteen moves of 0.03 s take 0.48 s.
            node->runAction(afterDelay(delay, shake(at, s.sx, s.sy, win.height)));
            break;
        case JellyForever:
            // An endless action can't be a step of a sequence, so it runs directly on the node
            // until it is stopped. With a duration of 0.2 one round takes 2 s.
            node->runAction(RepeatForever::create(
                Sequence::create(DelayTime::create(1.0f), jellySteps(duration, s.avg), nullptr)));
            break;
        case JellyOnce:
            node->runAction(jellySteps(duration, s.avg));
            break;
        default:
            break;
    }
}

// Passing the sprite on as a Node* needs its full class, hence the scene includes above; the menu
// forms rely on the same.
void FxActionEffects::FxEntryAction(Sprite* sprite, float duration, float delay, ActionEffects effect) {
    runEffect(sprite, duration, delay, effect);
}
void FxActionEffects::FxEntryAction(Sprite* sprite, float duration, ActionEffects effect) {
    runEffect(sprite, duration, 0, effect);
}
void FxActionEffects::FxEntryAction(Sprite* sprite, ActionEffects effect) {
    // With no duration the moves and scalings jump to their end, but Shake keeps its own step time
    // and JellyForever its 1 s wait.
    runEffect(sprite, 0, 0, effect);
}

void FxActionEffects::FxEntryAction(MenuItem* item, float duration, float delay, ActionEffects effect) {
    runEffect(item, duration, delay, effect);
}
void FxActionEffects::FxEntryAction(MenuItem* item, float duration, ActionEffects effect) {
    runEffect(item, duration, 0, effect);
}
void FxActionEffects::FxEntryAction(MenuItem* item, ActionEffects effect) {
    runEffect(item, 0, 0, effect);
}

// The menu moves or scales as one node, carrying its items with it.
void FxActionEffects::FxEntryAction(Menu* menu, float duration, float delay, ActionEffects effect) {
    runEffect(menu, duration, delay, effect);
}
void FxActionEffects::FxEntryAction(Menu* menu, float duration, ActionEffects effect) {
    runEffect(menu, duration, 0, effect);
}
void FxActionEffects::FxEntryAction(Menu* menu, ActionEffects effect) {
    runEffect(menu, 0, 0, effect);
}
