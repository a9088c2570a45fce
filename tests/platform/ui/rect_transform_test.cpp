/*
 * Checks how a RectTransform derives its size and place from its parent's rectangle, and that the
 * anchored position is computed from the transform's local position. Size is the parent's span
 * between the anchors plus sizeDelta. The local position is measured from the parent's pivot, and
 * the anchored position from a reference point between the anchors, picked by the child's own
 * pivot. ScreenRect then adds the parent's place in the world.
 */
#include "platform/ui/rect_transform.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class RectTransformTest : public ::testing::Test {
  protected:
    TestWorld world;
};

TEST_F(RectTransformTest, AnchorsPlaceAndSizeAnElementInItsParentsRectangle) {
    struct Case {
        std::string name;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        glm::vec2 localPosition, size;
    };
    // The parent: 200 × 100 with its pivot at its bottom-left corner.
    const std::vector<Case> cases = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {0, 0}, {100, 50}, {40, 20}},
        {"in the top-right corner", {1, 1}, {1, 1}, {1, 1}, {40, 20}, {-10, -10}, {190, 90}, {40, 20}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {100, 50}, {180, 80}},
        {"a strip along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 5}, {100, 5}, {200, 30}},
    };
    GameObject& parent = world.Create("Panel");
    // Off the world's origin, so that mixing up local and screen coordinates would show.
    parent.transform().SetLocalPosition({50, 50, 0});
    RectTransform& parentRect = parent.AddComponent<RectTransform>();
    parentRect.sizeDelta = {200, 100};
    parentRect.pivot = {0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& child = world.Create(c.name);
        child.transform().SetParent(&parent.transform());
        RectTransform& rect = child.AddComponent<RectTransform>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.sizeDelta = c.sizeDelta;
        // Comes after the anchors and pivot, because it works out a local position from them;
        // changing them later would alter what the anchored position reads.
        rect.SetAnchoredPosition(c.anchored);
        EXPECT_EQ(glm::vec2(child.transform().localPosition()), c.localPosition);
        EXPECT_EQ(rect.size(), c.size);
        const Rect screen = rect.ScreenRect();
        // For the top-right case this is 50 + 190 - 40 = 200 across and 50 + 90 - 20 = 120 up.
        EXPECT_EQ(screen.min, glm::vec2(50, 50) + c.localPosition - c.size * c.pivot);
        EXPECT_EQ(screen.size(), c.size);
    }
}

TEST_F(RectTransformTest, TheAnchoredPositionIsAViewOfTheLocalPosition) {
    GameObject& parent = world.Create("Panel");
    parent.AddComponent<RectTransform>().sizeDelta = {300, 300};
    GameObject& child = world.Create("Badge");
    child.transform().SetParent(&parent.transform());
    RectTransform& rect = child.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 1};
    child.transform().SetLocalPosition({-100, 120, 7});

    const glm::vec2 anchored = rect.anchoredPosition();
    // The parent's pivot is at its centre, so its top-left corner is at (-150, 150), and (-100,
    // 120) lies 50 right of it and 30 below.
    EXPECT_EQ(anchored, glm::vec2(50, -30));
    rect.SetAnchoredPosition(anchored);
    // Writing back what was read must change nothing, including z, which the two-dimensional
    // anchored position doesn't carry.
    EXPECT_EQ(child.transform().localPosition(), glm::vec3(-100, 120, 7));
    // Moving the object, as a tween does, moves the anchored position with it.
    child.transform().SetLocalPosition(child.transform().localPosition() + glm::vec3(25, 0, 0));
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(75, -30));
    // Without a parent rectangle it is the local position itself.
    child.transform().SetParent(nullptr);
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(child.transform().localPosition()));
    EXPECT_EQ(rect.size(), rect.sizeDelta);
}

}  // namespace
}  // namespace engine
