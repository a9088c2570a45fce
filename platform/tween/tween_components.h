// What content says of tweens: the ease names (the tweening library has no components).
#pragma once

namespace engine {

/// Registers the Ease names with the content loader (RegisterEngineComponents calls it).
void RegisterTweenComponents();

}  // namespace engine
