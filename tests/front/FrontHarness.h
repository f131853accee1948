#pragma once
// The front scenes' fixture: the headless GL harness with the game's globals
// as start-up leaves them, the scene-switch wrapper, a recording host, and
// helpers to tap a node where the player sees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SceneSwitch.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Application.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/host/InProcessHost.h"
#include "engine/scene/Scene.h"
#include "tests/support/GLHarness.h"

namespace front_test {

class FrontHarness : public vx::test::GLHarness {
  protected:
    void SetUp() override {
        GLHarness::SetUp();
        restoreLoadTimeGlobals();
        isIphone5 = true;
        I5_Height = 120;
        installReplaceWrapper();
        vx::UserDefault::getInstance()->setFloatForKey(kScaleRatioKey, 1.0f);
        vx::Application::setOpenURLEnabled(false);
        vx::Application::clearOpenedURLs();
    }
    void TearDown() override {
        GLHarness::TearDown();
        restoreLoadTimeGlobals();
        vx::Application::clearOpenedURLs();
    }

    static vx::AudioEngine& audio() { return vx::AudioEngine::getInstance(); }
    vx::Scene* running() const { return director()->getRunningScene(); }

    // The first layer of the running scene as a T (null when it is another).
    template <class T>
    T* runningLayer() const {
        vx::Scene* scene = running();
        if (!scene || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<T*>(scene->getChildren()[0]);
    }

    // Where a node's centre shows in the window, through every squash.
    static vx::Vec2 seen(vx::Node* node) {
        const vx::Size& size = node->getContentSize();
        return node->convertToWorldSpace(vx::Vec2(size.width / 2, size.height / 2));
    }
    void tapOn(vx::Node* node) { tap(seen(node)); }

    // Effect plays of that file, in order.
    static std::vector<vx::AudioLogEntry> effectPlays(const std::string& file) {
        std::vector<vx::AudioLogEntry> plays;
        for (const vx::AudioLogEntry& e : audio().log().entries())
            if (e.kind == vx::AudioLogEntry::Kind::PlayEffect && e.file == file) plays.push_back(e);
        return plays;
    }
    std::size_t hostCalls(const char* method) const { return host.callsTo(method).size(); }

    vx::host::RecordingHost host;
};

}  // namespace front_test
