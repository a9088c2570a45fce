/*
 * Words JSON values, keys and names for error messages. DescribeJson passes strings through
 * Quoted, and PointerToken goes through AppendPointerToken, so each kind of text is escaped in one
 * place.
 */
#include "platform/content/json.h"

#include "platform/base/escape.h"

namespace engine {

std::string Quoted(std::string_view text) {
    constexpr size_t kLongest = 48;
    if (text.size() <= kLongest) return "\"" + EscapeControlCharacters(text) + "\"";
    // Cut before escaping, so an escape sequence is never split; the limit counts bytes of the raw
    // text, and the result can be longer than 48.
    return "\"" + EscapeControlCharacters(text.substr(0, kLongest)) + "...\"";
}

std::string DescribeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::string:
            return "a string (" + Quoted(value.get_ref<const std::string&>()) + ")";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "the number " + value.dump();
        case Json::value_t::array:
            return value.size() == 1 ? "an array of 1 item"
                                     : "an array of " + std::to_string(value.size()) + " items";
        case Json::value_t::object:
            return "an object";
        default:
            return "a value of an unexpected kind";
    }
}

void AppendPointerToken(std::string& out, std::string_view key) {
    // One pass over the key, so the ~ of an added ~1 is not escaped again: a/b~c becomes a~1b~0c.
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
}

std::string PointerToken(std::string_view key) {
    std::string token;
    token.reserve(key.size());
    AppendPointerToken(token, key);
    return token;
}

}  // namespace engine
