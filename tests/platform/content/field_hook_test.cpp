#include "platform/content/field_hook.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Target {
    int a = 0;
    int b = 0;
};

using Setter = FieldHook<void(Target&, int)>;

// A hook keeps working wherever its record goes: copied, moved, carried in a growing list, after
// the callable it was made from is gone. Both ways of holding are covered: a lambda with plain
// state (held in place) and one holding a string (kept behind a shared pointer).
TEST(FieldHookTest, CallsWhatItWasMadeFromAfterCopiesAndMoves) {
    std::vector<Setter> hooks;
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i) {  // enough to make the list move its items several times
        if (i % 2 == 0) {
            int Target::*member = i % 4 == 0 ? &Target::a : &Target::b;
            hooks.push_back([member, i](Target& t, int v) { t.*member = v + i; });
        } else {
            auto text = std::make_shared<std::string>(std::to_string(i));
            hooks.push_back([text, label = std::string(30, 'x')](Target& t, int v) {
                t.b = v + std::stoi(*text) + static_cast<int>(label.size()) - 30;
            });
        }
        expected.push_back(i);
    }
    const std::vector<Setter> copies = hooks;
    hooks.clear();
    for (std::size_t i = 0; i < copies.size(); ++i) {
        Target t;
        copies[i](t, 1000);
        const int set = (i % 4 == 0) ? t.a : t.b;
        EXPECT_EQ(set, 1000 + expected[i]) << "hook " << i;
    }
}

TEST(FieldHookTest, AnEmptyHookSaysSo) {
    EXPECT_FALSE(Setter());
    EXPECT_TRUE(Setter([](Target&, int) {}));
}

// Inherit wraps a base's hooks in new ones; the wrapped hook is called through the wrapper.
TEST(FieldHookTest, AHookCanHoldAnotherHook) {
    Setter inner = [](Target& t, int v) { t.a = v; };
    Setter outer = [inner](Target& t, int v) { inner(t, v * 2); };
    inner = Setter();
    Target t;
    outer(t, 21);
    EXPECT_EQ(t.a, 42);
}

}  // namespace
}  // namespace engine
