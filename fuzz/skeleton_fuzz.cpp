// Skeleton files from untrusted bytes: the atlas and JSON readers must neither
// crash nor leak, and whatever they accept must pose, animate and measure
// safely. The input is read whole as an atlas and as JSON; when it holds a NUL
// byte, the text before it is also the atlas that the JSON after it uses.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Atlas.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"

namespace {

void exercise(vx::skel::SkeletonData* data) {
    using namespace vx::skel;
    Skeleton skeleton(data);
    AnimationState state(data);
    int track = 0;
    for (const auto& animation : data->getAnimations()) {
        for (float t : {0.0f, 0.3f, animation.getDuration(), animation.getDuration() * 2.5f}) {
            animation.apply(skeleton, t, true);
            animation.apply(skeleton, t, false);
        }
        state.setAnimation(track % 3, &animation, track % 2 == 0);
        state.addAnimation(track % 3, &animation, false, track % 2 ? 0.0f : 0.1f);
        ++track;
    }
    for (int i = 0; i < 4; ++i) {
        state.update(0.4f);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        (void)skeleton.getBounds();
    }
    for (const auto& skin : data->getSkins()) skeleton.setSkin(skin->getName());
    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    (void)skeleton.getBounds();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static vx::LogCapture quiet;  // keeps the malformed-input lines off stderr
    quiet.clear();
    std::string_view text(reinterpret_cast<const char*>(bytes), size);

    vx::skel::Atlas* atlas = vx::skel::Atlas::createFromText(text, "");
    if (vx::skel::SkeletonData* data = vx::skel::SkeletonData::createFromJson(text, nullptr)) exercise(data);

    size_t split = text.find('\0');
    if (split != std::string_view::npos) {
        atlas = vx::skel::Atlas::createFromText(text.substr(0, split), "");
        if (atlas) {
            auto* loader = vx::skel::AtlasAttachmentLoader::create(atlas);
            if (auto* data = vx::skel::SkeletonData::createFromJson(text.substr(split + 1), loader, 0.5f))
                exercise(data);
        }
    }
    (void)atlas;
    vx::ReleasePool::instance().drain();
    return 0;
}
