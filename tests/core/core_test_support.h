// Shared pieces of the core layer's tests: an owner component that notes when things happen.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/time/time.h"

namespace core_test {

/// A plain behaviour to own tweens and listeners; Mark records the scaled time of a call.
struct Owner : engine::Behaviour {
    std::vector<float> marks;
    void Mark() { marks.push_back(engine::Time::time()); }
};

}  // namespace core_test
