// Haptics: short vibration pulses felt in the player's hand.
//
// The game asks for a pulse; the host makes it felt. The web host sets a hook that calls the
// browser's vibration API (VibrationMilliseconds suggests a length per strength); the desktop
// and headless hosts set none, so a pulse is only counted and logged. Every pulse, hook or
// not, adds to the count and writes one log line, "haptic: medium". An exception thrown by the
// hook is logged as an error and goes no further. Rate-limiting is the caller's business. With
// vibration switched off (the player's setting) pulses are still counted and logged but never
// reach the hook: nothing is felt.
// Process-wide; main thread only.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class HapticStrength { Light, Medium, Heavy };

/// "light", "medium", "heavy".
std::string_view HapticStrengthName(HapticStrength strength);

class Haptics {
  public:
    Haptics() = delete;

    /// One pulse of `strength`.
    static void Pulse(HapticStrength strength = HapticStrength::Medium);

    /// Pulses since the start or the last ResetCount, all strengths / one strength.
    static int PulseCount();
    static int PulseCount(HapticStrength strength);
    static void ResetCount();

    /// Whether pulses are felt (on at start); off, the host hook is not called.
    static void SetEnabled(bool on);
    static bool enabled();

    /// What the host runs for each pulse; an empty function for none (the default).
    static void SetHostHook(std::function<void(HapticStrength)> hook);

    /// A vibration length for hosts that only have one (milliseconds): light 10, medium 20, heavy 35.
    static int VibrationMilliseconds(HapticStrength strength);
};

}  // namespace engine
