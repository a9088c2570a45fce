/*
 * Checks that both ways of making a JSON Pointer token, returning it and appending it to a path,
 * escape alike.
 */
#include "platform/content/json.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

TEST(JsonPointerTokenTest, EscapesTildeAndSlashWhereverTheyStand) {
    struct Case {
        std::string key, token;
    };
    // "~1/" becomes "~01~1": the tilde must not be escaped again after a slash has turned into
    // "~1".
    const std::vector<Case> cases = {
        {"", ""},         {"Piece 1", "Piece 1"}, {"a/b", "a~1b"},         {"~", "~0"},
        {"~1/", "~01~1"}, {"/start", "~1start"},  {"x~y/z~", "x~0y~1z~0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(PointerToken(c.key), c.token);
        std::string appended = "/objects/";
        AppendPointerToken(appended, c.key);
        EXPECT_EQ(appended, "/objects/" + c.token);
    }
}

}  // namespace
}  // namespace engine::testing
