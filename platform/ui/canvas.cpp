#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {

RectTransform& RectOf(GameObject& object) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    return rect != nullptr ? *rect : object.AddComponent<RectTransform>();
}

std::vector<Canvas*>& EveryCanvas() {
    static auto* canvases = new std::vector<Canvas*>;  // never destroyed: see Object
    return *canvases;
}

// Where a graphic comes in a walk of the world's roots in creation order, each object before its
// children and the children in order: its root's rank, then for each object below the root 1 + its
// place among its siblings, then 0 and its place among its object's graphics. Empty when no such
// walk reaches it (under a transform without an object).
std::vector<size_t> WalkPlace(const Graphic& graphic) {
    const GameObject& object = graphic.gameObject();
    std::vector<size_t> place;
    size_t own = 0;
    for (const Graphic* g : object.GetComponents<Graphic>()) {
        if (g == &graphic) break;
        ++own;
    }
    place.push_back(own);
    place.push_back(0);
    const Transform* t = &object.transform();
    for (; t->parent() != nullptr; t = t->parent()) {
        if (t->parent()->gameObject() == nullptr) return {};
        place.push_back(1 + static_cast<size_t>(t->GetSiblingIndex()));
    }
    place.push_back(t->gameObject()->creationRank());
    std::reverse(place.begin(), place.end());
    return place;
}

}  // namespace

float Canvas::ScaleFactorFor(glm::vec2 screenPixels, glm::vec2 reference, float match) {
    const float m = std::clamp(match, 0.0f, 1.0f);
    float logScale = 0.0f;
    if (reference.x > 0.0f) logScale += (1.0f - m) * std::log(screenPixels.x / reference.x);
    if (reference.y > 0.0f) logScale += m * std::log(screenPixels.y / reference.y);
    return std::exp(logScale);
}

float Canvas::scaleFactor() const {
    return ScaleFactorFor(screen, referenceResolution, matchWidthOrHeight);
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screenPixels) const {
    const Transform& t = transform();
    const glm::vec3 local = t.InverseTransformPoint(glm::vec3(screenPixels, 0.0f));
    return glm::vec2(local);
}

Canvas::Canvas()
    : screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())),
      followed(Screen::width(), Screen::height()),
      existingSlot(EveryCanvas().size()) {
    EveryCanvas().push_back(this);
}

Canvas::~Canvas() {
    std::vector<Canvas*>& all = EveryCanvas();
    all[existingSlot] = all.back();
    all[existingSlot]->existingSlot = existingSlot;
    all.pop_back();
}

void Canvas::FollowScreen() {
    const glm::ivec2 now(Screen::width(), Screen::height());
    if (now == followed) return;
    followed = now;
    SetScreenSize(glm::vec2(now));
}

void Canvas::OnEnable() {
    FollowScreen();
}

void Canvas::Update() {
    FollowScreen();
}

void Canvas::Awake() {
    FollowScreen();  // before waking only stores the size, for the first layout
    awake = true;
    if (!isTopLevel()) return;
    // Content is authored on a canvas of the reference size.
    Relayout(referenceResolution, screen);
}

void Canvas::SetScreenSize(glm::vec2 pixels) {
    pixels = glm::max(pixels, glm::vec2(1.0f));
    if (!awake || !isTopLevel()) {
        screen = pixels;
        return;
    }
    Relayout(RectOf(gameObject()).size(), pixels);
}

void Canvas::Relayout(glm::vec2 fromCanvasSize, glm::vec2 newScreen) {
    RectTransform& canvasRect = RectOf(gameObject());
    canvasRect.pivot = glm::vec2(0.0f);
    canvasRect.anchorMin = glm::vec2(0.0f);
    canvasRect.anchorMax = glm::vec2(0.0f);
    canvasRect.sizeDelta = fromCanvasSize;
    std::vector<RectTransform*> elements = gameObject().GetComponentsInChildren<RectTransform>(true);
    elements.erase(std::remove(elements.begin(), elements.end(), &canvasRect), elements.end());
    // Read every anchored position under the old size before any of them moves.
    std::vector<glm::vec2> anchored;
    anchored.reserve(elements.size());
    for (const RectTransform* element : elements)
        anchored.push_back(element->anchoredPosition());
    screen = newScreen;
    ApplyScreen();
    for (size_t i = 0; i < elements.size(); ++i)
        elements[i]->SetAnchoredPosition(anchored[i]);
}

bool Canvas::isTopLevel() const {
    const Transform* parent = transform().parent();
    return parent == nullptr || parent->gameObject()->GetComponentInParent<Canvas>(true) == nullptr;
}

void Canvas::ApplyScreen() {
    const float s = scaleFactor();
    Transform& t = transform();
    if (const Transform* parent = t.parent(); parent != nullptr) {
        // Under a plain object: the same world pose as a root canvas, whatever the parent's pose.
        t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetPosition(glm::vec3(0.0f));
        const glm::vec3 parentScale = parent->lossyScale();
        const auto divide = [](float value, float by) { return by != 0.0f ? value / by : value; };
        t.SetLocalScale(
            glm::vec3(divide(s, parentScale.x), divide(s, parentScale.y), divide(1.0f, parentScale.z)));
    } else {
        t.SetLocalPosition(glm::vec3(0.0f));
        t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalScale(glm::vec3(s, s, 1.0f));
    }
    RectOf(gameObject()).sizeDelta = screen / s;
}

Canvas* Canvas::Of(const Component& element) {
    return element.gameObject().GetComponentInParent<Canvas>(true);
}

void Canvas::GraphicsInDrawOrder(std::vector<Graphic*>& out) {
    // The graphics and canvases that exist are few beside the world's objects, so they are looked at
    // one by one and put in the order a walk of the whole world would meet them.
    for (Canvas* canvas : EveryCanvas()) {
        const GameObject& object = canvas->gameObject();
        if (object.transform().parent() == nullptr && object.GetComponent<Canvas>() == canvas &&
            canvas->isActiveAndEnabled())
            canvas->FollowScreen();  // a root's canvas (only the size it covers changes)
    }
    struct Entry {
        int sortOrder;
        std::vector<size_t> place;
        Graphic* graphic;
    };
    std::vector<Entry> entries;
    for (Graphic* g : Graphic::Existing()) {
        if (!g->isActiveAndEnabled()) continue;
        const Canvas* canvas = Of(*g);
        if (canvas != nullptr && !canvas->enabled()) continue;
        std::vector<size_t> place = WalkPlace(*g);
        if (place.empty()) continue;
        entries.push_back({canvas != nullptr ? canvas->sortOrder : 0, std::move(place), g});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.place < b.place;
    });
    out.reserve(out.size() + entries.size());
    for (const Entry& e : entries)
        out.push_back(e.graphic);
}

}  // namespace engine
