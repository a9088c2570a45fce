/*
 * Builds the objects that the run's tests share, and records bus events by name. The player, the
 * shock wave and the soap are assembled while inactive, wired through plain pointers and activated
 * at the end, so their components wake with their references set. The returned structs only point
 * at objects that belong to the test world, so they must not be used after it is gone. Press and
 * Release combine an input change with the one frame that handles it.
 */
#include "tests/game/knife/run_rig.h"

#include <algorithm>

#include "core/tween_ext.h"
#include "game/feedback/fever_bar.h"
#include "game/flow/check_first_touch.h"
#include "game/flow/obstacle_collision.h"
#include "game/flow/score_manager.h"
#include "game/gui/ui_manager.h"
#include "game/knife/player_controller.h"
#include "game/knife/player_movement.h"
#include "game/knife/shock_wave.h"
#include "game/knife/slice_collider.h"
#include "game/knife/slicer_animation.h"
#include "game/soap/soap.h"
#include "game/soap/soap_collision.h"
#include "game/soap/soap_piece.h"
#include "platform/base/random.h"
#include "platform/haptics/haptics.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace run_test {

using engine::GameObject;

void SeedRun() {
    engine::Random::InitState(20240611);
}

void EventLog::Awake() {
    // The loop covers the enum values from CountDownStart to ExitFever and relies on them being
    // consecutive. An event declared outside that range would not be logged.
    for (int id = CountDownStart; id <= ExitFever; ++id) {
        const auto event = static_cast<LeanEvent>(id);
        // The event is captured by value, because the loop variable is gone by the time the
        // handler runs.
        TweenExt::Add(this, event, [this, event] { events.push_back(LeanEventName(event)); });
    }
}

int EventLog::Count(const std::string& name) const {
    return static_cast<int>(std::count(events.begin(), events.end(), name));
}

bool PlayerRig::VolumeOn() const {
    // This is the volume object's own flag, so it does not tell whether a parent is inactive.
    return volume->gameObject().activeSelf();
}

glm::vec3 PlayerRig::KnifePosition() const {
    return knife->transform().localPosition();
}

namespace {

GameObject& Child(engine::TestWorld& world, GameObject& parent, const std::string& name, glm::vec3 local) {
    GameObject& child = world.Create(name);
    // The parent is set before the position, so the given offset is measured in the parent's
    // space, whatever its position and rotation.
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(local);
    return child;
}

engine::BoxCollider& Trigger(GameObject& go, glm::vec3 size) {
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(size);
    return box;
}

}  // namespace

