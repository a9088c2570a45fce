#include "platform/tween/tween_engine.h"

namespace engine {

void TweenEngine::Update(float, float, int) {}
void TweenEngine::Reset() {}

}  // namespace engine
