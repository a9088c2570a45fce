// The shipped campaign read as files: every level flow holds the same twenty levels in order, the
// game's motion, path, shader, deformer, eruption, toast and countdown parts each stand in some
// level, the themes change every few levels, and fever is within reach before the middle of every
// level from the third on.
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content/content_root.h"

namespace {

using Json = nlohmann::json;

Json Read(const std::string& relative) {
    std::ifstream in(engine::ContentRoot::Default() / relative);
    EXPECT_TRUE(in) << relative;
    return Json::parse(in);
}

// What one level places: its component types, and its soap pieces by where their block stands.
struct Level {
    std::set<std::string> types;
    std::vector<std::pair<float, int>> blocks;  // (z, pieces)
    Json info, theme;
    float finish = 0.0f;
};

struct Walker {
    std::map<std::string, Json> prefabs;

    const Json& Prefab(const std::string& path) {
        auto it = prefabs.find(path);
        if (it == prefabs.end()) it = prefabs.emplace(path, Read(path)).first;
        return it->second;
    }
    // Every component type under `object` (prefab instances opened), and how many soap pieces.
    int Walk(const Json& object, Level& level) {
        if (object.contains("prefab")) return Walk(Prefab(object["prefab"])["root"], level);
        int pieces = 0;
        for (const Json& c : object.value("components", Json::array())) {
            level.types.insert(c["type"].get<std::string>());
            if (c["type"] == "SoapPiece") ++pieces;
            if (c["type"] == "LevelInfo") level.info = c["fields"];
            if (c["type"] == "LevelTheme") level.theme = c["fields"];
        }
        for (const Json& child : object.value("children", Json::array()))
            pieces += Walk(child, level);
        return pieces;
    }
    Level Objects(const Json& objects) {
        Level level;
        for (const Json& object : objects) {
            if (object.value("name", "") == "Level Kit") continue;  // the kit is every level's
            const int pieces = Walk(object, level);
            const float z =
                object.contains("transform") ? object["transform"]["position"][2].get<float>() : 0.0f;
            if (pieces > 0) level.blocks.emplace_back(z, pieces);
            if (object.value("name", "") == "Finish") level.finish = z;
        }
        return level;
    }
};

std::vector<Level> SceneFlow(Walker& walker) {
    std::vector<Level> levels;
    const Json build = Read("build.json");
    for (size_t i = 1; i < build["scenes"].size(); ++i)
        levels.push_back(walker.Objects(Read(build["scenes"][i])["objects"]));
    return levels;
}

std::vector<Level> TemplateFlow(Walker& walker) {
    std::vector<Level> levels;
    const Json gameplay = Read("scenes/gameplay.json");
    for (const Json& object : gameplay["objects"])
        if (object.value("name", "") == "Templates")
            for (const Json& level : object["children"])
                levels.push_back(walker.Objects(level["children"]));
    return levels;
}

TEST(ShippedContentTest, BothFlowsHoldTheTwentyLevelsInOrder) {
    Walker walker;
    const auto scenes = SceneFlow(walker), templates = TemplateFlow(walker);
    ASSERT_EQ(scenes.size(), 20u);
    ASSERT_EQ(templates.size(), 20u);
    for (size_t i = 0; i < scenes.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(scenes[i].info["number"], static_cast<int>(i + 1));
        EXPECT_FALSE(scenes[i].info["title"].get<std::string>().empty());
        EXPECT_EQ(templates[i].info, scenes[i].info);
        EXPECT_EQ(templates[i].types, scenes[i].types);
        EXPECT_EQ(templates[i].blocks, scenes[i].blocks);
    }
}

TEST(ShippedContentTest, EveryPartOfTheCampaignStandsInSomeLevel) {
    Walker walker;
    const auto levels = SceneFlow(walker);
    const char* parts[] = {"FloatingObject", "Vibrator",    "Approacher",     "PathFollower",
                           "ObjectPlacer",   "ShinyShader", "Deformable",     "SquashAndStretchDeformer",
                           "SquashOnCut",    "ObjectErupt", "CountDownLabel", "LevelTrigger",
                           "LevelTheme"};
    for (const char* part : parts) {
        int placed = 0;
        for (const Level& level : levels)
            placed += level.types.count(part);
        EXPECT_GT(placed, 0) << part << " stands in no level";
    }
    // The toast strip is every level's: it is in the kit.
    const Json kit = Read("prefabs/level_kit.json");
    EXPECT_NE(kit.dump().find(R"("type":"Toast")"), std::string::npos);
    // Walls that rise out of the track and sink back: a wall bobbing up and down.
    bool popUp = false;
    for (const auto& [path, prefab] : walker.prefabs)
        for (const Json& c : prefab["root"].value("components", Json::array()))
            if (c["type"] == "FloatingObject" && prefab["root"].value("tag", "") == "Wall" &&
                c["fields"]["offset"][1].get<float>() < -2.0f)
                popUp = true;
    EXPECT_TRUE(popUp);
}

TEST(ShippedContentTest, ThemesChangeEveryFewLevelsAndTheLaterLevelsRunFaster) {
    Walker walker;
    const auto levels = SceneFlow(walker);
    int sameSky = 1;
    std::set<std::string> skies;
    for (size_t i = 1; i < levels.size(); ++i) {
        sameSky = levels[i].theme == levels[i - 1].theme ? sameSky + 1 : 1;
        EXPECT_LE(sameSky, 4) << "level " << i + 1 << " keeps the sky of the three before it";
        skies.insert(levels[i].theme.dump());
    }
    EXPECT_GE(skies.size(), 4u);
    float fastest = 7.0f;
    for (size_t i = 0; i < levels.size(); ++i) {
        const float speed = levels[i].info.value("normalSpeed", 0.0f);
        if (speed > 0.0f) {
            EXPECT_GE(speed, fastest) << "level " << i + 1 << " is slower than one before it";
            fastest = speed;
        }
    }
    EXPECT_GT(fastest, 8.0f);
}

TEST(ShippedContentTest, FeverIsWithinReachBeforeTheMiddleOfEveryLevelFromTheThird) {
    Walker walker;
    const auto levels = SceneFlow(walker);
    for (size_t i = 2; i < levels.size(); ++i) {
        int before = 0, after = 0;
        for (const auto& [z, pieces] : levels[i].blocks)
            (z < 0.5f * levels[i].finish ? before : after) += pieces;
        // 501 cuts fill the bar; a lift or two before a wall costs some.
        EXPECT_GE(before, 540) << "level " << i + 1;
        EXPECT_GT(after, 200) << "level " << i + 1 << " has little soap left for its fever";
    }
}

}  // namespace