PlayerRig BuildPlayer(engine::TestWorld& world, glm::vec3 position, glm::quat rotation) {
    PlayerRig rig;
    GameObject& player = world.Create("Player");
    player.SetActive(false);
    player.tag = "Player";
    player.transform().SetLocalPosition(position);
    player.transform().SetLocalRotation(rotation);
    player.AddComponent<engine::Rigidbody>().SetKinematic(true);
    rig.player = &player;
    rig.controller = &player.AddComponent<PlayerController>();
    // Both the controller and the movement start disabled, so activating the player does not start
    // the run. The first-touch object created below is given the controller for that.
    rig.controller->SetEnabled(false);
    rig.movement = &player.AddComponent<PlayerMovement>();
    rig.movement->SetEnabled(false);
    rig.obstacle = &player.AddComponent<ObstacleCollision>();

    GameObject& knife = Child(world, player, "Knife", {0, 1.5f, 0});
    rig.knife = &knife.AddComponent<SlicerAnimation>();
    GameObject& blade = Child(world, knife, "Blade", {0, 0, 0});
    blade.SetActive(false);
    Trigger(blade, {1.0f, 0.5f, 1.0f});
    rig.volume = &blade.AddComponent<SliceCollider>();
    rig.soapCollision = &blade.AddComponent<SoapCollision>();
    rig.soapCollision->force = {2.0f, 4.0f, 3.0f};
    GameObject& look = Child(world, player, "Look Target", {0, 1.5f, 2.0f});
    rig.lookTarget = &look.transform();
    rig.knife->lookTarget = rig.lookTarget;
    GameObject& lines = Child(world, player, "Speed Lines", {0, 1, 3});
    rig.speedLine = &lines.AddComponent<engine::ParticleSystem>();
    // Set while the player is still inactive, so activating it does not start the particles.
    rig.speedLine->main.playOnAwake = false;

    GameObject& wave = world.Create("Shock Wave");
    wave.SetActive(false);
    rig.shockWave = &wave.AddComponent<ShockWave>();
    AddTrail(*rig.shockWave);
    GameObject& waveVolume = Child(world, wave, "Wave Volume", {0, 0, 0});
    waveVolume.SetActive(false);
    Trigger(waveVolume, {3.0f, 1.0f, 0.5f});
    rig.waveVolume = &waveVolume.AddComponent<SliceCollider>();
    rig.shockWave->collider = rig.waveVolume;

    // The blade's volume and the wave's volume share the blade's soap collision, the player's
    // obstacle collision and the controller. The wave has no such components of its own, so
    // whatever either volume hits reaches the same objects.
    for (SliceCollider* volume : {rig.volume, rig.waveVolume}) {
        volume->soapCollision = rig.soapCollision;
        volume->obstacleCollision = rig.obstacle;
        volume->player = rig.controller;
    }
    rig.controller->collider = rig.volume;
    rig.controller->movement = rig.movement;
    rig.controller->slicerAnimation = rig.knife;
    rig.controller->shockWave = rig.shockWave;
    rig.controller->speedLine = rig.speedLine;

    GameObject& firstTouch = world.Create("First Touch");
    rig.firstTouch = &firstTouch.AddComponent<CheckFirstTouch>();
    rig.firstTouch->controller = rig.controller;

    // Activation comes after all the wiring, including the first-touch object, so no component
    // wakes with a reference still empty.
    player.SetActive(true);
    wave.SetActive(true);
    return rig;
}

void Press(engine::TestWorld& world) {
    // The input is given before the step, so the stepped frame is the one that sees it.
    world.Down();
    world.Step();
}

void Release(engine::TestWorld& world) {
    world.Up();
    world.Step();
}

SoapBlock BuildSoap(engine::TestWorld& world, glm::vec3 position, int count, bool renderers, int slots) {
    SoapBlock block;
    GameObject& root = world.Create("Soap");
    root.SetActive(false);
    root.transform().SetLocalPosition(position);
    block.soap = &root.AddComponent<Soap>();
    for (int i = 0; i < count; ++i) {
        // Pieces stand one unit apart along local z and half a unit up: piece 2 is at (0, 0.5, 2)
        // from the block's root.
        GameObject& piece =
            Child(world, root, "Piece " + std::to_string(i), {0, 0.5f, static_cast<float>(i)});
        piece.tag = "Sliceable";
        piece.AddComponent<engine::BoxCollider>();
        auto& body = piece.AddComponent<engine::Rigidbody>();
        body.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
        if (renderers) AddRenderer(piece, slots);
        // The pieces and bodies are added in the same pass, so one index means the same piece in
        // both lists and in the soap's own list.
        block.pieces.push_back(&piece.AddComponent<SoapPiece>());
        block.bodies.push_back(&body);
        block.soap->pieces.push_back(block.pieces.back());
    }
    if (renderers) {
        GameObject& bottom = Child(world, root, "Bottom", {0, 0, 0});
        // The renderer has to be there before UseAsBottom, which takes the one found on this
        // object.
        AddRenderer(bottom, slots);
        UseAsBottom(*block.soap, bottom);
        block.bottom = &bottom;
    }
    root.SetActive(true);
    world.Step();  // the block starts and links its pieces
    return block;
}

GameObject& BuildWall(engine::TestWorld& world, glm::vec3 position, float mass, glm::vec3 size) {
    GameObject& wall = world.Create("Wall");
    wall.tag = "Wall";
    wall.transform().SetLocalPosition(position);
    wall.AddComponent<engine::BoxCollider>().SetSize(size);
    // A mass of 0 or less leaves the wall as a bare collider without a body.
    if (mass > 0.0f) {
        auto& body = wall.AddComponent<engine::Rigidbody>();
        body.SetMass(mass);
        // With gravity off, the wall would not fall even if a test or a component lifted its
        // constraints.
        body.SetUseGravity(false);
        body.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    }
    return wall;
}

}  // namespace run_test
