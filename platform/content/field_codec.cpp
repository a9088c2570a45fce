/*
 * Turns JSON values into references and numbers for the field codecs, checking form and range
 * before converting. Failures go through the context's Expected and Fail, and the code after those
 * calls relies on their not returning. The array readers apply the scalar readers item by item, so
 * the same limits hold inside vectors.
 */
#include "platform/content/field_codec.h"

#include <cmath>
#include <limits>

namespace engine {
namespace detail {

// Accepts a bare path string or, where componentAllowed is set, an object with "object" and an
// optional "component". Nothing is looked up here; the caller adds `assign` and defers the
// request.
RefRequest ParseRef(const Json& value, ReadContext& context, bool componentAllowed,
                    const std::string& expected) {
    RefRequest request;
    if (context.explains()) request.pointer = context.Pointer();
    if (value.is_string()) {
        request.objectPath = value.get<std::string>();
        return request;
    }
    if (!value.is_object() || !componentAllowed) context.Expected(expected, value);
    for (const auto& [key, item] : value.items()) {
        PointerStep step(context, key);
        if (key != "object" && key != "component")
            context.Fail("a reference takes \"object\" and \"component\", not " + Quoted(key));
        if (!item.is_string()) context.Expected("a string", item);
        (key == "object" ? request.objectPath : request.componentType) = item.get<std::string>();
    }
    // Catches {} and an object with only "component", both of which pass the loop above.
    if (!value.contains("object"))
        context.Fail("a reference needs \"object\", the path of the target object");
    return request;
}

int ReadInt(const Json& value, ReadContext& context) {
    constexpr int kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
    // Every JSON number fits a double closely enough to tell integers in range from the rest.
    if (!value.is_number() || value.get<double>() != std::floor(value.get<double>()))
        context.Expected("an integer", value);
    const double number = value.get<double>();
    // Checked while still a double, because casting an out-of-range double to int is undefined:
    // 2147483648 fails here, while 2.0 passes and becomes 2.
    if (number < kLow || number > kHigh)
        context.Fail("the integer " + value.dump() + " is out of range (" + std::to_string(kLow) + " to " +
                     std::to_string(kHigh) + ")");
    return static_cast<int>(number);
}

uint32_t ReadUnsigned(const Json& value, ReadContext& context) {
    // A double holds this limit exactly, so 4294967295 is accepted and 4294967296 is not.
    constexpr double kHigh = std::numeric_limits<uint32_t>::max();
    if (!value.is_number() || value.get<double>() != std::floor(value.get<double>()))
        context.Expected("a whole number from 0 to 4294967295", value);
    const double number = value.get<double>();
    if (number < 0 || number > kHigh)
        context.Fail("the number " + value.dump() + " is out of range (0 to 4294967295)");
    return static_cast<uint32_t>(number);
}

float ReadFloat(const Json& value, ReadContext& context) {
    if (!value.is_number()) context.Expected("a number", value);
    const double number = value.get<double>();
    // Compared in double, so 1e39 is refused instead of overflowing; a value in range, such as
    // 0.1, is merely rounded to float precision.
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max())
        context.Fail("the number " + value.dump() + " is out of range for a float");
    return static_cast<float>(number);
}

// The caller's `out` must have room for `count` floats. The length must match exactly, but items
// are written as they are read, so a bad third item leaves the first two already stored.
void ReadFloats(const Json& value, ReadContext& context, float* out, int count, const char* expected) {
    if (!value.is_array() || value.size() != static_cast<size_t>(count)) context.Expected(expected, value);
    for (int i = 0; i < count; ++i) {
        PointerStep step(context, static_cast<size_t>(i));
        out[i] = ReadFloat(value[i], context);
    }
}

void ReadInts(const Json& value, ReadContext& context, int* out, int count, const char* expected) {
    if (!value.is_array() || value.size() != static_cast<size_t>(count)) context.Expected(expected, value);
    for (int i = 0; i < count; ++i) {
        // Lives for one iteration, so a failure in ReadInt is reported against this item's index.
        PointerStep step(context, static_cast<size_t>(i));
        out[i] = ReadInt(value[i], context);
    }
}

}  // namespace detail
}  // namespace engine
