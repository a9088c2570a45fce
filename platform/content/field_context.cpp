/*
 * Gives the reader's position as a JSON pointer, throws content errors at that position, and finds
 * the copy made for an object id. Expected words its message and goes through Fail, which adds the
 * origin text and the pointer.
 */
#include "platform/content/field_context.h"

#include <charconv>
#include <utility>

#include "platform/content/content_error.h"

namespace engine {

ReadContext::ReadContext(std::string file, std::string origin)
    : fileName(std::move(file)), originText(std::move(origin)) {}

std::string ReadContext::Pointer() const {
    if (depth == 0) return "/";
    std::string pointer;
    pointer.reserve(64);
    // Counts to depth, not steps.size(): Pop keeps old steps in the vector for reuse, and those
    // are not part of the pointer.
    for (size_t i = 0; i < depth; ++i) {
        pointer += '/';
        if (steps[i].index != kKey) {
            char digits[24];
            const auto [stop, error] = std::to_chars(digits, digits + sizeof digits, steps[i].index);
            pointer.append(digits, stop);
            continue;
        }
        AppendPointerToken(pointer, steps[i].key);
    }
    return pointer;
}

void ReadContext::Fail(const std::string& message) const {
    throw ContentError(fileName, Pointer(), message + originText);
}

void ReadContext::Expected(const std::string& expected, const Json& value) const {
    Fail("expected " + expected + ", got " + DescribeJson(value));
}

Object* CopyContext::CopyOf(ObjectId original) const {
    const auto found = copies.find(Key(original));
    return found == copies.end() ? nullptr : found->second;
}

}  // namespace engine
