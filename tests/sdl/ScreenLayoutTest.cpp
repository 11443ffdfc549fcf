// Every scene and dialog of docs/screens/scenes.txt, opened headless in
// English and in Chinese at 540x960, must keep the layout rules of
// ScreenCheck.h. Each scene and language is its own test, so ctest runs them
// in parallel.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScreenCheck.h"
#include "TestTemp.h"

namespace {

using screencheck::Rule;

struct Scene {
    std::string name;
    std::string args;
    std::string language;  // "en" or "zh"
};

void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name << " (" << scene.language << ")"; }

// Deliberate exceptions, and faults whose fix is under way (each names the
// fault of the screen issue that removes it). A finding is excused when its
// scene starts with `scene`, its rule matches, and its node paths contain
// `subject` (and `other`, when given).
struct Exception {
    const char* scene;
    Rule rule;
    const char* subject;
    const char* other;
};
const Exception kExceptions[] = {
    // The map scrolls: level buttons pass the window's edges on their way.
    {"map", Rule::Outside, "/segmentsRoot/", ""},
};

bool excused(const Scene& scene, const screencheck::Finding& f) {
    for (const Exception& e : kExceptions)
        if (scene.name.rfind(e.scene, 0) == 0 && f.rule == e.rule && f.subject.find(e.subject) != std::string::npos &&
            f.other.find(e.other) != std::string::npos)
            return true;
    return false;
}

std::string sourceDir() { return std::string(PINDORA_FIXTURE_DIR) + "/../.."; }

// "name  arguments..." a line; '#' starts a comment.
std::vector<Scene> readScenes() {
    std::vector<Scene> scenes;
    std::ifstream in(sourceDir() + "/docs/screens/scenes.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Scene scene;
        fields >> scene.name;
        std::getline(fields, scene.args);
        for (const char* language : {"en", "zh"}) {
            scene.language = language;
            scenes.push_back(scene);
        }
    }
    return scenes;
}

class ScreenLayout : public ::testing::TestWithParam<Scene> {};

TEST_P(ScreenLayout, KeepsTheLayoutRules) {
    const Scene& scene = GetParam();
    const std::string dir = testTempPath("screen-" + scene.name + "-" + scene.language);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A fresh profile takes the device's language on its first start.
    const std::string locale = scene.language == "zh" ? "zh_CN.UTF-8" : "en_US.UTF-8";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=" + locale + " '" PINDORA_GAME_BINARY
                                "' --screenshot '" + dir + "/shot.png' --dump-nodes '" + dir + "/nodes.json' --data-dir '" +
                                dir + "/data' " + scene.args + " --seed 1 >/dev/null 2>'" + dir + "/stderr.txt'";
    const int status = std::system(command.c_str());
    std::ifstream errors(dir + "/stderr.txt");
    std::stringstream errorText;
    errorText << errors.rdbuf();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << errorText.str();
    // A press that found nothing means the scene was not reached.
    ASSERT_EQ(errorText.str().find("refused"), std::string::npos) << errorText.str();

    std::ifstream in(dir + "/nodes.json");
    std::stringstream json;
    json << in.rdbuf();
    std::string error;
    const screencheck::Dump dump = screencheck::parseDump(json.str(), error);
    ASSERT_EQ(error, "");

    std::string broken;
    for (const screencheck::Finding& f : screencheck::checkScreen(dump))
        if (!excused(scene, f))
            broken += std::string("\n  ") + screencheck::ruleName(f.rule) + ": " + f.subject +
                      (f.other.empty() ? "" : " / " + f.other) + ": " + f.what;
    EXPECT_TRUE(broken.empty()) << "scene " << scene.name << " (" << scene.language << "), " << dir << ":" << broken;
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenLayout, ::testing::ValuesIn(readScenes()),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                             std::string name = info.param.name + "_" + info.param.language;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
