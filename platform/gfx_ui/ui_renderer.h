// UiRenderer: draws the UI canvases of the current world, and the 3D text labels, with
// OpenGL ES 3.0 (WebGL2 on the web).
//
// What is drawn where: every Graphic in Canvas::GraphicsInDrawOrder (the order the UI raycast
// hits in reverse), each into the rectangle of its RectTransform placed by its object's world
// matrix, so an unrotated element covers exactly RectTransform::ScreenRect, the rectangle a press
// is tested against. The UI's pixel space is the engine's Screen (origin bottom-left, y up); it is
// stretched over the framebuffer passed to Draw.
//   Image / ProceduralImage  a signed-distance shape (plain rectangle, rounded rectangle, circle,
//                            triangle, pentagon, hexagon, star) with soft edge (falloff), stroke,
//                            outline, rotation and the image's fill (horizontal, vertical,
//                            radial); a plain Image is the filled rectangle. Sprites are not
//                            drawn: an image shows its colour in its shape.
//   Text                     glyphs from the distance-field atlas (FontAtlas), Bold styles and
//                            fonts whose name contains "Bold" from the bold face.
//   TextMesh                 (DrawWorldText) centred on its object in the object's x-y plane,
//                            fontSize world units per line, facing the object's -z (readable
//                            to a camera looking along +z).
// Everything shares one shader and one texture, so a frame's UI is one draw call (and
// the 3D labels another).
//
// GL state: Draw and DrawWorldText leave blending, depth test, face culling and scissor test
// disabled, depth writes on, program, vertex array, array buffer and the unit-0 texture unbound,
// and the active texture unit 0; Draw also leaves the viewport at the whole framebuffer. They
// draw into whatever framebuffer is bound, without clearing it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

namespace engine {

class UiRenderer {
  public:
    /// Folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf (bold labels use the regular face
    /// when the bold one is missing); empty looks, in order, in "fonts" next to the executable,
    /// in "fonts" under the working folder, in "fonts" under the content root, in the build's
    /// fonts folder and in the system's DejaVu folder.
    std::string fontDirectory;

    /// Draw calls issued by the last Draw, with those of the DrawWorldText calls since the
    /// Draw before it.
    int drawCalls = 0;

    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Compiles the shader and bakes and uploads the font atlas; needs a current GL ES 3.0
    /// context. False with a message on failure (nothing is then drawn).
    bool Load(std::string* error);
    /// Frees the GL objects; the context that loaded them must be current. Safe to call twice.
    void Unload();
    bool loaded() const;

    /// Draws every active canvas of the current world over the bound framebuffer of that size
    /// (pixels), alpha blended. Does nothing when not loaded or without a world.
    void Draw(int framebufferWidth, int framebufferHeight);
    /// Draws every active TextMesh of the current world with this camera matrix (world to clip),
    /// alpha blended, depth tested against the bound depth buffer (less or equal) without
    /// writing depth, leaving the viewport as it is.
    void DrawWorldText(const glm::mat4& viewProjection);

    /// Finds a font file by the rules of fontDirectory; empty when there is none.
    std::string FindFont(const std::string& fileName) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    int worldTextCalls = 0;
};

}  // namespace engine
