/*
 * Turns a hit into the LevelFail event and leaves the reaction to its listeners.
 */
#include "game/flow/obstacle_collision.h"

#include "core/tween_ext.h"

void ObstacleCollision::Hit() {
    TweenExt::dispatch(this, LevelFail);
}
