#include "game/soap/out_of_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "game/feedback/camera_manager.h"
#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/physics/physics.h"
#include "platform/render/key_light.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/vcam/virtual_camera.h"

OutOfView::OutOfView(float floor, glm::vec3 light, glm::vec3 gravity)
    : floor(floor), light(light), gravity(gravity) {}

OutOfView OutOfView::Now(float floor) {
    OutOfView out(floor, engine::kKeyLightDirection, engine::Physics::gravity());
    const float aspect = engine::Screen::aspect();
    if (const engine::Camera* camera = engine::Camera::main()) {
        engine::CameraState state;
        state.position = camera->transform().position();
        state.rotation = camera->transform().rotation();
        state.lens.fieldOfView = camera->fieldOfView;
        out.AddView(state, aspect);
    }
    if (const CameraManager* manager = CameraManager::instance.Get()) {
        const engine::VirtualCamera* normal = manager->normalCam.Get();
        const engine::VirtualCamera* zoom = manager->zoomCam.Get();
        const engine::CameraState normalState = normal ? normal->State() : engine::CameraState{};
        const engine::CameraState zoomState = zoom ? zoom->State() : engine::CameraState{};
        if (normal != nullptr) out.AddView(normalState, aspect);
        if (zoom != nullptr) out.AddView(zoomState, aspect);
        if (normal != nullptr && zoom != nullptr)
            out.AddView(engine::BlendStates(normalState, zoomState, 0.5f), aspect);
    }
    return out;
}

const OutOfView& OutOfView::ThisFrame() {
    // Frame and cameras by identity (an object's id is never given to another): a new world, a new
    // camera or a new rig is another key even within the same frame number.
    struct Key {
        int frame = -1;
        engine::ObjectId camera, manager, normal, zoom;
        bool operator==(const Key&) const = default;
    };
    static Key seen;
    static OutOfView views(-std::numeric_limits<float>::infinity(), glm::vec3(0.0f), glm::vec3(0.0f));
    const auto id = [](const engine::Object* o) { return o ? o->Id() : engine::ObjectId{}; };
    Key now;
    now.frame = engine::Time::frameCount();
    now.camera = id(engine::Camera::main());
    if (const CameraManager* manager = CameraManager::instance.Get()) {
        now.manager = manager->Id();
        now.normal = id(manager->normalCam.Get());
        now.zoom = id(manager->zoomCam.Get());
    }
    if (!(now == seen)) {
        views = Now(-std::numeric_limits<float>::infinity());
        seen = now;
    }
    return views;
}

namespace {
// The lowest static renderer's bottom, and the renderer (none when there is none).
float LowestStatic(engine::Renderer*& lowestRenderer) {
    std::vector<engine::Renderer*> renderers;
    engine::World::Current().FindObjectsOfType(renderers);
    float lowest = std::numeric_limits<float>::infinity();
    lowestRenderer = nullptr;
    for (engine::Renderer* r : renderers) {
        if (!r->gameObject().isStatic) continue;
        const float bottom = r->bounds().min().y;
        if (bottom < lowest) {
            lowest = bottom;
            lowestRenderer = r;
        }
    }
    return lowest == std::numeric_limits<float>::infinity() ? -lowest : lowest;
}
}  // namespace

float OutOfView::LevelShadowFloor() {
    struct Found {
        engine::Ref<engine::Renderer> by;  // the lowest static renderer when the floor was found
        int scene = -1;
        std::string sceneName;
        float floor = 0.0f;
    };
    static Found found;
    const engine::World& world = engine::World::Current();
    engine::Renderer* by = found.by.Get();
    if (by == nullptr || !by->gameObject().isStatic || found.scene != world.activeSceneIndex() ||
        found.sceneName != world.activeSceneName()) {
        found.floor = LowestStatic(by);
        found.by = by;
        found.scene = world.activeSceneIndex();
        found.sceneName = world.activeSceneName();
    }
    return found.floor;
}

void OutOfView::AddView(const engine::CameraState& state, float aspect) {
    const float a = glm::radians(state.lens.fieldOfView) * 0.5f;
    const float b = std::atan(std::tan(a) * aspect);
    // Inward normals in the camera's space (+z forward, +y up), then in the world's.
    const glm::vec3 local[5] = {{0.0f, 0.0f, 1.0f},
                                {0.0f, std::cos(a), std::sin(a)},
                                {0.0f, -std::cos(a), std::sin(a)},
                                {std::cos(b), 0.0f, std::sin(b)},
                                {-std::cos(b), 0.0f, std::sin(b)}};
    glm::vec3 ahead = state.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    ahead.y = 0.0f;
    View view;
    for (int i = 0; i < 5; ++i) {
        const glm::vec3 n = glm::normalize(state.rotation * local[i]);
        // A plane the view's travel brings toward what lies outside it.
        if (glm::dot(n, ahead) < 0.0f) continue;
        const float near = i == 0 ? state.lens.nearClipPlane : 0.0f;
        view.planes[view.count++] = {n, glm::dot(n, state.position) + near};
    }
    views.push_back(view);
}

bool OutOfView::StaysOutside(const Plane& plane, const engine::Bounds& box, glm::vec3 velocity,
                             glm::vec3 acceleration, float seconds) {
    // The point of the box furthest into the view, now.
    const float reach = glm::dot(plane.normal, box.center) + glm::dot(glm::abs(plane.normal), box.extents);
    const float toward = std::max(glm::dot(plane.normal, velocity), 0.0f);
    const float pull = std::max(glm::dot(plane.normal, acceleration), 0.0f);
    if (!std::isfinite(seconds)) return toward == 0.0f && pull == 0.0f && reach + kMargin < plane.offset;
    return reach + kMargin + toward * seconds + 0.5f * pull * seconds * seconds < plane.offset;
}

bool OutOfView::OutFor(const engine::Bounds& bounds, glm::vec3 velocity, float seconds, float floor) const {
    if (views.empty()) return false;
    // The shadow on the floor, straight along the light, and how it moves as the box does. A box
    // at or below the floor has no shadow anyone sees.
    const float drop = bounds.min().y - floor;
    const bool shadowed = drop > 0.0f && light.y < 0.0f;
    if (shadowed && !std::isfinite(drop)) return false;  // nothing below catches it: it goes on
    engine::Bounds shadow = bounds;
    glm::vec3 shadowVelocity(0.0f), shadowAcceleration(0.0f);
    if (shadowed) {
        const glm::vec3 perDrop = light / -light.y;  // the shadow's offset per unit of height
        shadow.center += perDrop * drop;
        shadowVelocity = velocity + perDrop * velocity.y;
        shadowAcceleration = gravity + perDrop * gravity.y;
    }
    for (const View& view : views) {
        bool out = false;
        for (int i = 0; i < view.count && !out; ++i)
            out = StaysOutside(view.planes[i], bounds, velocity, gravity, seconds) &&
                  (!shadowed ||
                   StaysOutside(view.planes[i], shadow, shadowVelocity, shadowAcceleration, seconds));
        if (!out) return false;
    }
    return true;
}
