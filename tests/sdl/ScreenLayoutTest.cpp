// Every scene and dialog of docs/screens/scenes.txt, opened headless in
// English and in Chinese at 540x960, and in English in a landscape window and
// a phone narrower than 9:21 (both letterboxed), must keep the layout rules of
// ScreenCheck.h. Each scene, language and shape is its own test, so ctest runs
// them in parallel.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ScreenCheck.h"
#include "TestTemp.h"

namespace {

using screencheck::Rule;

struct Scene {
    std::string name;
    std::string expect;  // a class the last frame shows
    std::string args;
    // Runs before it on the same profile, each its arguments (a level left in progress, say).
    std::vector<std::string> before;
    std::string language;  // "en" or "zh"
    std::string shape;     // "" for 540x960, "wide", "tall"
    std::string size;
};

std::string title(const Scene& scene) {
    return scene.name + " (" + scene.language + (scene.shape.empty() ? "" : ", " + scene.shape) + ")";
}

void PrintTo(const Scene& scene, std::ostream* out) { *out << title(scene); }

// Deliberate exceptions; a fault met on a screen is mended, not listed (a line
// for one whose fix is under way names it). A finding is excused when its
// scene starts with `scene`, its rule matches, its node's path contains
// `subject` (and the other node's `other`), and, when `cls` is given, its node
// is of that class.
struct Exception {
    const char* scene;
    Rule rule;
    const char* subject;
    const char* other;
    const char* cls;
};
const Exception kExceptions[] = {
    // Deliberate: the map scrolls past the window's edges and under its top bar.
    {"map", Rule::Outside, "/segmentsRoot/", "", ""},
    {"map", Rule::Overlap, "/segmentsRoot/", "/MapInfoLayer/", ""},
    {"map", Rule::Overlap, "/MapInfoLayer/", "/segmentsRoot/", ""},
    {"map", Rule::Hidden, "/segmentsRoot/", "/MapInfoLayer/", ""},
    // Deliberate: the stamina and star counts are written on their bars; the heart and star icons cap them.
    {"", Rule::Overlap, "/staminaText", "/staminaBar", ""},
    {"map", Rule::Overlap, "/starsText", "/starsBar", ""},
    {"map", Rule::Overlap, "/staminaButton", "/staminaBar", ""},
    {"map", Rule::Overlap, "/starsButton", "/starsBar", ""},
};

bool excused(const Scene& scene, const screencheck::Finding& f) {
    for (const Exception& e : kExceptions)
        if (scene.name.rfind(e.scene, 0) == 0 && f.rule == e.rule && f.subject.find(e.subject) != std::string::npos &&
            f.other.find(e.other) != std::string::npos && (!*e.cls || f.subjectClass == e.cls))
            return true;
    return false;
}

std::string sourceDir() { return std::string(PINDORA_FIXTURE_DIR) + "/../.."; }

// "name  class  arguments..." a line; '#' starts a comment.
std::vector<Scene> readScenes() {
    std::vector<Scene> scenes;
    std::ifstream in(sourceDir() + "/docs/screens/scenes.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Scene scene;
        fields >> scene.name >> scene.expect;
        // Quoted for the shell: tap lists hold semicolons. "&&" ends a run made before the scene's own.
        for (std::string word; fields >> word;) {
            if (word == "&&") {
                scene.before.push_back(scene.args);
                scene.args.clear();
            } else {
                scene.args += " '" + word + "'";
            }
        }
        for (const char* language : {"en", "zh"}) {
            scene.language = language;
            scene.size = "540x960";
            scenes.push_back(scene);
        }
        scene.language = "en";
        for (const auto& [shape, size] : {std::pair{"wide", "1280x960"}, std::pair{"tall", "480x1280"}}) {
            scene.shape = shape;
            scene.size = size;
            scenes.push_back(scene);
        }
    }
    return scenes;
}

// Draws the scene in `language` into `dir` and reads its node dump; fails the
// test (ASSERT) when the game fails or the scene is not reached.
void drawScene(const Scene& scene, const std::string& language, const std::string& dir, screencheck::Dump& dump) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A fresh profile takes the device's language on its first start.
    const std::string locale = language == "zh" ? "zh_CN.UTF-8" : "en_US.UTF-8";
    for (const std::string& args : scene.before) {
        const std::string first = "env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=" + locale + " '" PINDORA_GAME_BINARY
                                  "' --screenshot '" + dir + "/before.png' --data-dir '" + dir + "/data' --size " +
                                  scene.size + args + " --seed 1 >/dev/null 2>>'" + dir + "/before.txt'";
        ASSERT_EQ(std::system(first.c_str()), 0) << first;
    }
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=" + locale + " '" PINDORA_GAME_BINARY
                                "' --screenshot '" + dir + "/shot.png' --dump-nodes '" + dir + "/nodes.json' --data-dir '" +
                                dir + "/data' --size " + scene.size + scene.args + " --seed 1 >/dev/null 2>'" + dir + "/stderr.txt'";
    const int status = std::system(command.c_str());
    std::ifstream errors(dir + "/stderr.txt");
    std::stringstream errorText;
    errorText << errors.rdbuf();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << errorText.str();
    // A press that found nothing means the scene was not reached.
    ASSERT_EQ(errorText.str().find("press:"), std::string::npos) << errorText.str();
    // Every node the code asked for by name on the way is in the layout it asked in.
    std::string missedNodes;
    for (std::string line; std::getline(errorText, line);)
        if (line.find("layout node '") != std::string::npos) missedNodes += "\n  " + line;
    errorText.clear();
    EXPECT_EQ(missedNodes, "") << "scene " << title(scene) << " looked up nodes its layouts lack";

