#include "platform/tween/tween_runner.h"

#include <exception>
#include <string>

#include "platform/base/log.h"
#include "platform/scene/transform.h"
#include "platform/tween/ease_shapes.h"

namespace engine::detail {

namespace {

// A frame longer than this many periods drops the rest instead of stalling the game.
constexpr int kMaxPeriodsPerUpdate = 10000;

bool AtPeriodEnd(const HotRecord& h) {
    const double d = h.duration;
    return (h.flags & kBackward) ? h.passed <= Slack(d) : h.passed >= d - Slack(d);
}

float Progress(const HotRecord& h) {
    if (!(h.duration > 0.0f)) return 1.0f;
    const float r = h.passed / h.duration;
    return r <= 0.0f ? 0.0f : r >= 1.0f ? 1.0f : r;
}

// Only the back and elastic curves take parameters; they live in the cold part.
bool TakesParameters(Ease ease) {
    return ease >= Ease::InBack && ease <= Ease::InOutElastic;
}

[[gnu::noinline]] float Curve(TweenPool& pool, const HotRecord& h, float t) {
    if (TakesParameters(h.ease)) {
        const ColdRecord& c = pool.Cold(h);
        return EaseCurve(h.ease, t, c.overshoot, c.period);
    }
    return EaseCurve(h.ease, t);
}

// The ease curve is only called for a curve: most tweens are straight lines. Between its ends a curve
// without parameters is its shape alone, which is all most frames of an eased tween need.
inline float Eased(TweenPool& pool, const HotRecord& h, float t) {
    if (h.ease == Ease::Linear) return t;
    if (t > 0.0f && t < 1.0f && !TakesParameters(h.ease))
        return EaseShape(h.ease, t, kDefaultOvershoot, kDefaultPeriod);
    return Curve(pool, h, t);
}

inline float Eased(TweenPool& pool, const HotRecord& h) {
    return Eased(pool, h, Progress(h));
}

std::string TargetName(const ColdRecord& c) {
    if (!c.target.IsSet()) return "no target";
    const Object* target = c.target.Get();
    return target ? target->DebugName() : "a destroyed object";
}

void ReportThrow(const HotRecord& h, const char* which, const char* what) {
    const ColdRecord& c = TweenPool::Get().Cold(h);
    LogError("tween " + std::to_string(TweenPool::Get().Id(h)) + " on " + TargetName(c) + ": its " + which +
             " callback threw: " + what);
}

// Every call into game code goes through here: a throw ends that call only.
template <class Call>
void Guarded(const HotRecord& h, const char* which, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        ReportThrow(h, which, e.what());
    } catch (...) {
        ReportThrow(h, which, "an unknown exception");
    }
}

void CallUpdate(TweenPool& pool, const HotRecord& h, Callback& fn, glm::vec3 value, const glm::vec4& color) {
    const auto param = [&pool, &h]() -> const std::any& { return pool.Cold(h).updateParam; };
    switch (fn.index()) {
        case 0:
            return;
        case 1:
            return Guarded(h, "update", [&] { (*std::get_if<1>(&fn))(); });
        case 3:
            return Guarded(h, "update", [&] { (*std::get_if<3>(&fn))(value.x); });
        case 4:
            return Guarded(h, "update", [&] { (*std::get_if<4>(&fn))(value.x, param()); });
        case 5:
            return Guarded(h, "update", [&] { (*std::get_if<5>(&fn))(glm::vec2(value)); });
        case 6:
            return Guarded(h, "update", [&] { (*std::get_if<6>(&fn))(glm::vec2(value), param()); });
        case 7:
            return Guarded(h, "update", [&] { (*std::get_if<7>(&fn))(value); });
        case 8:
            return Guarded(h, "update", [&] { (*std::get_if<8>(&fn))(value, param()); });
        case 9:
            return Guarded(h, "update", [&] { (*std::get_if<9>(&fn))(color); });
        case 10:
            return Guarded(h, "update", [&] { (*std::get_if<10>(&fn))(color, param()); });
        default:
            return;
    }
}

void ApplyRecord(TweenPool& pool, const HotRecord& h, Callback& update);

void RunStart(HotRecord& h) {
    ColdRecord& c = TweenPool::Get().Cold(h);
    if (c.onStart) Guarded(h, "start", [&] { c.onStart(); });
}

void RunComplete(HotRecord& h) {
    ColdRecord& c = TweenPool::Get().Cold(h);
    if (c.onComplete)
        Guarded(h, "completion", [&] { c.onComplete(); });
    else if (c.onCompleteWithParam)
        Guarded(h, "completion", [&] { c.onCompleteWithParam(c.completeParam); });
}

glm::vec3 Bezier(const glm::vec3 (&p)[4], float t) {
    const float u = 1.0f - t;
    return u * u * u * p[0] + 3.0f * u * u * t * p[1] + 3.0f * u * t * t * p[2] + t * t * t * p[3];
}

glm::quat Turn(const ColdRecord& c, float degrees) {
    if (c.axis == glm::vec3(0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(glm::radians(degrees), c.axis);
}

// Handles every period end `passed` has reached. Returns true when the last period is over; then
// `passed` sits exactly on the end the tween finishes at.
bool EndPeriods(HotRecord& h) {
    for (int n = 0; n < kMaxPeriodsPerUpdate && AtPeriodEnd(h); ++n) {
        const bool forward = !(h.flags & kBackward);
        if (h.loopsLeft > 0 && --h.loopsLeft == 0) {
            h.passed = forward ? h.duration : 0.0f;
            return true;
        }
        const float d = h.duration;
        const bool pingPong = h.loopKind() == LoopKind::PingPong;
        if (d <= Slack(d)) {
            // A period of no length ends once per update, not endlessly within one.
            if (pingPong) h.Turn();
            h.passed = (h.flags & kBackward) ? d : 0.0f;
            if (h.flags & kCompleteOnRepeat) RunComplete(h);
            return false;
        }
        // The overshoot carries into the next period, so period ends stay at d, 2d, 3d...
        if (pingPong) {
            h.passed = forward ? 2.0f * d - h.passed : -h.passed;
            h.Turn();
        } else {
            h.passed -= d;
        }
        if (h.flags & kCompleteOnRepeat) {
            RunComplete(h);
            if (h.flags & kDead) return false;
        }
    }
    if (AtPeriodEnd(h)) h.passed = (h.flags & kBackward) ? h.duration : 0.0f;
    return false;
}

// The value tween game code makes most: a float handed to a float callback, without the general path.
void ApplyFloat(TweenPool& pool, const HotRecord& h, Callback& update) {
    const float e = Eased(pool, h);
    const float v = h.from.x + (h.to.x - h.from.x) * e;
    if (auto* fn = std::get_if<TweenValueAction<float>>(&update))
        Guarded(h, "update", [&] { (*fn)(v); });
    else if (update.index() != 0)
        CallUpdate(pool, h, update, glm::vec3(v, 0.0f, 0.0f), glm::vec4(v, 0.0f, 0.0f, 1.0f));
}

// What a record needs before it moves: its start callback, its delay, its start pose. Returns the
// time it moves by in this update, or a negative number when it does not move (waiting, or ended).
[[gnu::noinline]] double Prepare(TweenPool& pool, HotRecord& h, double dt) {
    if (!(h.flags & kStarted)) {
        h.flags |= kStarted;
        if (!(h.flags & kStartAfterDelay)) {
            RunStart(h);
            if (h.flags & kDead) return -1.0;
        }
    }
    if (h.flags & kDelayed) {
        double& delay = pool.Cold(h).delay;
        delay -= dt;
        if (delay > kAbsoluteSlack) return -1.0;
        dt = -delay;  // the delay's overshoot carries into the tween
        delay = 0.0;
        h.flags &= ~kDelayed;
    }
    if (!(h.flags & kBegun)) {
        h.flags |= kBegun;
        if (h.flags & kStartAfterDelay) {
            RunStart(h);
            if (h.flags & kDead) return -1.0;
        }
        if (!(h.flags & kCaptured)) CaptureStart(h);
    }
    return dt;
}

// The common case, a float tween moving forward inside its period with a float callback, first and
// without detours; anything else (and the end of a period) takes the general path. Both compute the
// same numbers the same way.
inline bool StepQuickly(TweenPool& pool, HotRecord& h, Callback& update, const float (&deltas)[3]) {
    if ((h.flags & (kPreparedMask | kBackward)) != kPrepared || h.kind != TweenKind::Float) return false;
    auto* fn = std::get_if<TweenValueAction<float>>(&update);
    if (fn == nullptr || TweenPool::Orphaned(h)) return false;
    const float passed = h.passed + deltas[static_cast<int>(h.timeMode())];
    if (!(passed < h.end)) return false;  // the period's end (or no period at all): the general path
    h.passed = passed;
    // Inside the period the progress needs no clamping and a curve without parameters is its shape.
    const float r = passed / h.duration;
    float e;
    if (r > 0.0f && r < 1.0f)
        e = h.ease == Ease::Linear    ? r
            : TakesParameters(h.ease) ? Curve(pool, h, r)
                                      : EaseShape(h.ease, r, kDefaultOvershoot, kDefaultPeriod);
    else
        e = Eased(pool, h, r <= 0.0f ? 0.0f : r >= 1.0f ? 1.0f : r);
    const float v = h.from.x + (h.to.x - h.from.x) * e;
    Guarded(h, "update", [&] { (*fn)(v); });
    return true;
}

void Step(TweenPool& pool, uint32_t index, HotRecord& h, Callback& update, const float (&deltas)[3]) {
    if (StepQuickly(pool, h, update, deltas)) return;
    if (TweenPool::Orphaned(h)) {
        pool.Kill(index);  // silently: a tween outlives neither what it animates nor whom it calls back
        return;
    }
    float dt = deltas[static_cast<int>(h.timeMode())];
    if ((h.flags & kPreparedMask) != kPrepared) {
        const double moved = Prepare(pool, h, dt);
        if (moved < 0.0) return;
        dt = static_cast<float>(moved);
    }
    h.passed += (h.flags & kBackward) ? -dt : dt;
    const bool finished = AtPeriodEnd(h) && EndPeriods(h);
    if (h.flags & kDead) return;
    if (h.kind == TweenKind::Float)
        ApplyFloat(pool, h, update);
    else
        ApplyRecord(pool, h, update);
    if (!finished || (h.flags & kDead)) return;
    pool.Kill(index);  // before the callback, so it sees the tween as ended and may reuse its handle
    RunComplete(h);
}

}  // namespace

void StepAll(float scaledDelta, float unscaledDelta, float manualDelta) {
    const float deltas[3] = {scaledDelta, unscaledDelta, manualDelta};
    TweenPool& pool = TweenPool::Get();
    pool.Sweep([&pool, &deltas](uint32_t index, HotRecord& h, Callback& update) {
        Step(pool, index, h, update, deltas);
    });
}

void Apply(uint32_t index) {
    TweenPool& pool = TweenPool::Get();
    ApplyRecord(pool, pool.hot[index], pool.Update(index));
}

namespace {

void ApplyRecord(TweenPool& pool, const HotRecord& h, Callback& update) {
    const float e = Eased(pool, h);
    const glm::vec3 v = h.from + (h.to - h.from) * e;
    switch (h.kind) {
        case TweenKind::Callback:
        case TweenKind::Float:
        case TweenKind::Vector2:
        case TweenKind::Vector3:
        case TweenKind::Sequence:
            if (update.index() != 0) CallUpdate(pool, h, update, v, glm::vec4(v, 1.0f));
            return;
        case TweenKind::Color: {
            const ColdRecord& c = pool.Cold(h);
            const glm::vec3 rgb = glm::mix(glm::vec3(c.startColor), glm::vec3(c.endColor), v.x);
            if (update.index() != 0) CallUpdate(pool, h, update, v, glm::vec4(rgb, v.y));
            return;
        }
        default:
            break;
    }

    ColdRecord& c = pool.Cold(h);
    // Transform tweens only ever hold a Transform (the factories and setTarget see to it).
    auto* t = static_cast<Transform*>(c.target.Get());
    if (t == nullptr) return;  // destroyed: the next update ends the tween
    glm::vec3 shown = v;
    switch (h.kind) {
        case TweenKind::Move:
            t->SetPosition(v);
            break;
        case TweenKind::MoveLocal:
            t->SetLocalPosition(v);
            break;
        case TweenKind::MoveX:
        case TweenKind::MoveY:
        case TweenKind::MoveZ: {
            glm::vec3 p = t->position();
            p[static_cast<int>(h.kind) - static_cast<int>(TweenKind::MoveX)] = v.x;
            t->SetPosition(p);
            break;
        }
        case TweenKind::MoveLocalX:
        case TweenKind::MoveLocalY:
        case TweenKind::MoveLocalZ: {
            glm::vec3 p = t->localPosition();
            p[static_cast<int>(h.kind) - static_cast<int>(TweenKind::MoveLocalX)] = v.x;
            t->SetLocalPosition(p);
            break;
        }
        case TweenKind::Scale:
            t->SetLocalScale(v);
            break;
        case TweenKind::Rotate:
        case TweenKind::RotateLocal: {
            const glm::quat q = glm::slerp(EulerToQuat(h.from), EulerToQuat(h.to), e);
            if (h.kind == TweenKind::Rotate)
                t->SetRotation(q);
            else
                t->SetLocalRotation(q);
            if (update.index() != 0) shown = QuatToEuler(q);
            break;
        }
        case TweenKind::RotateAround:
            t->SetRotation(Turn(c, v.x) * c.startRotation);
            break;
        case TweenKind::RotateAroundLocal:
            t->SetLocalRotation(c.startRotation * Turn(c, v.x));
            break;
        case TweenKind::MoveBezier:
        case TweenKind::MoveBezierLocal:
            shown = Bezier(c.points, e);
            if (h.kind == TweenKind::MoveBezier)
                t->SetPosition(shown);
            else
                t->SetLocalPosition(shown);
            break;
        default:
            break;
    }
    if (update.index() != 0) CallUpdate(pool, h, update, shown, glm::vec4(shown, 1.0f));
}

}  // namespace

void CaptureStart(HotRecord& h) {
    h.flags |= kCaptured;
    ColdRecord& c = TweenPool::Get().Cold(h);
    if (!IsTransformKind(h.kind)) return;
    const auto* t = static_cast<const Transform*>(c.target.Get());
    if (t == nullptr) return;
    const bool keepFrom = h.flags & kFromSet;
    switch (h.kind) {
        case TweenKind::Move:
            if (!keepFrom) h.from = t->position();
            break;
        case TweenKind::MoveLocal:
            if (!keepFrom) h.from = t->localPosition();
            break;
        case TweenKind::MoveX:
        case TweenKind::MoveY:
        case TweenKind::MoveZ:
            if (!keepFrom)
                h.from = glm::vec3(
                    t->position()[static_cast<int>(h.kind) - static_cast<int>(TweenKind::MoveX)], 0.0f, 0.0f);
            break;
        case TweenKind::MoveLocalX:
        case TweenKind::MoveLocalY:
        case TweenKind::MoveLocalZ:
            if (!keepFrom)
                h.from = glm::vec3(
                    t->localPosition()[static_cast<int>(h.kind) - static_cast<int>(TweenKind::MoveLocalX)],
                    0.0f, 0.0f);
            break;
        case TweenKind::Scale:
            if (!keepFrom) h.from = t->localScale();
            break;
        case TweenKind::Rotate:
            if (!keepFrom) h.from = t->eulerAngles();
            break;
        case TweenKind::RotateLocal:
            if (!keepFrom) h.from = t->localEulerAngles();
            break;
        case TweenKind::RotateAround:
            c.startRotation = t->rotation();
            break;
        case TweenKind::RotateAroundLocal:
            c.startRotation = t->localRotation();
            break;
        default:
            break;
    }
}

}  // namespace engine::detail
