/*
 * Registers resets that note their names in a shared list, runs them all and reads from the list
 * which ran and in what order.
 */
#include "platform/base/process_reset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string>& Ran() {
    static std::vector<std::string> ran;
    return ran;
}

TEST(ProcessResetTest, RunsEveryResetOnceInOrderOfNameAndANameRegisteredAgainReplacesItsReset) {
    // Registered out of order; "~" sorts after every subsystem's name.
    AddProcessReset("~test b", [] { Ran().push_back("b"); });
    AddProcessReset("~test a", [] { Ran().push_back("a"); });
    AddProcessReset("~test a", [] { Ran().push_back("a again"); });
    // Empties the list just before the run, so that it holds only what this ResetProcess adds: the
    // replaced "a" must be missing.
    Ran().clear();
    ResetProcess();
    EXPECT_THAT(Ran(), ::testing::ElementsAre("a again", "b"));
    const std::vector<std::string> names = ProcessResetNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_THAT(names, ::testing::Contains("tweens")) << "subsystems register from their own sources";
}

}  // namespace
}  // namespace engine
