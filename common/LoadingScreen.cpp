/*
 * Puts a loading overlay on a parent node and takes it off again. Nothing is remembered between
 * the two calls except the tags on the children, by which RemoveLoadingScreen finds them. The
 * title depends on LanguageID at the moment the overlay is added.
 */
#include "common/LoadingScreen.h"

#include "app/Globals.h"
#include "common/HelperFunctions.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"

using namespace vx;

namespace {
// Above anything a scene puts on screen.
constexpr int kBackgroundZ = 455564566;
// Must stay greater than kBackgroundZ, or the background would cover the indicator and the title.
constexpr int kForegroundZ = 564646566;
constexpr float kIndicatorY = 200;
constexpr float kTitleY = 550;
}  // namespace

// An id without a case gives null, and AddLoadingScreen then leaves the title out.
const char* loadingTitleFor(int languageId) {
    switch (languageId) {
        case 2:
            return "Title_Arabic.png";
        case 10:
            return "Title_German.png";
        case 13:
            return "Title_Engilsi.png";
        case 15:
            return "Title_Spanish.png";
        case 19:
            return "Title_French.png";
        case 21:
            return "Title_Hindi.png";
        case 26:
            return "Title_Japanese.png";
        case 29:
            return "Title_Korean.png";
        case 34:
            return "Title_Dutch.png";
        case 41:
            return "Title_Russian.png";
        case 54:
            return "Title_Chinese(Simplified).png";
        default:
            return nullptr;
    }
}

void AddLoadingScreen(Node* parent) {
    if (!parent) return;
    const DesignScale scale = designScale();
    const float width = Director::getInstance()->getWinSize().width;

    // Each piece is tested by itself, so one that cannot be made does not keep the others away.
    if (Sprite* background = createBackground(parent, "Loading_Bgipad.png", nullptr)) {
        background->setLocalZOrder(kBackgroundZ);
        background->setTag(kLoadingBackgroundTag);
        // Only the width is stretched further; the height stays as createBackground set it.
        // isIphone is tested first and wins if both flags are set.
        if (isIphone)
            background->setScaleX(scale.sx * 1.15f);
        else if (isIphone5)
            background->setScaleX(scale.sx * 1.3f);
    }
    if (Sprite* indicator =
            createSprite(parent, "Loading_Loading.png", width * 0.5f, kIndicatorY, kForegroundZ)) {
        indicator->setTag(kLoadingIndicatorTag);
        // 20 degrees every 0.1 s is a full turn in 1.8 s.
        indicator->runAction(RepeatForever::create(RotateBy::create(0.1f, 20)));
    }
    if (const char* title = loadingTitleFor(LanguageID))
        if (Sprite* sprite = createSprite(parent, title, width * 0.5f, kTitleY, kForegroundZ))
            sprite->setTag(kLoadingTitleTag);
}

void RemoveLoadingScreen(Node* parent) {
    if (!parent) return;
    // Takes one child per tag, so a parent given two overlays needs two calls.
    for (int tag : {kLoadingBackgroundTag, kLoadingIndicatorTag, kLoadingTitleTag})
        if (Node* child = parent->getChildByTag(tag)) parent->removeChild(child, true);
}
