#include "app/game_frame.h"

#include "platform/base/log.h"

GameFrame::GameFrame() = default;
GameFrame::~GameFrame() {
    // The overlay's GL objects go before the scene's, while the context still lives.
    overlay.reset();
}

bool GameFrame::Load(std::string* error) {
    if (!scene.Load(error)) return false;
    std::string overlayError;
    overlay = MakeUiOverlay(&overlayError);
    if (!overlayError.empty()) engine::LogWarning("the UI will not be drawn: " + overlayError);
    scene.SetOverlay(overlay.get());
    return true;
}

void GameFrame::Draw(int width, int height) {
    picture.Resize(width, height);
    picture.Bind();
    scene.Render(width, height);
    picture.Resolve();
}
