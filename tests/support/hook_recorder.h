// HookRecorder: a Behaviour that writes each hook it receives to a trace ("label.Hook") and can
// run an action inside a chosen hook, to create, destroy or throw from there.
//
// Declare the Trace before the TestWorld in a fixture: the world's teardown still records
// OnDisable and OnDestroy into it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace engine {

using Trace = std::vector<std::string>;

class HookRecorder : public Behaviour {
  public:
    HookRecorder(Trace& trace, std::string label) : trace(&trace), label(std::move(label)) {}

    /// Runs `action` after recording `hook` ("Awake", "Update", ...), every time it is called.
    HookRecorder& On(const std::string& hook, std::function<void()> action) {
        actions[hook] = std::move(action);
        return *this;
    }

    void Awake() override { Hit("Awake"); }
    void OnEnable() override { Hit("OnEnable"); }
    void Start() override { Hit("Start"); }
    void Update() override { Hit("Update"); }
    void LateUpdate() override { Hit("LateUpdate"); }
    void FixedUpdate() override { Hit("FixedUpdate"); }
    void OnTriggerEnter(Collider&) override { Hit("OnTriggerEnter"); }
    void OnDisable() override { Hit("OnDisable"); }
    void OnDestroy() override { Hit("OnDestroy"); }

  private:
    void Hit(const std::string& hook) {
        trace->push_back(label + "." + hook);
        auto found = actions.find(hook);
        if (found == actions.end()) return;
        // A copy: the action may destroy this component, and its std::function with it.
        const std::function<void()> action = found->second;
        action();
    }

    Trace* trace;
    std::string label;
    std::map<std::string, std::function<void()>> actions;
};

}  // namespace engine
