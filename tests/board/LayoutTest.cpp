// The in-level layout holds every node the level scene looks up, of the kind
// and under the parent the scene's position sums assume.
#include <gtest/gtest.h>

#include "core/GlobalPropTables.h"
#include "engine/Button.h"
#include "engine/FileUtils.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/NodeFind.h"

namespace {

enum class Kind { Any, Label, Image, Bar, Button };

// The casts accept derived classes as well. A null node fails every kind except Any, which accepts
// it, so a lookup expected to be of kind Any needs its own null check.
bool isKind(engine::Node* node, Kind kind) {
    switch (kind) {
        case Kind::Any: return true;
        case Kind::Label: return dynamic_cast<engine::Label*>(node) != nullptr;
        case Kind::Image: return dynamic_cast<engine::ImageView*>(node) != nullptr;
        case Kind::Bar: return dynamic_cast<engine::LoadingBar*>(node) != nullptr;
        case Kind::Button: return dynamic_cast<engine::Button*>(node) != nullptr;
    }
    return false;
}

// Reads the real layout file rather than a test copy, so renaming or moving a node in the layout
// fails here instead of in the running level. The file lookup is reset first to drop search paths
// left by other tests.
TEST(GameLayerLayout, HoldsEveryNodeTheLevelSceneLooksUp) {
    engine::FileUtils::resetInstance();
    engine::FileUtils::getInstance().addSearchPath("ui");
    auto loaded = engine::LayoutLoader::load("GameLayer.csb");
    ASSERT_TRUE(loaded) << loaded.error();
    engine::Node* root = *loaded;
    // Holds a reference to the tree until the test ends, as root is only a raw pointer.
    engine::RefPtr<engine::Node> keep(root);

    struct Case {
        std::string name;
        std::string parent;  // "" when any ancestor will do
        Kind kind;
    };
    // A parent given here must be the direct one. Positions are relative to the parent, so a node
    // moved one level deeper would still be found by name but would end up in the wrong place on
    // screen.
    std::vector<Case> cases = {
        {"backgroundNode", "", Kind::Any},     {"clouds", "", Kind::Any},
        {"topPanel", "GameLayer", Kind::Any},  {"bottomPanel", "GameLayer", Kind::Any},
        {"goalRoot", "topPanel", Kind::Any},   {"conditionRoot", "topPanel", Kind::Any},
        {"goalBoard", "goalRoot", Kind::Any},  {"conditionBoard", "conditionRoot", Kind::Any},
        {"chickenRoot", "topPanel", Kind::Any}, {"chickenNodeOne", "chickenRoot", Kind::Any},
        {"chickenNodeTwo", "chickenRoot", Kind::Any},
        {"swingNode", "", Kind::Any},          {"ropeLeft", "", Kind::Any},
        {"ropeRight", "", Kind::Any},          {"leafSpawner1", "", Kind::Any},
        {"leafSpawner2", "", Kind::Any},       {"leafSpawner3", "", Kind::Any},
        {"buttonPause", "", Kind::Button},     {"totalScore", "", Kind::Label},
        {"conditionNumber", "conditionRoot", Kind::Label},
        {"levelNumText", "", Kind::Label},     {"levelNumLabel", "", Kind::Image},
        {"stepsLabel", "conditionRoot", Kind::Image},
        {"timerLabel", "conditionRoot", Kind::Image},
    };
    for (int i = 1; i <= 3; ++i) {
        cases.push_back({"starBar" + std::to_string(i), "chickenRoot", Kind::Bar});
        cases.push_back({"star" + std::to_string(i), "chickenRoot", Kind::Any});
    }
    // The names are spelled out because they follow no full series: double_1 and double_2 carry
    // one number, the later ones two.
    for (const char* goal : {"goalNode_single_1_1", "goalNode_single_2_1", "goalNode_single_2_2", "goalNode_double_1",
                             "goalNode_double_2", "goalNode_double_3_3", "goalNode_double_4_3", "goalNode_double_4_4",
                             "goalNode_double_5_3", "goalNode_double_5_4", "goalNode_double_5_5"}) {
        cases.push_back({goal, "goalRoot", Kind::Any});
    }
    // Three nodes are derived from each prefix: colorBrush gives colorBrushNode, colorBrushButton
    // and colorBrushNumber. The one called Button is expected to be an image view, not an engine
    // Button.
    for (const auto& [prop, prefix] : Global::PropNamePrefix) {
        cases.push_back({prefix + "Node", "bottomPanel", Kind::Any});
        cases.push_back({prefix + "Button", prefix + "Node", Kind::Image});
        cases.push_back({prefix + "Number", prefix + "Node", Kind::Label});
    }
    // A missing node ends the test at once, since the lines after it use the pointer. A wrong kind
    // or parent name is only recorded, so one run can report several of them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* node = c.name == "GameLayer" ? root : Utils::find(root, c.name);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(isKind(node, c.kind));
        if (!c.parent.empty()) {
            ASSERT_NE(node->getParent(), nullptr);
            EXPECT_EQ(node->getParent()->getName(), c.parent);
        }
    }

    // Samples the first and last goal node; the loop above has already proved that both exist. The
    // label, number and tick are searched from the goal node, not from the root, because their
    // names repeat in each one.
    for (const char* goal : {"goalNode_single_1_1", "goalNode_double_5_5"}) {
        engine::Node* node = Utils::find(root, goal);
        EXPECT_FALSE(node->isVisible()) << "goal nodes wait hidden until a level uses them";
        EXPECT_TRUE(isKind(Utils::find(node, "goalLabel"), Kind::Image));
        EXPECT_TRUE(isKind(Utils::find(node, "goalNumber"), Kind::Label));
        EXPECT_NE(Utils::find(node, "goalTick"), nullptr);
    }
    // itemBoard also repeats per prop, so the search starts at the prop's own node.
    for (const auto& [prop, prefix] : Global::PropNamePrefix) {
        EXPECT_NE(Utils::find(Utils::find(root, prefix + "Node"), "itemBoard"), nullptr) << prefix;
    }
}

}  // namespace
