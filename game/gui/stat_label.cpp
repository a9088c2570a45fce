/*
 * Polls one value of the run each frame and rewrites the labels only when its text differs from
 * the last one written. Value reads the source, Refresh compares and Format builds the final text.
 */
#include "game/gui/stat_label.h"

#include <algorithm>
#include <cmath>

#include "game/flow/best_score.h"
#include "game/flow/level_info.h"
#include "game/flow/score_manager.h"
#include "game/gui/distance_progress.h"
#include "platform/ui/text.h"

namespace OrvikGUI {

std::string StatLabel::Value() const {
    switch (stat) {
        case StatKind::LevelNumber:
            return std::to_string(LevelInfo::CurrentNumber());
        case StatKind::LevelTitle:
            return LevelInfo::current ? LevelInfo::current->title : std::string();
        case StatKind::Score:
            return std::to_string(ScoreManager::totalScore);
        case StatKind::BestScore:
            return std::to_string(BestScore::last.best);
        case StatKind::RunProgress: {
            const float fill = progressBar ? progressBar->fill : 0.0f;
            // Whole percent, rounded down: a run a step short of the line never reads 100.
            return std::to_string(static_cast<int>(std::floor(std::clamp(fill, 0.0f, 1.0f) * 100.0f)));
        }
    }
    return {};
}

// The search resumes after the inserted value, so a title that itself contains "{0}" is not
// expanded again and the loop ends. "Level {0}" with "7" gives "Level 7".
std::string StatLabel::Format(const std::string& format, const std::string& value) {
    std::string text = format;
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

void StatLabel::OnEnable() {
    // Forces one write even if the value is the same as before the panel was hidden.
    written = false;
    Refresh();
}

void StatLabel::Update() {
    Refresh();
}

void StatLabel::Refresh() {
    std::string value = Value();
    if (written && value == shown) return;
    shown = std::move(value);
    written = true;
    const std::string text = Format(format, shown);
    for (const auto& label : labels)
        if (label) label->text = text;
}

}  // namespace OrvikGUI
