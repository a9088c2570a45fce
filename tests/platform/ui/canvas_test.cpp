#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera/screen.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_raycast.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class CanvasTest : public ::testing::Test {
  protected:
    TestWorld world;

    // An element of `size` hanging from `anchor` of the canvas by its own pivot at that point.
    static RectTransform& Anchored(Canvas& canvas, glm::vec2 anchor, glm::vec2 anchored, glm::vec2 size) {
        GameObject& object = CreateGameObject("Element");
        object.transform().SetParent(&canvas.transform(), false);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(anchored);
        return rect;
    }
    static RectTransform& Stretched(Canvas& canvas) {
        RectTransform& rect = Anchored(canvas, {0, 0}, {0, 0}, {0, 0});
        rect.anchorMax = {1, 1};
        return rect;
    }
};

TEST_F(CanvasTest, ScaleFactorFollowsTheScreenAgainstTheReferenceResolution) {
    struct Case {
        glm::vec2 screen;
        float match, scale;
    };
    const std::vector<Case> cases = {
        {{1080, 1920}, 0.5f, 1.0f},
        {{540, 960}, 0.0f, 0.5f},
        {{540, 960}, 1.0f, 0.5f},
        {{1080, 2340}, 0.0f, 1.0f},               // a taller phone keeps the width
        {{1080, 2340}, 1.0f, 2340.0f / 1920.0f},  // or the height
        {{2160, 1920}, 0.5f, std::sqrt(2.0f)},    // between them, geometrically
        {{1440, 2560}, 0.3f, 1440.0f / 1080.0f},
    };
    Canvas& canvas = world.Create("Canvas").AddComponent<Canvas>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        canvas.matchWidthOrHeight = c.match;
        canvas.SetScreenSize(c.screen);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas.transform().localScale().x, c.scale, 1e-5f);
    }
}

TEST_F(CanvasTest, ElementsLandOnScreenPixelsAndKeepTheirAnchorsAcrossScreenSizes) {
    const std::vector<glm::vec2> screens = {
        {1080, 1920}, {1080, 2340}, {720, 1280}, {1536, 2048}, {1080, 1920}};
    Canvas& canvas = world.Create("Canvas").AddComponent<Canvas>();
    canvas.matchWidthOrHeight = 0.0f;
    RectTransform& background = Stretched(canvas);
    RectTransform& header = Anchored(canvas, {0.5f, 1.0f}, {0, -40}, {600, 200});
    RectTransform& corner = Anchored(canvas, {1, 0}, {-20, 20}, {100, 100});
    for (const glm::vec2 screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        canvas.SetScreenSize(screen);
        const float s = canvas.scaleFactor();
        const Rect full = background.ScreenRect();
        EXPECT_NEAR(full.min.x, 0.0f, 1e-3f);
        EXPECT_NEAR(full.min.y, 0.0f, 1e-3f);
        EXPECT_NEAR(full.max.x, screen.x, 1e-2f);
        EXPECT_NEAR(full.max.y, screen.y, 1e-2f);
        const Rect top = header.ScreenRect();
        EXPECT_NEAR(top.center().x, screen.x / 2, 1e-2f);
        EXPECT_NEAR(top.max.y, screen.y - 40 * s, 1e-2f);
        EXPECT_NEAR(top.size().x, 600 * s, 1e-2f);
        const Rect bottomRight = corner.ScreenRect();
        EXPECT_NEAR(bottomRight.max.x, screen.x - 20 * s, 1e-2f);
        EXPECT_NEAR(bottomRight.min.y, 20 * s, 1e-2f);
        // Back to reference pixels, the screen's corner is the canvas's size.
        EXPECT_NEAR(glm::distance(canvas.ScreenToCanvas(screen), screen / s), 0.0f, 1e-2f);
    }
}

