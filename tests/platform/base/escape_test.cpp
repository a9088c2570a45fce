/*
 * Runs sample texts through the escaping and compares the results, then checks that no control
 * byte is left in them.
 */
#include "platform/base/escape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EscapeTest, ControlCharactersBecomeEscapesAndTheRestStays) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    const Case cases[] = {
        {"scenes/level_01.json", "scenes/level_01.json"},
        {"a\nerror: b", "a\\nerror: b"},
        {std::string("cut\0here", 8), "cut\\0here"},
        {"tab\tcr\rbell\a", "tab\\tcr\\rbell\\x07"},
        {"del\x7f", "del\\x7f"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"s\xc3\xa4ife", "s\xc3\xa4ife"},  // UTF-8 passes through
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::string escaped = engine::EscapeControlCharacters(c.text);
        EXPECT_EQ(escaped, c.escaped);
        // Without the cast, the bytes of "\xc3\xa4" would be negative where char is signed and
        // count as below 0x20.
        for (const char ch : escaped)
            EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << escaped;
    }
}

}  // namespace
