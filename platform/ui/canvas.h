// Canvas: the root of a screen-space UI, laid over the whole screen.
//
// A top-level canvas (no canvas on any object above it) owns its object's transform: it puts it
// at the screen's bottom-left corner (world origin), unrotated, with a uniform world scale of
// scaleFactor(), also when it hangs under a plain object (a prefab's root), so its children are
// authored in reference pixels (a 1080 × 1920 portrait screen by default) and their world
// positions come out in screen pixels. The canvas also carries a RectTransform (added when
// missing) with pivot and anchors at (0, 0) that covers the screen: screenSize / scaleFactor in
// reference pixels.
//
// Scale: s = (screen width / reference width)^(1 − match) × (screen height / reference height)^match,
// so match 0 keeps the width of the layout, 1 its height, and values between blend the two. A
// zero reference size on an axis leaves that axis out (s = 1 when both are zero).
//
// Layout: elements keep their anchoredPosition (RectTransform) when the screen size changes, so
// an element anchored to the top edge stays at the top. Content is authored against a canvas of
// exactly the reference size; when the canvas wakes it lays those elements out for the screen it
// is on.
//
// Screen size: a canvas follows the engine's Screen (platform/camera/screen.h), so hosts only
// call Screen::SetResolution. It starts with the Screen's size, and whenever the Screen's size
// differs from the one it took last it takes the new one, as SetScreenSize would: when it wakes
// or is enabled, each Update, and before the drawing order is taken (so a raycast in the frame
// of a change already sees the new layout). SetScreenSize by code still works and holds until
// the Screen's size changes again.
//
// Drawing order: canvases by sortOrder (lowest first, ties in creation order), and inside a
// canvas the hierarchy depth first (parents under their children, earlier siblings under later
// ones). A graphic under no canvas counts as being on a canvas of sort order 0, so loose
// elements still draw and catch the pointer. A canvas under another canvas only groups its
// subtree for sorting: it leaves the transform alone.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace engine {

class Graphic;

class Canvas : public Behaviour {
  public:
    /// The size the layout is authored for, in reference pixels.
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    /// 0 scales by the width ratio, 1 by the height ratio, in between a geometric blend.
    float matchWidthOrHeight = 0.5f;
    /// Canvases with a higher sort order draw over (and catch the pointer before) lower ones.
    int sortOrder = 0;

    Canvas();
    ~Canvas() override;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// The screen this canvas covers, in pixels.
    glm::vec2 screenSize() const { return screen; }
    /// Puts the canvas on a screen of `pixels` (axes below 1 become 1): it rescales and lays its
    /// elements out again, keeping their anchored positions. Before the canvas wakes it only
    /// remembers the size, for the first layout. The canvas calls it itself when the Screen's
    /// size changes (see the file comment); code calls it for a size of its own.
    void SetScreenSize(glm::vec2 pixels);

    /// Screen pixels per reference pixel for the current screen size.
    float scaleFactor() const;
    /// The scale a canvas with these settings gets on a screen of `screenPixels`.
    static float ScaleFactorFor(glm::vec2 screenPixels, glm::vec2 referenceResolution,
                                float matchWidthOrHeight);

    /// Screen pixels to reference pixels on this canvas (both from the bottom-left corner).
    glm::vec2 ScreenToCanvas(glm::vec2 screenPixels) const;

    /// The nearest canvas, enabled or not, on the element's object or its ancestors (nearest
    /// first); nullptr when there is none.
    static Canvas* Of(const Component& element);

    /// Every active, enabled Graphic in the world in drawing order (see the file comment),
    /// appended to `out`. Graphics under a disabled canvas are not drawn and left out.
    static void GraphicsInDrawOrder(std::vector<Graphic*>& out);

  private:
    // Sets the root transform and the covering RectTransform for `screen`.
    void ApplyScreen();
    // Keeps every element's anchored position across a change of the canvas size.
    void Relayout(glm::vec2 fromCanvasSize, glm::vec2 newScreen);
    // Takes the Screen's size if it changed since the last time.
    void FollowScreen();
    // No canvas above this one: it owns its transform and lays its elements out.
    bool isTopLevel() const;

    glm::vec2 screen{1080.0f, 1920.0f};
    glm::ivec2 followed{0, 0};  // the Screen size taken last
    bool awake = false;         // laid out once; before that a new screen size is only stored
    size_t existingSlot;        // place in the list of every canvas that exists
};

}  // namespace engine
