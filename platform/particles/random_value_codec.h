// How content writes the particle system's drawn values: one value for a constant, or a pair
// [min, max] for a value drawn between the two each time.
//
//   "startSpeed": 4                                   always 4
//   "startSpeed": [2, 6]                              between 2 and 6
//   "startColor": [1, 0.8, 0.9, 1]                    always that colour
//   "startColor": [[1, 1, 1, 1], [1, 0.6, 0.8, 1]]   between the two colours
#pragma once

#include "platform/content/field_codec.h"
#include "platform/particles/particle_system.h"

namespace engine {

template <>
struct FieldCodec<RandomFloat> {
    static std::string Expected() { return "a number, or [min, max]"; }
    static void Read(const Json& value, RandomFloat& out, ReadContext& context);
    static void Copy(const RandomFloat& from, RandomFloat& to, CopyContext&) { to = from; }
};

template <>
struct FieldCodec<RandomColor> {
    static std::string Expected() { return "a colour (an array of 4 numbers), or [min colour, max colour]"; }
    static void Read(const Json& value, RandomColor& out, ReadContext& context);
    static void Copy(const RandomColor& from, RandomColor& to, CopyContext&) { to = from; }
};

}  // namespace engine
