// Where the UI renderer joins the frame: wrap it in an engine::gfx::Overlay here.
#include "app/game_frame.h"

std::unique_ptr<engine::gfx::Overlay> MakeUiOverlay(std::string* error) {
    // TODO(ui): return the UI renderer (Load it, then forward DrawWorld to DrawWorldText,
    // DrawScreen to Draw and drawCalls to its counter) once it is on main.
    return nullptr;
}
