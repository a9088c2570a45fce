#include "platform/content/field_context.h"

#include <utility>

#include "platform/content/content_error.h"

namespace engine {

ReadContext::ReadContext(std::string file, std::string origin)
    : fileName(std::move(file)), originText(std::move(origin)) {}

std::string ReadContext::Pointer() const {
    if (depth == 0) return "/";
    std::string pointer;
    for (size_t i = 0; i < depth; ++i) {
        pointer += '/';
        pointer += steps[i].index == kKey ? PointerToken(steps[i].key) : std::to_string(steps[i].index);
    }
    return pointer;
}

ReadContext::Step& ReadContext::Next() {
    if (depth == steps.size()) steps.emplace_back();
    Step& step = steps[depth++];
    step.index = kKey;
    return step;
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
