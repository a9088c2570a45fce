/*
 * Refuses a number outside its field's range, with a message that names the kind and both bounds.
 */
#include "platform/content/field_range.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

std::string Number(double value) {
    char text[32];
    // Whole numbers are written in full, as %g keeps six digits and would show 2000000 as 2e+06;
    // 0.001 takes the other branch.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

std::string FieldRange::Describe() const {
    return "from " + Number(min) + " to " + Number(max) + (orZero ? ", or 0" : "");
}

namespace detail {

void CheckRange(double number, const FieldRange& range, const char* kind, const Json& value,
                ReadContext& context) {
    if (!range.Contains(number)) context.Expected(std::string(kind) + " " + range.Describe(), value);
}

}  // namespace detail

}  // namespace engine
