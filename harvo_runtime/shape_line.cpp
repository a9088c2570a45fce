/*
 * Copies two world positions into a line's endpoints each frame, leaving the line untouched while
 * any reference is empty.
 */
#include "harvo_runtime/shape_line.h"

#include "platform/scene/game_object.h"

void ShapeLine::Update() {
    if (!line || !pointA || !pointB) return;
    const engine::Transform& space = line->transform();
    line->start = space.InverseTransformPoint(pointA->position());
    line->end = space.InverseTransformPoint(pointB->position());
}
