// LevelTheme: the sky a level is played under.
//
// When the level starts it gives the main camera its sky and horizon colours (the track, ground
// and soap of a theme are the materials the level's objects use). It sits in the level, so the
// same kit serves every theme in both level flows.
#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/component.h"

class LevelTheme : public engine::Behaviour {
  public:
    /// The sky towards the top of the picture, RGB.
    glm::vec3 skyColor{0.62f, 0.74f, 0.98f};
    /// The sky at the horizon, where the fog fades into it, RGB.
    glm::vec3 horizonColor{1.0f, 0.86f, 0.9f};

    /// Colours the main camera's sky.
    void Apply();

    void Start() override;
};
