/*
 * Copies text byte by byte, replacing control characters with printable escapes.
 */
#include "platform/base/escape.h"

#include <cstdio>

namespace engine {

std::string EscapeControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would fail the 0x20
        // test; as unsigned they pass through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
            continue;
        }
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\0':
                out += "\\0";
                break;
            default: {
                // Room for a backslash, x, two digits and the terminator: byte 0x1b becomes \x1b.
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02x", byte);
                out += hex;
            }
        }
    }
    return out;
}

}  // namespace engine
