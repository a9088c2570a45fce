/*
 * Picks the constant or ranged form of a particle value from the shape of its JSON, leaving the
 * parsing of the numbers themselves to the shared float and colour readers.
 */
#include "platform/particles/random_value_codec.h"

namespace engine {

void FieldCodec<RandomFloat>::Read(const Json& value, RandomFloat& out, ReadContext& context) {
    if (value.is_number()) {
        out = RandomFloat(detail::ReadFloat(value, context));
        return;
    }
    float ends[2];
    detail::ReadFloats(value, context, ends, 2, "a number, or [min, max]");
    out = RandomFloat(ends[0], ends[1]);
}

void FieldCodec<RandomColor>::Read(const Json& value, RandomColor& out, ReadContext& context) {
    if (!value.is_array() || (value.size() != 2 && value.size() != 4)) context.Expected(Expected(), value);
    // The outer length alone decides: four elements are one colour's channels, two are the ends of
    // a range.
    if (value.size() == 4) {
        glm::vec4 color;
        FieldCodec<glm::vec4>::Read(value, color, context);
        out = RandomColor(color);
        return;
    }
    glm::vec4 ends[2];
    for (size_t i = 0; i < 2; ++i) {
        PointerStep step(context, i);
        FieldCodec<glm::vec4>::Read(value[i], ends[i], context);
    }
    out = RandomColor(ends[0], ends[1]);
}

}  // namespace engine
