/*
 * Releases pooled objects towards a target in two ways. Spread sets random timers that call
 * SpwawnCircle, which flies an object along a curve and returns it to the pool; Erupt calls Spawn
 * repeatedly, which makes an object home in on the target. Both kinds are placed under one group
 * object, made on first need, and RemoveSpawnGroup stops and clears everything.
 */
#include "game/feedback/object_erupt.h"

#include "core/tween_ext.h"
#include "harvo_runtime/approacher.h"
#include "harvo_runtime/game_util.h"
#include "platform/base/random.h"
#include "platform/tween/tweens.h"

namespace {
// Arc objects: flight time drawn from this range, of which the first part is skipped, so each
// object appears already on its way.
constexpr float kArcMinSeconds = 0.6f;
constexpr float kArcMaxSeconds = 0.8f;
// Flights of 0.6 to 0.8 seconds therefore have 0.45 to 0.65 left to run.
constexpr float kArcSkippedSeconds = 0.15f;
// The window within which a Spread releases its objects.
constexpr float kSpreadWindow = 0.5f;
// Homing objects close in fast and count as arrived within this distance.
constexpr float kHomingSmoothTime = 0.2f;
constexpr float kHomingStopTreshold = 0.25f;
}  // namespace

void ObjectErupt::Spread(int _count, float _delay) {
    for (int i = 0; i < _count; ++i)
        Track(TweenExt::After(this, engine::Random::Range(0.0f, 1.0f) * kSpreadWindow,
                              &ObjectErupt::SpwawnCircle));
}

void ObjectErupt::Erupt(int count, float delay) {
    eruptTween.Cancel();
    if (count <= 0) return;
    // A single object needs no timer, which would otherwise get a repeat count of 0.
    if (count == 1) {
        Spawn();
        return;
    }
    // The start callback accounts for one object, so the timer repeats count - 1 times: a count of
    // 4 gives 3 repeats.
    TweenExt::setTweenId(TweenExt::After(this, delay, &ObjectErupt::Spawn)
                             .setRepeat(count - 1)
                             .setOnStart(TweenExt::Bound(this, &ObjectErupt::Spawn)),
                         eruptTween);
}

void ObjectErupt::RemoveSpawnGroup() {
    eruptTween.Cancel();
    // The list also holds Spread's pending timers, so objects not yet released are stopped too.
    for (const TweenID& arc : arcTweens)
        arc.Cancel();
    arcTweens.clear();
    if (engine::GameObject* group = spawnGroup.Get()) {
        // Homing objects pulled back stop chasing, so a later spawn of the same clone starts afresh.
        for (Approacher* homing : group->GetComponentsInChildren<Approacher>(true))
            homing->CancelTween();
    }
    // The objects sit under the group, so the pool takes them back before the group is destroyed.
    if (engine::ObjectPool* pool = objectPool.Get()) pool->DespawnAll();
    if (engine::GameObject* group = spawnGroup.Get()) engine::Destroy(*group);
    // Cleared so that the next spawn makes a new group.
    spawnGroup = {};
}

void ObjectErupt::OnDestroy() {
    RemoveSpawnGroup();
}

void ObjectErupt::Spawn() {
    if (AudioNode* sound = audioCom.Get()) sound->Play();
    engine::GameObject& spawned = NewObject(transform().position());
    const engine::Ref<engine::GameObject> object(&spawned);
    GameUtil::GetOrAddComponent<Approacher>(spawned)
        .MoveTo(*target, kHomingSmoothTime, kHomingStopTreshold)
        .SetOnComplete([object] {
            if (object) engine::Destroy(*object);
        });
}

void ObjectErupt::SpwawnCircle() {
    if (AudioNode* sound = audioCom.Get()) sound->Play();
    const std::array<glm::vec3, 4>& path = RamdomPath();
    engine::GameObject& spawned = NewObject(transform().position());
    const engine::Ref<engine::GameObject> object(&spawned);
    // The callback holds its own references instead of this component, and tests both because
    // either may be gone when the arc ends.
    const engine::Ref<engine::ObjectPool> pool = objectPool;
    Track(engine::Tweens::MoveBezier(&spawned.transform(), path[0], path[1], path[2], path[3],
                                     engine::Random::Range(kArcMinSeconds, kArcMaxSeconds))
              .setPassed(kArcSkippedSeconds)
              .setEase(engine::Ease::InCubic)
              .setOnComplete([object, pool] {
                  if (object && pool) pool->Despawn(*object);
              }));
}

const std::array<glm::vec3, 4>& ObjectErupt::RamdomPath() {
    const glm::vec3 p = transform().position();
    const glm::vec3 r = GameUtil::RandomInCircleXZ(spreadRadius);
    // The two middle control points coincide, so the curve swings out towards p + r before turning
    // to the target. With p at the origin, r = (1, 0, 0) and the target at (0, 0, 8), its halfway
    // point is (0.75, 0, 1). The target's position is read once, so an arc does not follow a
    // moving target.
    _posList = {p, p + r, p + r, target->position()};
    return _posList;
}

engine::GameObject& ObjectErupt::NewObject(glm::vec3 position) {
    return objectPool->Spawn(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &GetParentGroup());
}

engine::Transform& ObjectErupt::GetParentGroup() {
    engine::GameObject* group = spawnGroup.Get();
    if (group == nullptr) {
        group = &engine::CreateGameObject("ObjectSpawnGroup");
        spawnGroup = group;
    }
    return group->transform();
}

void ObjectErupt::Track(engine::TweenDescr descr) {
    // Finished entries are dropped on each addition, which keeps the list from growing with every
    // object released.
    std::erase_if(arcTweens, [](const TweenID& arc) { return arc.isNotTweening(); });
    arcTweens.emplace_back(descr.id());
}
