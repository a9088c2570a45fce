#include "app/autoplay.h"

#include <cmath>

#include "game/feedback/fever_bar.h"
#include "game/gui/ui_manager.h"
#include "game/knife/player_controller.h"
#include "game/knife/player_movement.h"
#include "game/knife/slice_collider.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace {

// How long the bot looks at an end panel before it taps its button (the card has flown in by then).
constexpr double kEndPanelLookSeconds = 1.2;
// Frames between deciding to lift and the knife's volume going off: the input phase of the next
// frame, then that frame's physics step still runs with the volume on.
constexpr float kLiftFrames = 2.0f;
constexpr float kLiftMargin = 0.35f;
// How far back the knife's volume swings when it is lowered (its recoil), in world units.
constexpr float kRecoilReach = 1.1f;
// Frames the bot lets a freshly loaded scene settle before it looks at it.
constexpr int kSettleFrames = 3;
// How far ahead a player looks for walls, in world units.
constexpr float kViewDistance = 45.0f;
// A wall stands in the way once its top is this far above the track.
constexpr float kInTheWayHeight = 0.15f;
// Half the width the knife sweeps, in world units.
constexpr float kKnifeHalfWidth = 1.6f;

struct ZSpan {
    float min, max;
};

ZSpan SpanOf(const engine::Transform& t, glm::vec3 size) {
    const float half = 0.5f * size.z * std::abs(t.lossyScale().z);
    const float z = t.position().z;
    return {z - half, z + half};
}

}  // namespace

AutoplaySkill AutoplaySkill::Named(const std::string& name) {
    // Seconds: reaction, lead before a wall, press after it, release for fever (mean, spread).
    if (name == "good") return {"good", 0.22, 0.04, 0.20, 0.045, 0.10, 0.035, 0.35, 0.15, false, 0.5};
    if (name == "casual") return {"casual", 0.30, 0.07, 0.22, 0.075, 0.14, 0.06, 0.8, 0.4, false, 2.5};
    return {"perfect"};
}

Autoplay::Autoplay() : profile(AutoplaySkill::Named("perfect")) {}

Autoplay::Autoplay(AutoplaySkill skill, unsigned long long seed) : profile(std::move(skill)), random(seed) {}

double Autoplay::Draw(double mean, double spread) {
    if (spread <= 0.0) return mean;
    return std::normal_distribution<double>(mean, spread)(random);
}

void Autoplay::OnSceneLoaded() {
    levelScanned = false;
    framesSinceLoad = 0;
    controller = nullptr;
    walls.clear();
    feverSeenAt = -1.0;
    fingerDown = false;
    tapped = false;
}

void Autoplay::Press(bool down) {
    if (down == fingerDown) return;
    fingerDown = down;
    if (down) {
        engine::InputFeed::PointerDown();
    } else {
        engine::InputFeed::PointerUp();
    }
}

void Autoplay::FindLevelObjects() {
    levelScanned = true;
    controller = engine::World::Current().FindObjectOfType<PlayerController>();
    for (engine::GameObject* root : engine::World::Current().RootObjects())
        for (engine::BoxCollider* box : root->GetComponentsInChildren<engine::BoxCollider>(true))
            if (box->gameObject().CompareTag("Wall")) walls.push_back({&box->transform()});
}

bool Autoplay::WallAhead(const PlayerController& pc, double frameSeconds) const {
    if (!pc.collider) return false;
    // Judge by the player, not the knife: the knife's own position swings with its recoil, and
    // lifting on that would flicker the finger. The volume can reach back by the recoil.
    const auto* box = pc.collider->gameObject().GetComponent<engine::BoxCollider>();
    const float half = 0.5f * (box ? box->size().z : 0.5f);
    const float z = pc.transform().position().z + pc.collider->transform().localPosition().z;
    const float front = z + half;
    const float back = z - half - kRecoilReach;
    const float speed = pc.movement ? pc.movement->speed : 7.0f;
    const float reach = speed * kLiftFrames * static_cast<float>(frameSeconds) + kLiftMargin;
    for (const Wall& known : walls) {
        const auto& wall = known.transform;
        if (!wall || !wall->gameObject()->activeInHierarchy()) continue;
        const ZSpan w = SpanOf(*wall, glm::vec3(1.0f));
        // Lifted from just before the wall's face until even the recoil is past its back.
        if (w.max > back - 0.1f && w.min - front < reach) return true;
    }
    return false;
}

