#include "platform/content/json_quick_parse.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/content/content_root.h"

namespace engine {
namespace {

// Equal values of the same kinds all the way down: 1, 1u and 1.0 are three different readings.
::testing::AssertionResult SameDocument(const Json& a, const Json& b, const std::string& where = "") {
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << "kinds differ at '" << where << "': " << a.type_name() << " "
                                             << a.dump() << " vs " << b.type_name() << " " << b.dump();
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ at '" << where << "'";
        auto ia = a.items().begin();
        auto ib = b.items().begin();
        for (; ia != a.items().end(); ++ia, ++ib) {
            if (ia.key() != ib.key())
                return ::testing::AssertionFailure()
                       << "keys differ at '" << where << "': " << ia.key() << " vs " << ib.key();
            if (auto same = SameDocument(ia.value(), ib.value(), where + "/" + ia.key()); !same) return same;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ at '" << where << "'";
        for (size_t i = 0; i < a.size(); ++i)
            if (auto same = SameDocument(a[i], b[i], where + "/" + std::to_string(i)); !same) return same;
        return ::testing::AssertionSuccess();
    }
    if (a != b) return ::testing::AssertionFailure() << "values differ at '" << where << "'";
    return ::testing::AssertionSuccess();
}

TEST(QuickParseJsonTest, ReadsWhatItTakesExactlyAsTheFullParser) {
    const char* documents[] = {
        R"({"a": 1, "b": -1, "c": 1.0, "d": 1e2, "e": -0, "f": 0.5e-3, "g": 2E+2})",
        "18446744073709551615",  // the largest unsigned
        "18446744073709551616",  // one more: a float, as the full parser makes it
        "-9223372036854775808",  // the smallest signed
        "-9223372036854775809",  // one less: a float
        "123456789012345678901234567890",
        "0.1",
        "1.7976931348623157e308",
        // Decimals read the short way and the long way alike (2^53 in the digits, 10^22 in the scale).
        "[0.000, -0.0, -12.75, 0.1e1, 1.23456789e-20, 1e22, 1e23, 9007199254740991e-22, 9007199254740993e-5]",
        "[123456789012345.6, 0.30000000000000004, 2.2250738585072014e-308, 1e-22, 4.9e-324, 7E+0, 1E-0]",
        R"(["", "plain", "q\"uote", "back\\slash", "sl\/ash", "\b\f\n\r\t", true, false, null])",
        R"({"k": 1, "other": 2, "k": [3]})",  // a repeated key: first place, last value
        " \t\r\n{ \"nested\" : { \"deeper\" : [ [ ], { } , [ { \"x\" : [ 1 , 2 ] } ] ] } } \n",
        "[]",
        "{}",
        "\"just a string\"",
    };
    for (const char* text : documents) {
        const std::optional<Json> quick = QuickParseJson(text, 64);
        ASSERT_TRUE(quick.has_value()) << text;
        EXPECT_TRUE(SameDocument(*quick, Json::parse(text))) << text;
    }
}

TEST(QuickParseJsonTest, LeavesEverythingElseToTheFullParser) {
    struct Case {
        const char* why;
        const char* text;
    };
    const Case cases[] = {
        {"a \\u escape", R"({"a": "\u00e9"})"},
        {"a byte beyond ASCII", "{\"a\": \"\xc3\xa9\"}"},
        {"a raw control character", "{\"a\": \"line\nbreak\"}"},
        {"an unknown escape", R"({"a": "\q"})"},
        {"a number beyond double range", R"({"a": 1e309})"},
        {"a number too close to zero", R"({"a": 1e-400})"},
        {"a leading zero", "[01]"},
        {"a bare minus", "[-]"},
        {"a point without digits after", "[1.]"},
        {"a point without digits before", "[.5]"},
        {"a plus sign", "[+1]"},
        {"an exponent without digits", "[1e]"},
        {"not a number", "[NaN]"},
        {"a byte order mark", "\xef\xbb\xbf{}"},
        {"a comment", "{} // done"},
        {"a trailing comma", "[1, 2,]"},
        {"a missing colon", R"({"a" 1})"},
        {"a key that is no string", "{a: 1}"},
        {"a misspelt literal", "[tru]"},
        {"text after the document", "{} {}"},
        {"an unclosed array", "[1, 2"},
        {"an unclosed string", "[\"abc"},
        {"nothing", ""},
        {"only space", "  "},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(QuickParseJson(c.text, 64).has_value()) << c.why;
}

TEST(QuickParseJsonTest, FindsTheEndOfAStringWhereverItsSpecialByteFalls) {
    // Strings are scanned several bytes at a time: put each kind of byte at every place of the
    // first few such groups, among plain bytes that lie at the edges of what a string may hold.
    struct Kind {
        const char* what;
        std::string bytes;  // written into the string as they stand
        bool taken;         // read here, or left to the full parser
    };
    const Kind kinds[] = {
        {"an escaped quote", "\\\"", true},
        {"an escaped backslash", "\\\\", true},
        {"an escaped tab", "\\t", true},
        {"the last plain byte (DEL)", "\x7f", true},
        {"a space", " ", true},
        {"a raw control character", "\x1f", false},
        {"a raw tab", "\t", false},
        {"a byte beyond ASCII", "\xc3\xa9", false},
        {"a lone byte 0x80", "\x80", false},
    };
    const std::string plain = "a~!#$%&'()*+,-./09:;<=>?@AZ[]^_`z{|}";
    for (const Kind& kind : kinds)
        for (size_t place = 0; place <= 17; ++place) {
            const std::string text =
                "[\"" + plain.substr(0, place) + kind.bytes + plain.substr(place) + "\", 1]";
            SCOPED_TRACE(std::string(kind.what) + " at " + std::to_string(place));
            const std::optional<Json> quick = QuickParseJson(text, 64);
            ASSERT_EQ(quick.has_value(), kind.taken);
            if (quick) EXPECT_TRUE(SameDocument(*quick, Json::parse(text)));
        }
}

TEST(QuickParseJsonTest, GivesUpPastTheDepthLimitAndReadsUpToIt) {
    const std::string three = R"({"a": [{"b": 1}]})";
    EXPECT_TRUE(QuickParseJson(three, 3).has_value());
    EXPECT_FALSE(QuickParseJson(three, 2).has_value());
    // However high the limit, nesting far beyond any content is the full parser's to judge.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(QuickParseJson(deep, 1 << 30).has_value());
}

TEST(QuickParseJsonTest, ReadsEveryBuiltInContentFileAsTheFullParserDoes) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ContentRoot::Default())) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::optional<Json> quick = QuickParseJson(text, ContentLimits{}.maxDepth);
        ASSERT_TRUE(quick.has_value()) << entry.path() << " went to the slow parser";
        EXPECT_TRUE(SameDocument(*quick, Json::parse(text))) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace engine
