#pragma once
// The bride scenes' fixture: the front's, with the bride salon's vertical
// scale as start-up leaves it, and a way to find a node of a given kind.
#include <gtest/gtest.h>

#include <vector>

#include "app/Globals.h"
#include "engine/scene/Node.h"
#include "tests/front/FrontHarness.h"

namespace bride_test {

class BrideHarness : public front_test::FrontHarness {
  protected:
    void SetUp() override {
        FrontHarness::SetUp();
        scaleY = 0.82f;
    }

    // The direct children of `parent` that are a T.
    template <class T>
    static std::vector<T*> childrenOf(vx::Node* parent) {
        std::vector<T*> found;
        if (!parent) return found;
        for (vx::Node* child : parent->getChildren())
            if (T* t = dynamic_cast<T*>(child)) found.push_back(t);
        return found;
    }
};

}  // namespace bride_test
