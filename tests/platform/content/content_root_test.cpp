/*
 * Checks how ContentRoot turns a content path into a real file under the root folder, or refuses
 * it with a reason. The first test runs a table of paths over a small tree with symbolic links;
 * the others move, remove or misname the root itself. Set chooses the root, and Resolve returns an
 * optional path and fills in the reason on refusal.
 */
#include "platform/content/content_root.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A refused case leaves file out. An accepted one gives the file it should end at, which differs
// from path when a link or a "." step is involved.
struct PathCase {
    std::string path;
    std::string refusal;  // empty: accepted, naming `file`
    std::string file = "";
};

TEST(ContentRootTest, PathsAreRelativeToTheRootAndStayInsideIt) {
    ContentFolder content;
    content.Write("prefabs/soap.json", "{}");
    content.Write("prefabs/sub/inner.json", "{}");
    const fs::path outside = content.scratch().Write("outside/secret.json", "{}");
    // The links come in two kinds: escape.json and door lead out of the root, while alias.json and
    // shelf point back into it. Only where a link ends decides the outcome, so both kinds are
    // needed.
    fs::create_symlink(outside, content.root() / "prefabs/escape.json");
    fs::create_symlink(content.root() / "prefabs/soap.json", content.root() / "alias.json");
    fs::create_symlink(content.scratch().path() / "outside", content.root() / "door");
    fs::create_directory_symlink(content.root() / "prefabs", content.root() / "shelf");

    // Steps of ".." are refused before they can be weighed by their end point: "prefabs/sub/.."
    // would end at prefabs, still inside, and is refused like "../outside/secret.json", which
    // climbs above the root.
    const std::vector<PathCase> cases = {
        {"prefabs/soap.json", "", "prefabs/soap.json"},
        {"prefabs/./sub/inner.json", "", "prefabs/sub/inner.json"},
        {"alias.json", "", "prefabs/soap.json"},  // a link that stays inside is fine
        {"shelf/sub/inner.json", "", "prefabs/sub/inner.json"},
        {"prefabs//soap.json", "", "prefabs/soap.json"},
        {"", "an empty path names no file"},
        {"prefabs\\soap.json", "content paths use '/' between folders"},
        {"/etc/hostname", "the path is absolute"},
        {"../outside/secret.json", "a \"..\" step leads outside the content folder"},
        {"prefabs/sub/../../../outside/secret.json", "a \"..\" step leads outside"},
        {"prefabs/sub/..", "a \"..\" step leads outside"},
        {"prefabs/escape.json", "leads outside the content folder through a symbolic link"},
        {"door/secret.json", "leads outside the content folder through a symbolic link"},
        {"prefabs/missing.json", "no such file in the content folder"},
        {"nowhere/soap.json", "no such file in the content folder"},
        {"prefabs/soap.json/inner.json", "no such file in the content folder"},
        {"prefabs", "names a folder or a special file"},
        {"prefabs/", "names a folder or a special file"},
        {"shelf", "names a folder or a special file"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        const auto file = ContentRoot::Resolve(c.path, why);
        if (c.refusal.empty()) {
            // An assertion rather than an expectation, since the next line dereferences the
            // optional.
            ASSERT_TRUE(file.has_value()) << why;
            // Compared in canonical form, so "alias.json" must give the path of prefabs/soap.json
            // and not that of the link.
            EXPECT_EQ(*file, fs::canonical(content.root() / c.file));
        } else {
            EXPECT_FALSE(file.has_value());
            EXPECT_THAT(why, HasSubstr(c.refusal));
        }
    }
}

TEST(ContentRootTest, ARootThatMovesOrGoesBetweenLoadsIsFoundAgain) {
    ContentFolder content;
    const fs::path one = content.scratch().Write("one/a.json", "{}").parent_path();
    const fs::path two = content.scratch().Write("two/b.json", "{}").parent_path();
    const fs::path link = content.scratch().path() / "root";
    fs::create_directory_symlink(one, link);
    // The root is set once, as a link. Everything after this changes what the link leads to
    // without calling Set again, so a cached target would be caught.
    ContentRoot::Set(link);
    std::string why;
    ASSERT_EQ(ContentRoot::Resolve("a.json", why), fs::canonical(one / "a.json")) << why;

    // Removes the link only, not the folder one. It has to go first, because a new link cannot be
    // made over an existing name.
    fs::remove(link);
    fs::create_directory_symlink(two, link);
    EXPECT_EQ(ContentRoot::Resolve("b.json", why), fs::canonical(two / "b.json")) << why;
    // a.json still exists in folder one, so finding it here would mean the old target was still in
    // use.
    EXPECT_FALSE(ContentRoot::Resolve("a.json", why));
    // The message names the folder the link leads to now; once the link is gone, the message below
    // can name only the link.
    EXPECT_THAT(why, HasSubstr("no such file in the content folder " + fs::canonical(two).string()));

    fs::remove(link);
    EXPECT_FALSE(ContentRoot::Resolve("b.json", why));
    EXPECT_THAT(why, HasSubstr("the content folder " + link.string() + " cannot be opened"));
}

TEST(ContentRootTest, AMissingRootIsSaidSo) {
    ContentFolder content;
    // Setting a folder that does not exist is not refused here; the error comes from Resolve.
    ContentRoot::Set(content.root() / "nowhere");
    std::string why;
    EXPECT_FALSE(ContentRoot::Resolve("scene.json", why));
    EXPECT_THAT(
        why, HasSubstr("the content folder " + (content.root() / "nowhere").string() + " cannot be opened"));
}

}  // namespace
}  // namespace engine::testing
