#include "platform/content/field_context.h"

#include <utility>

#include "platform/content/content_error.h"

namespace engine {

ReadContext::ReadContext(std::string file, std::string origin)
    : fileName(std::move(file)), originText(std::move(origin)) {}

std::string ReadContext::Pointer() const {
    if (tokens.empty()) return "/";
    std::string pointer;
    for (const std::string& token : tokens)
        pointer += "/" + token;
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
