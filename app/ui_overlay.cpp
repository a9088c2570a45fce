// Where the UI renderer joins the frame: the overlay the frame calls after the 3D pass.
//
// Built with the UI renderer (the gfx_ui library, SUDSY_HAVE_UI_RENDERER), the overlay draws the
// 3D text labels and every canvas; built without it, the frame shows the 3D scene alone.
#include "app/game_frame.h"

#if SUDSY_HAVE_UI_RENDERER
#include "platform/gfx_ui/ui_renderer.h"

namespace {

class UiOverlay : public engine::gfx::Overlay {
  public:
    bool Load(std::string* error) { return ui.Load(error); }
    void DrawWorld(const glm::mat4& viewProjection) override { ui.DrawWorldText(viewProjection); }
    void DrawScreen(int width, int height) override { ui.Draw(width, height); }
    int drawCalls() const override { return ui.drawCalls; }

  private:
    engine::UiRenderer ui;
};

}  // namespace

std::unique_ptr<engine::gfx::Overlay> MakeUiOverlay(std::string* error) {
    auto overlay = std::make_unique<UiOverlay>();
    if (!overlay->Load(error)) return nullptr;
    return overlay;
}
#else
std::unique_ptr<engine::gfx::Overlay> MakeUiOverlay(std::string*) {
    return nullptr;
}
#endif