bool Autoplay::HumanWantsUp(const PlayerController& pc, double now) {
    if (!pc.collider) return false;
    const auto* box = pc.collider->gameObject().GetComponent<engine::BoxCollider>();
    const float half = 0.5f * (box ? box->size().z : 0.5f);
    const float z = pc.transform().position().z + pc.collider->transform().localPosition().z;
    const float front = z + half;
    const float back = z - half - kRecoilReach;
    const float x = pc.transform().position().x;
    const float speed = std::max(pc.movement ? pc.movement->speed : 7.0f, 0.1f);
    bool up = false;
    for (Wall& wall : walls) {
        if (!wall.transform || !wall.transform->gameObject()->activeInHierarchy()) continue;
        const engine::Transform& t = *wall.transform;
        const ZSpan w = SpanOf(t, glm::vec3(1.0f));
        if (wall.seenAt >= 0.0 && glm::distance(t.position(), wall.lastPosition) > 1e-4f) wall.moving = true;
        wall.lastPosition = t.position();
        if (w.max < back - 0.1f) {
            // Past it: the press comes this wall's delay after the knife is clear.
            if (wall.seenAt < 0.0) continue;
            if (wall.clearedAt < 0.0) wall.clearedAt = now;
            if (now < wall.clearedAt + wall.regrip) up = true;
            continue;
        }
        if (wall.seenAt < 0.0) {
            // Seen only once it stands in the knife's way: up out of the track, across its path.
            const glm::vec3 scale = glm::abs(t.lossyScale());
            const glm::vec3 at = t.position();
            const bool raised = at.y + 0.5f * scale.y > kInTheWayHeight;
            const bool across = std::abs(at.x - x) < 0.5f * scale.x + kKnifeHalfWidth;
            if (!raised || !across || w.min - front > kViewDistance) continue;
            wall.seenAt = now + std::max(0.0, Draw(profile.reaction, profile.reactionSpread));
        }
        if (now < wall.seenAt) continue;
        if (!wall.aimed) {
            // Aimed once the wall is seen, under the pressure of that moment.
            wall.aimed = true;
            // The level's pace presses, not the fever's rush (in fever the walls do not count).
            const double pace = pc.movement ? pc.movement->normalSpeed : 7.0;
            const double strain =
                1.0 + profile.pressure * std::max(0.0, pace / 7.0 - 1.0 + (wall.moving ? 0.4 : 0.0));
            wall.lead = Draw(profile.lead, profile.leadSpread * strain);
            wall.regrip = Draw(profile.regrip, profile.regripSpread * strain);
        }
        // Lifted from this wall's lead before the knife meets it until the knife is past it.
        if ((w.min - front) / speed <= wall.lead) up = true;
    }
    return up;
}

void Autoplay::TapButtonOn(const char* panelName) {
    for (engine::GameObject* root : engine::World::Current().RootObjects()) {
        for (engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
            // The button of the panel on screen: the only active, interactable one.
            if (!button->isInteractable()) continue;
            const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
            if (rect == nullptr) continue;
            engine::InputFeed::PointerMove(rect->ScreenRect().center());
            engine::InputFeed::PointerDown();
            fingerDown = true;
            tapPending = true;
            (void)panelName;
            return;
        }
    }
}

void Autoplay::Step(double hostTime) {
    // The host's frame length: a slow host gives the bot fewer looks, so it lifts sooner.
    const double frameSeconds = hostTime > lastHostTime ? hostTime - lastHostTime : 1.0 / 60.0;
    lastHostTime = hostTime;
    if (tapPending) {
        tapPending = false;
        Press(false);
        return;
    }
    const std::string panel = OrvikGUI::UIManager::currentPanel();
    if (panel != lastPanel) {
        lastPanel = panel;
        panelSince = hostTime;
    }
    if (panel == "win" || panel == "fail") {
        Press(false);
        if (!tapped && hostTime - panelSince >= kEndPanelLookSeconds) {
            tapped = true;
            TapButtonOn(panel.c_str());
        }
        return;
    }
    // The template flow builds its level in the frame after the load; look once it has settled.
    if (framesSinceLoad++ < kSettleFrames) return;
    if (!levelScanned) FindLevelObjects();
    if (!controller) return;
    if (!controller->enabled()) {
        // Waiting for the first touch: it starts the run and lowers the knife at once.
        if (panel == "start" || panel.empty()) Press(true);
        return;
    }
    if (controller->inFever()) {
        // Held through the fever, so the knife stays down when it ends; but let go before a wall
        // even now. While the fever lasts that changes nothing (the bar is still full, so a release
        // only asks for the fever already running), and should the fever end just there the knife
        // rises instead of meeting the wall in the frame before the next fever could start.
        Press(profile.exact ? !WallAhead(*controller, frameSeconds) : !HumanWantsUp(*controller, hostTime));
        return;
    }
    if (FeverBar::hasFever && fingerDown) {
        // This release starts the fever; the next frame holds again. A person sees the full bar
        // and lets go a moment later.
        if (feverSeenAt < 0.0)
            feverSeenAt = hostTime + std::max(0.0, Draw(profile.feverDelay, profile.feverDelaySpread));
        if (hostTime >= feverSeenAt) {
            feverSeenAt = -1.0;
            Press(false);
            return;
        }
    }
    Press(profile.exact ? !WallAhead(*controller, frameSeconds) : !HumanWantsUp(*controller, hostTime));
}