    std::ifstream in(dir + "/nodes.json");
    std::stringstream json;
    json << in.rdbuf();
    std::string error;
    dump = screencheck::parseDump(json.str(), error);
    ASSERT_EQ(error, "");
    ASSERT_TRUE(std::any_of(dump.nodes.begin(), dump.nodes.end(),
                            [&](const screencheck::Node& n) { return n.className == scene.expect; }))
        << "scene " << title(scene) << " shows no " << scene.expect << ": " << dir;
}

class ScreenLayout : public ::testing::TestWithParam<Scene> {};

TEST_P(ScreenLayout, KeepsTheLayoutRules) {
    const Scene& scene = GetParam();
    const std::string dir = testTempPath("screen-" + scene.name + "-" + scene.language + scene.shape);
    screencheck::Dump dump;
    ASSERT_NO_FATAL_FAILURE(drawScene(scene, scene.language, dir, dump));
    std::vector<screencheck::Finding> findings = screencheck::checkScreen(dump);
    // The Chinese phone screen is also held against the English one: a text one of them leaves empty.
    if (scene.language == "zh" && scene.shape.empty()) {
        screencheck::Dump english;
        ASSERT_NO_FATAL_FAILURE(drawScene(scene, "en", dir + "/en", english));
        for (screencheck::Finding& f : screencheck::compareLanguages(english, "en", dump, "zh")) findings.push_back(f);
    }

    // Excused findings are printed too (ctest -V shows them), so the list of exceptions can shrink.
    std::string broken;
    for (const screencheck::Finding& f : findings) {
        const std::string line = std::string(screencheck::ruleName(f.rule)) + ": " + f.subject +
                                 (f.other.empty() ? "" : " / " + f.other) + ": " + f.what;
        if (excused(scene, f)) std::cout << "excused " << title(scene) << " " << line << "\n";
        else broken += "\n  " + line;
    }
    EXPECT_TRUE(broken.empty()) << "scene " << title(scene) << ", " << dir << ":" << broken;
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenLayout, ::testing::ValuesIn(readScenes()),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                             std::string name = info.param.name + "_" + info.param.language +
                                                (info.param.shape.empty() ? "" : "_" + info.param.shape);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
