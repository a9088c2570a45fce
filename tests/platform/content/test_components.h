// The components the content tests register: one with a field of every supported type, a
// small one that points back at it, a derived one, and a few odd ones (not a Behaviour, never
// registered, failing in its constructor at once or later).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/component_registry.h"
#include "platform/content/content_root.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace engine::testing {

enum class Axis { X, Y, Z };

struct Range {
    float min = 0.0f;
    float max = 1.0f;
    friend bool operator==(const Range&, const Range&) = default;
};

/// What each Gadget saw in Awake: "name count=N partner=NAME".
inline std::vector<std::string>& AwakeLog() {
    static std::vector<std::string> log;
    return log;
}

class Piece;

class Gadget : public Behaviour {
  public:
    bool shiny = false;
    int count = 3;
    float speed = 7.0f;
    std::string label = "gadget";
    glm::vec2 size{1.0f, 1.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 colour{1.0f};
    glm::quat tilt{1.0f, 0.0f, 0.0f, 0.0f};
    Axis axis = Axis::Y;
    Range spin;
    ContentFile picture;
    std::vector<int> steps;
    std::vector<bool> flags;
    std::vector<Axis> axes;
    std::vector<Range> spins;
    Ref<GameObject> partner;
    Ref<Transform> anchor;
    Ref<Piece> piece;
    std::vector<Ref<Piece>> pieces;

    void Awake() override;
};

class Piece : public Behaviour {
  public:
    int points = 1;
    Ref<Gadget> owner;
};

class HeavyPiece : public Piece {
  public:
    float weight = 2.0f;
};

/// A plain component: it has no "enabled".
class Marker : public Component {};

/// Never registered: cloning leaves it out.
class Unlisted : public Component {
  public:
    int secret = 4;
};

class Explosive : public Component {
  public:
    Explosive() { throw std::runtime_error("the fuse was lit"); }
};

/// Made `allowed` times, then fails in its constructor (for a failure on a later instance only).
class Fuse : public Component {
  public:
    static inline int allowed = 1 << 30;
    Fuse() {
        if (allowed-- <= 0) throw std::runtime_error("the fuse burnt out");
    }
};

inline void Gadget::Awake() {
    AwakeLog().push_back(gameObject().name + " count=" + std::to_string(count) +
                         " partner=" + (partner ? partner->name : "none"));
}

/// Registers the set; safe to call before every test.
inline void RegisterTestComponents() {
    ComponentRegistry::RegisterEnum<Axis>("Axis", {{"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}});
    ComponentRegistry::RegisterStruct<Range>("Range").Field("min", &Range::min).Field("max", &Range::max);
    ComponentRegistry::Register<Gadget>("Gadget")
        .Field("shiny", &Gadget::shiny)
        .Field("count", &Gadget::count)
        .Field("speed", &Gadget::speed)
        .Field("label", &Gadget::label)
        .Field("size", &Gadget::size)
        .Field("offset", &Gadget::offset)
        .Field("colour", &Gadget::colour)
        .Field("tilt", &Gadget::tilt)
        .Field("axis", &Gadget::axis)
        .Field("spin", &Gadget::spin)
        .Field("picture", &Gadget::picture)
        .Field("steps", &Gadget::steps)
        .Field("flags", &Gadget::flags)
        .Field("axes", &Gadget::axes)
        .Field("spins", &Gadget::spins)
        .Field("partner", &Gadget::partner)
        .Field("anchor", &Gadget::anchor)
        .Field("piece", &Gadget::piece)
        .Field("pieces", &Gadget::pieces);
    ComponentRegistry::Register<Piece>("Piece").Field("points", &Piece::points).Field("owner", &Piece::owner);
    ComponentRegistry::Register<HeavyPiece>("HeavyPiece")
        .Inherit<Piece>()
        .Field("weight", &HeavyPiece::weight);
    ComponentRegistry::Register<Marker>("Marker");
    ComponentRegistry::Register<Explosive>("Explosive");
    ComponentRegistry::Register<Fuse>("Fuse");
    Fuse::allowed = 1 << 30;
}

}  // namespace engine::testing
