/*
 * Runs the headless player on scene files written to a scratch folder and checks its exit code and
 * log. RunHeadlessPlay returns 0 after playing, 1 when the scene is refused and 2 when the input
 * script is refused, and it logs the number of frames played at Info level. The Play helper fills
 * the options for tests that vary just the scene and its length; the others build PlayOptions
 * themselves. Several cases open a log capture of their own to keep their messages apart.
 */
#include "app/play.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/content/content_root.h"
#include "platform/prefs/prefs.h"
#include "tests/support/scratch_dir.h"

namespace {

class HeadlessPlayTest : public ::testing::Test {
  protected:
    int Play(const std::string& sceneText, double seconds = 0.5) {
        PlayOptions options;
        options.headless = true;
        options.scene = scratch.Write("scene.json", sceneText).string();
        options.seconds = seconds;
        options.prefs = (scratch.path() / "prefs.json").string();
        return RunHeadlessPlay(options);
    }
    engine::testing::ScratchDir scratch;
    engine::LogCapture log;
};

TEST_F(HeadlessPlayTest, PlaysASceneFileFromAnywhereForItsSeconds) {
    const int code = Play(
        R"({"objects": [{"name": "Box", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]}]})",
        2.0);
    EXPECT_EQ(code, 0);
    // No fps is set, so the default applies: 2.0 seconds at 60 frames a second is 120 frames.
    EXPECT_TRUE(log.Contains("played 120 frames", engine::LogLevel::Info));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(HeadlessPlayTest, SecondsRunTheWholeFramesThatCoverThem) {
    const std::string scene = R"({"objects": [{"name": "Box"}]})";
    // At 100 frames a second 0.8 seconds is 80 frames, while 0.804 is 80.4 and rounds up to 81, so
    // the last frame may run past the asked time.
    const struct {
        double seconds;
        const char* played;
    } cases[] = {{0.8, "played 80 frames"}, {0.804, "played 81 frames"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        engine::LogCapture played;
        PlayOptions options;
        options.headless = true;
        options.scene = scratch.Write("scene.json", scene).string();
        options.seconds = c.seconds;
        options.fps = 100;
        options.prefs = (scratch.path() / "prefs.json").string();
        EXPECT_EQ(RunHeadlessPlay(options), 0);
        EXPECT_TRUE(played.Contains(c.played, engine::LogLevel::Info));
    }
}

TEST_F(HeadlessPlayTest, RefusedContentExitsNonZeroWithItsMessage) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Messages that begin with a slash are paths into the document, counted from 0:
    // /objects/0/components/0/fields/size is the size field of the first object's first component.
    const Case cases[] = {
        {R"({"objects": [)", "malformed JSON"},
        {R"({"objects": [{"components": [{"type": "Nope"}]}]})", "unknown component type \"Nope\""},
        {R"({"objects": [{"components": [{"type": "BoxCollider", "fields": {"size": 3}}]}]})",
         "/objects/0/components/0/fields/size"},
        {R"({"objects": [{"prefab": "../outside.json"}]})", "/objects/0/prefab"},
    };
    for (const Case& c : cases) {
        engine::LogCapture caseLog;
        EXPECT_EQ(Play(c.text), 1) << c.message;
        EXPECT_TRUE(caseLog.Contains(c.message)) << c.message;
        // A run that logs the error and plays on regardless would fail here.
        EXPECT_FALSE(caseLog.Contains("played", engine::LogLevel::Info));
    }
}

TEST_F(HeadlessPlayTest, AFolderOrAPipeIsRefusedBeforeItIsRead) {
    const auto folder = scratch.path() / "folder";
    std::filesystem::create_directory(folder);
    const auto pipe = scratch.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string scene = scratch.Write("scene.json", R"({"objects": []})").string();
    for (const auto& odd : {folder, pipe}) {
        PlayOptions options;
        options.headless = true;
        options.prefs = (scratch.path() / "prefs.json").string();
        options.seconds = 0.1;
        // The scene is good in this half, so the exit code 2 comes from the input script.
        options.scene = scene;
        options.input = odd.string();
        engine::LogCapture inputLog;
        EXPECT_EQ(RunHeadlessPlay(options), 2) << "an input script: " << odd;
        EXPECT_TRUE(
            inputLog.Contains("--input " + odd.string() + ": the input script is not a regular file"));
        // Left in place, the bad input script could end the run before the scene's own refusal
        // shows.
        options.input.clear();
        options.scene = odd.string();
        engine::LogCapture sceneLog;
        EXPECT_EQ(RunHeadlessPlay(options), 1) << "a scene: " << odd;
        EXPECT_TRUE(sceneLog.Contains(odd.string() + ": the file is not a regular file"));
    }
}

TEST_F(HeadlessPlayTest, ARefusedSceneIsOneLineWhateverItsPathHolds) {
    const std::string odd = scratch.Write("two\nerror: lines.json", R"({"objects": [)").string();
    PlayOptions options;
    options.headless = true;
    options.prefs = (scratch.path() / "prefs.json").string();
    options.scene = odd;
    EXPECT_EQ(RunHeadlessPlay(options), 1);
    // An ASSERT, since back() on the next line needs at least one captured line.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    const std::string line = log.Lines().back().text;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_NE(line.find("two\\nerror: lines.json: malformed JSON"), std::string::npos) << line;
}

}  // namespace
