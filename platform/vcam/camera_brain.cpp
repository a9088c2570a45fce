/*
 * Each LateUpdate picks the best virtual camera, starts or advances a blend, computes the view,
 * adds the shake of the running impulses and writes the result out. The view before the shake is
 * kept apart from the output, so a blend that starts from it does not carry the shake along.
 * Enabled brains enlist in one shared list, through which impulses reach them.
 */
#include "platform/vcam/camera_brain.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace engine {

namespace {

std::vector<CameraBrain*>& Brains() {
    static auto* brains = new std::vector<CameraBrain*>;  // never destroyed: see Object
    return *brains;
}

}  // namespace

const std::vector<CameraBrain*>& CameraBrain::Enabled() {
    return Brains();
}

void CameraBrain::OnEnable() {
    Brains().push_back(this);
}

void CameraBrain::OnDisable() {
    std::erase(Brains(), this);
}

float CameraBrain::blendProgress() const {
    return blending ? std::clamp(blendElapsed / blendDuration, 0.0f, 1.0f) : 1.0f;
}

void CameraBrain::AddImpulse(const Impulse& impulse) {
    if (listenToImpulses) impulses.push_back({impulse, 0.0f});
}

CameraState CameraBrain::ViewState() {
    VirtualCamera* camera = active.Get();
    if (camera == nullptr) return view;
    const CameraState target = camera->State();
    if (!blending) return target;
    // Refreshes the source while it can still be asked; after that, or when an interruption
    // cleared it, the last stored state serves as a fixed start.
    if (const VirtualCamera* from = outgoing.Get()) outgoingState = from->State();
    return BlendStates(outgoingState, target, EaseCurve(blendEase, blendElapsed / blendDuration));
}

void CameraBrain::LateUpdate() {
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();

    VirtualCamera* best = VirtualCamera::Best();
    if (best != active.Get()) {
        VirtualCamera* previous = active.Get();
        if (best != nullptr && hasView && defaultBlend > 0.0f) {
            // An interrupted blend, or a camera already gone, starts from what is shown now.
            outgoing = blending ? nullptr : previous;
            outgoingState = view;
            blending = true;
            // No dt is added in the switching frame. With defaultBlend 1 and frames of 0.25 s,
            // progress before easing runs 0, 0.25, 0.5, 0.75, and the next frame ends the blend.
            blendElapsed = 0.0f;
            blendDuration = defaultBlend;
        } else {
            blending = false;
            outgoing = nullptr;
        }
        active = best;
    } else if (blending) {
        blendElapsed += dt;
        // Ends the blend before ViewState runs, so the ratio it hands to EaseCurve stays below 1.
        if (blendElapsed >= blendDuration) {
            blending = false;
            outgoing = nullptr;
        }
    }

    if (active) {
        view = ViewState();
        hasView = true;
    } else if (!hasView) {
        view.position = transform().position();
        view.rotation = transform().rotation();
    }

    shake = glm::vec3(0.0f);
    if (!listenToImpulses) impulses.clear();
    for (Running& running : impulses) {
        // Advanced before sampling, because at time 0 the sine gives no offset.
        running.elapsed += dt;
        shake += running.impulse.OffsetAt(running.elapsed);
    }
    std::erase_if(impulses, [](const Running& r) { return r.elapsed >= r.impulse.duration; });
    shake *= impulseGain;

    output = view;
    output.position += shake;
    if (writeTransform) {
        transform().SetPosition(output.position);
        transform().SetRotation(output.rotation);
    }
    if (Camera* camera = gameObject().GetComponent<Camera>(); camera != nullptr && hasView) {
        camera->fieldOfView = output.lens.fieldOfView;
        camera->nearClipPlane = output.lens.nearClipPlane;
        camera->farClipPlane = output.lens.farClipPlane;
    }
}

}  // namespace engine
