// StatLabel: a text label that shows one number or name of the run, kept up to date.
//
// What it shows (`stat`): the level's number or title (LevelInfo), the running score, the
// level's best score (BestScore, as left by the last completion) or how far the run got (the
// distance display's fill, in whole percent). The value replaces "{0}" in `format` and goes to
// every label listed (a text and its shadow twin). Labels are rewritten when the panel comes up
// and whenever the value changes, never otherwise. Part of the OrvikGUI screens.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Text;
}

namespace OrvikGUI {

class DistanceProgressBar;

/// What a StatLabel shows.
enum class StatKind { LevelNumber, LevelTitle, Score, BestScore, RunProgress };

class StatLabel : public engine::Behaviour {
  public:
    /// The labels written (authored).
    std::vector<engine::Ref<engine::Text>> labels;
    StatKind stat = StatKind::Score;
    /// The text, with "{0}" where the value goes.
    std::string format = "{0}";
    /// The distance display read by RunProgress (authored).
    engine::Ref<DistanceProgressBar> progressBar;

    /// The value as shown now, before formatting.
    std::string Value() const;
    /// `format` with its "{0}" replaced by `value`.
    static std::string Format(const std::string& format, const std::string& value);

    void OnEnable() override;
    void Update() override;

  private:
    void Refresh();
    std::string shown;
    bool written = false;
};

}  // namespace OrvikGUI
