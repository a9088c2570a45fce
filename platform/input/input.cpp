/*
 * Collects host events in a queue and turns them into per-frame state. InputFeed's calls check the
 * button or key and append; BeginFrame clears the old edges, replays the queue in arrival order
 * and empties it. The Input getters read that result, so they do not change when new events are
 * queued.
 */
#include "platform/input/input.h"

#include <bitset>
#include <vector>

namespace engine {

namespace {
constexpr int kKeyCount = static_cast<int>(Key::Count);
// Buttons and keys share one set of bit rows: buttons first, then keys.
constexpr int kControlCount = kPointerButtonCount + kKeyCount;

enum class EventKind { Move, Press, Release };

// A Move uses the position and leaves control at 0; a Press or Release uses control alone.
struct Event {
    EventKind kind;
    int control = 0;  // button index or kPointerButtonCount + key
    glm::vec2 position{0.0f};
};

struct State {
    std::bitset<kControlCount> held, wentDown, wentUp;
    glm::vec2 position{0.0f};
    std::vector<Event> queue;
};
State state;

// Keys follow the three buttons in the bit rows: Space, value 0, lands on bit 3.
int KeyControl(Key key) {
    return kPointerButtonCount + static_cast<int>(key);
}
bool IsButton(int button) {
    return button >= 0 && button < kPointerButtonCount;
}
bool IsKey(Key key) {
    return static_cast<int>(key) >= 0 && static_cast<int>(key) < kKeyCount;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    // The range check must come first, since bitset's operator[] does no checking of its own.
    return IsButton(button) && state.wentDown[button];
}
bool Input::GetMouseButton(int button) {
    return IsButton(button) && state.held[button];
}
bool Input::GetMouseButtonUp(int button) {
    return IsButton(button) && state.wentUp[button];
}
glm::vec2 Input::mousePosition() {
    return state.position;
}

bool Input::GetKeyDown(Key key) {
    return IsKey(key) && state.wentDown[KeyControl(key)];
}
bool Input::GetKey(Key key) {
    return IsKey(key) && state.held[KeyControl(key)];
}
bool Input::GetKeyUp(Key key) {
    return IsKey(key) && state.wentUp[KeyControl(key)];
}

void Input::Reset() {
    state = State{};
}

void Input::BeginFrame() {
    state.wentDown.reset();
    state.wentUp.reset();
    for (const Event& e : state.queue) {
        switch (e.kind) {
            case EventKind::Move:
                state.position = e.position;
                break;
            case EventKind::Press:
                // An edge is recorded only when held changes. A held button that is released and
                // pressed again within one queue ends with went-up, went-down and held all true.
                if (!state.held[e.control]) state.wentDown[e.control] = true;
                state.held[e.control] = true;
                break;
            case EventKind::Release:
                if (state.held[e.control]) state.wentUp[e.control] = true;
                state.held[e.control] = false;
                break;
        }
    }
    state.queue.clear();
}

void InputFeed::PointerMove(glm::vec2 position) {
    state.queue.push_back({EventKind::Move, 0, position});
}
void InputFeed::PointerDown(int button) {
    // Invalid buttons are dropped here, so BeginFrame can index the bit rows without checking.
    if (IsButton(button)) state.queue.push_back({EventKind::Press, button});
}
void InputFeed::PointerUp(int button) {
    if (IsButton(button)) state.queue.push_back({EventKind::Release, button});
}
void InputFeed::KeyDown(Key key) {
    if (IsKey(key)) state.queue.push_back({EventKind::Press, KeyControl(key)});
}
void InputFeed::KeyUp(Key key) {
    if (IsKey(key)) state.queue.push_back({EventKind::Release, KeyControl(key)});
}

}  // namespace engine
