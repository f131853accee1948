#pragma once
// Stand-in scenes for scenes not built yet: each shows its scene's name and
// ways on and back. The series chooser opens the hubs still missing, a series
// its own missing scenes; each goes as its scene is built.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace vx {
class Scene;
}

namespace standin {

// A stand-in: the title at the top and one menu entry per way out.
class StandInLayer : public vx::Layer {
  public:
    struct Way {
        std::string label;
        std::function<void()> go;
    };
    static StandInLayer* create(const std::string& title, std::vector<Way> ways,
                                std::function<void()> backKey = nullptr);
    using vx::Layer::init;
    bool init(const std::string& title, std::vector<Way> ways, std::function<void()> backKey);

    const std::string& title() const { return _title; }
    const std::vector<Way>& ways() const { return _ways; }
    // Runs the way of that label; false when there is none.
    bool take(const std::string& label);

  private:
    std::string _title;
    std::vector<Way> _ways;
};

}  // namespace standin
