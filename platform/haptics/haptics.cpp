/*
 * Tallies each pulse, logs it, and passes it to the host's hook when one is set and vibration is
 * on. All of it works on one process-wide state: a count per strength, the hook and the switch.
 * Pulse counts and logs before it looks at the switch or the hook, so pulses nobody feels still
 * show up. The process reset registered at the bottom touches the counts and the switch.
 */
#include "platform/haptics/haptics.h"

#include <array>
#include <exception>
#include <string>
#include <utility>

#include "platform/base/log.h"
#include "platform/base/process_reset.h"

namespace engine {

namespace {

struct State {
    // One slot per strength, indexed by the enum's value; a fourth strength needs a larger array
    // and a new term in PulseCount's sum.
    std::array<int, 3> counts{};
    std::function<void(HapticStrength)> hook;
    bool enabled = true;
};

// Built on the first call, so code that runs during static initialisation can use it whatever the
// order.
State& Shared() {
    static State state;
    return state;
}

size_t Slot(HapticStrength strength) {
    return static_cast<size_t>(strength);
}

}  // namespace

std::string_view HapticStrengthName(HapticStrength strength) {
    switch (strength) {
        case HapticStrength::Light:
            return "light";
        case HapticStrength::Medium:
            return "medium";
        case HapticStrength::Heavy:
            return "heavy";
    }
    return "unknown";
}

void Haptics::Pulse(HapticStrength strength) {
    State& state = Shared();
    // A value outside the enum makes at() throw std::out_of_range here, before anything is logged
    // or felt.
    ++state.counts.at(Slot(strength));
    LogInfo("haptic: " + std::string(HapticStrengthName(strength)) +
            (state.enabled ? "" : " (vibration off)"));
    if (!state.hook || !state.enabled) return;
    try {
        state.hook(strength);
    } catch (const std::exception& e) {
        LogError(std::string("haptic host hook threw: ") + e.what());
    } catch (...) {
        LogError("haptic host hook threw");
    }
}

int Haptics::PulseCount() {
    const auto& c = Shared().counts;
    return c[0] + c[1] + c[2];
}

int Haptics::PulseCount(HapticStrength strength) {
    return Shared().counts.at(Slot(strength));
}

void Haptics::ResetCount() {
    Shared().counts = {};
}

void Haptics::SetEnabled(bool on) {
    Shared().enabled = on;
}

bool Haptics::enabled() {
    return Shared().enabled;
}

void Haptics::SetHostHook(std::function<void(HapticStrength)> hook) {
    Shared().hook = std::move(hook);
}

int Haptics::VibrationMilliseconds(HapticStrength strength) {
    switch (strength) {
        case HapticStrength::Light:
            return 10;
        case HapticStrength::Medium:
            return 20;
        case HapticStrength::Heavy:
            return 35;
    }
    // Reached only by a value outside the enum, which gets the medium length.
    return 20;
}

}  // namespace engine

namespace {
// Pulses are counted from zero and felt again (until the player's setting says otherwise); the
// host hook stays.
[[maybe_unused]] const bool kResetsHaptics = engine::AddProcessReset("haptics", [] {
    engine::Haptics::ResetCount();
    engine::Haptics::SetEnabled(true);
});
}  // namespace
