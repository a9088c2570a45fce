// Autoplay: a bot that plays through the same finger a player has.
//
// It holds to cut, lifts before a wall and presses again once past it (in fever too, where a lift
// changes nothing until the fever ends), releases to start fever once the bar is full (and holds
// again so the knife stays down), and on the win or fail panel taps the real next-level or retry
// button after a short look. It only feeds pointer events; the game cannot tell it from a finger.
//
// How well it plays is its skill. `perfect` is frame-exact: it lifts at the last safe frame for
// every wall in the track's way, whatever the wall does, and presses again the frame the knife
// is clear. `good` and `casual` play as people do: a wall is only seen once it stands in the way
// (a wall rising from the track or sliding in is seen late) and reacted to after a reaction
// delay; the lift before each wall aims at a lead time drawn for that wall, the press after it
// at a delay drawn likewise, so some lifts come too late and some presses too soon; and the
// release for fever comes a while after the bar is full. Pressure spreads the aim wider: a knife
// faster than the first levels' 7 units per second, and a wall seen moving (bobbing, sliding,
// shaking, closing in); how much a player feels it is the skill's `pressure`. The draws come
// from the seed, so a run repeats exactly.
#pragma once

#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/object.h"

class PlayerController;

namespace engine {
class Transform;
}

/// How a skill times its moves, in seconds (mean and spread of a normal draw each).
struct AutoplaySkill {
    std::string name;
    /// From a wall standing in the way to the player having seen it.
    double reaction = 0.0, reactionSpread = 0.0;
    /// How long before the knife meets a wall the lift is aimed at.
    double lead = 0.0, leadSpread = 0.0;
    /// From the knife being clear of a wall to the next press.
    double regrip = 0.0, regripSpread = 0.0;
    /// From the fever bar filling to the release.
    double feverDelay = 0.0, feverDelaySpread = 0.0;
    /// Frame-exact, noise-free play.
    bool exact = true;
    /// How much pressure widens the spread of the lift and the press: the spreads are multiplied
    /// by 1 + pressure x (speed / 7 - 1, plus 0.4 for a wall seen moving).
    double pressure = 0.0;

    /// "perfect", "good" or "casual"; perfect for any other name.
    static AutoplaySkill Named(const std::string& name);
};

class Autoplay {
  public:
    /// The perfect bot.
    Autoplay();
    /// A bot of `skill`, its draws seeded by `seed`.
    Autoplay(AutoplaySkill skill, unsigned long long seed);

    /// Decides the finger for the next frame from what the game shows after this one.
    void Step(double hostTime);
    /// Forgets what it knew of the previous scene.
    void OnSceneLoaded();

    const AutoplaySkill& skill() const { return profile; }

  private:
    // What a human player knows of one wall.
    struct Wall {
        engine::Ref<engine::Transform> transform;
        double seenAt = -1.0;     // host time the wall was seen (reaction included); < 0: not yet
        double lead = 0.0;        // this wall's lift lead
        double regrip = 0.0;      // this wall's press delay
        double clearedAt = -1.0;  // host time the knife was clear of it
        glm::vec3 lastPosition{0.0f};
        bool moving = false;  // seen to move while it was watched
        bool aimed = false;   // lead and regrip drawn
    };

    void Press(bool down);
    void TapButtonOn(const char* panelName);
    bool WallAhead(const PlayerController& controller, double frameSeconds) const;
    bool HumanWantsUp(const PlayerController& controller, double hostTime);
    void FindLevelObjects();
    double Draw(double mean, double spread);

    AutoplaySkill profile;
    std::mt19937_64 random;
    bool fingerDown = false;
    bool levelScanned = false;
    int framesSinceLoad = 0;
    engine::Ref<PlayerController> controller;
    std::vector<Wall> walls;
    double feverSeenAt = -1.0;  // host time the full bar was noticed (delay included)
    std::string lastPanel;
    double panelSince = 0.0;
    double lastHostTime = 0.0;
    bool tapPending = false;  // a button press waiting for its release next frame
    bool tapped = false;      // the end panel's button was pressed already
};