TEST_F(CanvasTest, ContentAuthoredForTheReferenceSizeIsLaidOutForTheScreenWhenTheCanvasWakes) {
    // Built the way content loads a scene: inactive, children in place, then activated.
    GameObject& root = world.Create("Canvas");
    root.SetActive(false);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.matchWidthOrHeight = 0.0f;
    GameObject& label = world.Create("Title");
    label.transform().SetParent(&root.transform());
    label.transform().SetLocalPosition({540, 1820, 0});  // 100 below the top of a 1920-high layout
    RectTransform& rect = label.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 1.0f};
    canvas.SetScreenSize({1080, 2340});
    EXPECT_EQ(label.transform().localPosition().y, 1820);  // not laid out before it wakes

    root.SetActive(true);
    EXPECT_NEAR(label.transform().position().y, 2240, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition().y, -100, 1e-3f);
}

TEST_F(CanvasTest, ACanvasUnderAPlainObjectLaysOutLikeARootAndANestedOneOnlyGroups) {
    // A prefab's root holding the UI, itself moved and scaled: the canvas still covers the screen.
    Screen::SetResolution(720, 1280);
    GameObject& kit = world.Create("Kit");
    kit.transform().SetLocalPosition({3, -2, 7});
    kit.transform().SetLocalScale({2, 2, 2});
    GameObject& ui = world.Create("UI");
    ui.transform().SetParent(&kit.transform(), false);
    Canvas& canvas = ui.AddComponent<Canvas>();
    canvas.matchWidthOrHeight = 0.0f;
    RectTransform& corner = Anchored(canvas, {1, 0}, {-20, 20}, {100, 100});
    const float s = canvas.scaleFactor();
    EXPECT_NEAR(s, 720.0f / 1080.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(ui.transform().position(), glm::vec3(0.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(corner.ScreenRect().max.x, 720 - 20 * s, 1e-2f);
    EXPECT_NEAR(corner.ScreenRect().min.y, 20 * s, 1e-2f);
    EXPECT_NEAR(corner.ScreenRect().size().x, 100 * s, 1e-2f);

    // A canvas inside it keeps the transform it was given.
    GameObject& inner = world.Create("Popup");
    inner.transform().SetParent(&ui.transform(), false);
    inner.transform().SetLocalPosition({540, 960, 0});
    inner.AddComponent<Canvas>().sortOrder = 3;
    EXPECT_EQ(inner.transform().localPosition(), glm::vec3(540, 960, 0));
    EXPECT_EQ(inner.transform().localScale(), glm::vec3(1.0f));
}

TEST_F(CanvasTest, FollowsTheScreenSizeTheHostSets) {
    Screen::SetResolution(720, 1280);
    Canvas& canvas = world.Create("Canvas").AddComponent<Canvas>();  // wakes on the screen it is made on
    canvas.matchWidthOrHeight = 0.0f;
    RectTransform& header = Anchored(canvas, {0.5f, 1.0f}, {0, -40}, {600, 200});
    EXPECT_EQ(canvas.screenSize(), glm::vec2(720, 1280));

    // A change shows before the next frame's Update: a tap in this frame finds the new layout.
    Screen::SetResolution(1080, 2340);
    auto& title = header.gameObject().AddComponent<Image>();
    EXPECT_EQ(UiRaycast::RaycastTop({540, 2340 - 40 - 100}), &title);
    EXPECT_EQ(canvas.screenSize(), glm::vec2(1080, 2340));
    EXPECT_NEAR(header.ScreenRect().max.y, 2340 - 40, 1e-2f);

    // A size set by code holds until the Screen changes again.
    canvas.SetScreenSize({1536, 2048});
    world.Step();
    EXPECT_EQ(canvas.screenSize(), glm::vec2(1536, 2048));
    Screen::SetResolution(1080, 1920);
    world.Step();
    EXPECT_EQ(canvas.screenSize(), glm::vec2(1080, 1920));
    EXPECT_NEAR(header.ScreenRect().max.y, 1920 - 40, 1e-2f);
}

// ---- Drawing order ----

// A graphic that only has a name, so that an order reads as a list of names.
struct Named : Graphic {
    explicit Named(std::string name) : name(std::move(name)) {}
    std::string name;
};

// The order by its definition: every root in creation order, each active object before its
// children, the children in order, the graphics of an object in the order they were added, then by
// the canvas's sort order, stable.
std::vector<std::string> WalkedOrder() {
    std::vector<std::pair<int, std::string>> found;
    for (GameObject* root : World::Current().RootObjects())
        for (Named* g : root->GetComponentsInChildren<Named>()) {
            if (!g->isActiveAndEnabled()) continue;
            const Canvas* canvas = Canvas::Of(*g);
            if (canvas != nullptr && !canvas->enabled()) continue;
            found.emplace_back(canvas != nullptr ? canvas->sortOrder : 0, g->name);
        }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (const auto& f : found)
        names.push_back(f.second);
    return names;
}

std::vector<std::string> DrawnOrder() {
    std::vector<Graphic*> drawn;
    Canvas::GraphicsInDrawOrder(drawn);
    std::vector<std::string> names;
    for (const Graphic* g : drawn)
        names.push_back(static_cast<const Named*>(g)->name);
    return names;
}

TEST_F(CanvasTest, GraphicsAreDrawnInTheOrderOfAWalkOfTheWholeWorld) {
    // Built so that creation order and walk order differ everywhere: graphics added to parents after
    // their children, children moved, roots made after the objects under them, canvases of
    // different sort orders, and graphics that must not be drawn.
    const auto make = [](const std::string& name, GameObject* parent) -> GameObject& {
        GameObject& g = CreateGameObject(name);
        if (parent != nullptr) g.transform().SetParent(&parent->transform(), false);
        return g;
    };
    const auto graphic = [](GameObject& g, const std::string& name) -> Named& {
        return g.AddComponent<Named>(name);
    };
    GameObject& plain = make("plain", nullptr);  // no canvas anywhere above
    GameObject& hud = make("hud", nullptr);
    hud.AddComponent<Canvas>();
    GameObject& popup = make("popup", nullptr);
    popup.AddComponent<Canvas>().sortOrder = 3;
    GameObject& a = make("a", &hud);
    GameObject& b = make("b", &hud);
    GameObject& a1 = make("a1", &a);
    graphic(a1, "a1");
    graphic(a, "a");  // the parent's own graphic, made after its child's
    graphic(b, "b.first");
    graphic(b, "b.second");
    graphic(plain, "plain");
    GameObject& p = make("p", &popup);
    graphic(p, "p");
    graphic(popup, "popup");
    GameObject& back = make("back", nullptr);  // a canvas drawn under the others
    back.AddComponent<Canvas>().sortOrder = -1;
    graphic(make("back.child", &back), "back.child");
    GameObject& hidden = make("hidden", &hud);
    graphic(hidden, "hidden");
    hidden.SetActive(false);
    graphic(make("under hidden", &hidden), "under hidden");
    graphic(make("switched off", &hud), "switched off").SetEnabled(false);
    GameObject& nested = make("nested", &b);  // a canvas inside a canvas, switched off
    Canvas& nestedCanvas = nested.AddComponent<Canvas>();
    graphic(make("in nested", &nested), "in nested");
    nestedCanvas.SetEnabled(false);
    Transform bare;  // a transform of no object: nothing below it is reached
    bare.SetParent(&plain.transform(), false);
    graphic(make("under bare", nullptr), "under bare").transform().SetParent(&bare, false);

    const std::vector<std::string> expected = {"back.child", "plain",    "a",     "a1",
                                               "b.first",    "b.second", "popup", "p"};
    EXPECT_EQ(WalkedOrder(), expected);
    EXPECT_EQ(DrawnOrder(), expected);

    // Things move and go.
    a.transform().SetAsLastSibling();
    a1.transform().SetParent(&popup.transform(), false);
    DestroyImmediate(*b.GetComponent<Named>());
    nestedCanvas.SetEnabled(true);
    hidden.SetActive(true);
    graphic(make("late root", nullptr), "late root");
    popup.GetComponent<Canvas>()->sortOrder = 0;
    bare.SetParent(nullptr, false);
    EXPECT_EQ(DrawnOrder(), WalkedOrder());
    EXPECT_EQ(DrawnOrder().size(), 11u) << ::testing::PrintToString(DrawnOrder());
    DestroyImmediate(hud);
    EXPECT_EQ(DrawnOrder(), WalkedOrder());
}
}  // namespace
}  // namespace engine
