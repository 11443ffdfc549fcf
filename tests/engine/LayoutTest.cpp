/*
 * Checks that LayoutLoader turns layout files and texts into node trees, and that errors and
 * missed lookups say where they arose. Tests load by file name from the fixture folder, or pass
 * JSON text with a label that then opens the error message. load and loadFromText return a Result
 * with either the tree or an error text, while createNode hands back a node even for a layout that
 * isn't there and notes the miss in AssetReport. That report is shared, so the base fixture clears
 * it before a test starts, and the tests that compare its entries rely on this.
 */
#include <functional>
#include <string>

#include "EngineTestFixture.h"
#include "engine/Armature.h"
#include "engine/AssetReport.h"
#include "engine/Button.h"
#include "engine/FileUtils.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/ListView.h"
#include "engine/NodeFind.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;

namespace {

class LayoutTest : public EngineAssetTest {
protected:
    void SetUp() override {
        EngineAssetTest::SetUp();
        // Must follow the base SetUp, which sets the asset root and search path the sheet is
        // looked up in. A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test
        // runs without its sprite frames.
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist").ok());
    }
};

TEST_F(LayoutTest, CsbNameLoadsTheJsonTree) {
    Result<Node*> loaded = LayoutLoader::load("TestLayer.csb");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    Node* root = *loaded;
    EXPECT_EQ(root->getName(), "TestLayer");

    auto* score = Utils::find<Label>(root, "totalScore");
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(score->isBitmapFont());
    EXPECT_EQ(score->getFontName(), "score.fnt");
    EXPECT_EQ(Utils::find<LoadingBar>(root, "starBar1")->getPercent(), 40);
    EXPECT_EQ(Utils::find<LoadingBar>(root, "starBar1")->getContentSize(), Size(200, 20)) << "the file's size wins";

    auto* pause = Utils::find<Button>(root, "buttonPause");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getTitleText(), "Pause");
    EXPECT_EQ(pause->getTitleFontName(), "FRADMCN.ttf");
    EXPECT_EQ(pause->getTitleColor(), Color3B(255, 255, 0));
    EXPECT_EQ(pause->getContentSize(), Size(120, 48));
    // A button's outline sits on the label that draws its title, so it is read through the title
    // renderer; staminaText below is a Label and carries its own.
    EXPECT_EQ(pause->getTitleRenderer()->getOutlineSize(), 4);
    EXPECT_EQ(pause->getTitleRenderer()->getOutlineColor(), Color4B(20, 90, 40, 255));
    // Children are kept in drawing order, so the last in the list is drawn over its siblings.
    EXPECT_EQ(pause->getParent()->getChildren().back(), pause) << "zOrder 5 draws last";

    auto* stamina = Utils::find<Label>(root, "staminaText");
    EXPECT_TRUE(stamina->isShadowEnabled());
    EXPECT_EQ(stamina->getOutlineSize(), 3);
    EXPECT_EQ(stamina->getOutlineColor(), Color4B::BLACK);
    EXPECT_FALSE(stamina->isVisible());
    EXPECT_EQ(stamina->getOpacity(), 128);
    // 0.5 has an exact binary form, so comparing the float with plain equality is sound here.
    EXPECT_EQ(stamina->getScaleY(), 0.5f);
    EXPECT_EQ(stamina->getRotation(), 30);

    EXPECT_EQ(Utils::find<ListView>(root, "shopItemList")->getItems().size(), 1u);
    EXPECT_EQ(Utils::find<Sprite>(root, "bird")->getContentSize(), Size(32, 32));
    EXPECT_EQ(root->getChildren().front()->getName(), "bird");
    EXPECT_EQ(Utils::find<Armature>(root, "chicken")->getAnimation()->getCurrentMovementID(), "idle");
    // Neither loading the tree nor the lookups above may have left an entry in the report.
    EXPECT_TRUE(AssetReport::missingList().empty());
}

TEST_F(LayoutTest, ErrorsNameTheFileAndThePlace) {
    struct Case {
        const char* file;
        const char* error;
    };
    // The cases fail at three stages: finding the file, parsing it, and checking its values. A
    // parse error gives line and column, here 5:17, while a value error gives the path from the
    // root, with the node's name in quotes where it has one.
    const Case cases[] = {
        {"Missing.csb", "Missing.csb: layout not found"},
        {"Malformed.csb", "Malformed.csb:5:17: Missing a name for object member"},
        {"BadNode.csb", "BadNode.json: /root/children/1 ('hero')/opacity: must be a whole number 0 to 255"},
    };
    for (const Case& c : cases) {
        Result<Node*> loaded = LayoutLoader::load(c.file);
        ASSERT_FALSE(loaded.ok()) << c.file;
        EXPECT_NE(loaded.error().find(c.error), std::string::npos) << loaded.error();
    }
}

TEST_F(LayoutTest, NodeErrorsInText) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Child positions in a path count from 0, so /root/children/0 is the first child. Which fields
    // are known depends on the node type: a Text takes an outline and has its size checked, while
    // a Sprite is refused the same field.
    const Case cases[] = {
        {R"({"version": 2, "root": {"type": "Node"}})", "t: /version: must be 1"},
        {R"({"version": 1})", "t: no 'root' node"},
        {R"({"version": 1, "root": {"type": "Gizmo"}})", "t: /root/type: unknown node type 'Gizmo'"},
        {R"({"version": 1, "root": {"type": "Node", "percent": 3}})", "t: /root/percent: unknown field for a Node"},
        {R"({"version": 1, "root": {"type": "Node", "position": [1]}})",
         "t: /root/position: must be an array of two numbers"},
        {R"({"version": 1, "root": {"type": "Node", "children": [{"name": "x"}]}})",
         "t: /root/children/0/type: missing node type"},
        {R"({"version": 1, "root": {"type": "ListView", "direction": "up"}})",
         "t: /root/direction: must be \"vertical\""},
        {R"({"version": 1, "root": {"type": "Armature"}})", "t: /root/armature: an Armature needs"},
        {R"({"version": 1, "root": {"type": "Text", "fontSize": -4}})", "t: /root/fontSize: must be above 0"},
        {R"({"version": 1, "root": {"type": "Text", "outline": {"size": 0}}})", "t: /root/outline/size: must be 1 or more"},
        {R"({"version": 1, "root": {"type": "Text", "outline": 2}})", "t: /root/outline: must be {\"size\""},
        {R"({"version": 1, "root": {"type": "Sprite", "outline": {"size": 2}}})", "t: /root/outline: unknown field"},
    };
    for (const Case& c : cases) {
        Result<Node*> loaded = LayoutLoader::loadFromText(c.json, "t");
        ASSERT_FALSE(loaded.ok()) << c.json;
        // rfind with position 0 can match only at the start, so this tests for a prefix: the
        // message must open with the label and path but may go on after the expected part.
        EXPECT_EQ(loaded.error().rfind(c.error, 0), 0u) << loaded.error();
    }
}

// Fields take effect in one fixed order (a picture before the size that
// overrides it), not the file's; a key given twice counts with its first value.
TEST_F(LayoutTest, FieldsApplyInOneOrderAndARepeatedKeyOnce) {
    // The text gives the size before the image. Applied in that order, the picture's own size
    // would replace 200 x 20.
    Result<Node*> loaded = LayoutLoader::loadFromText(
        R"({"version": 1, "root": {"type": "LoadingBar", "size": [200, 20], "name": "a", "image": "panel.webp",
            "name": "b"}})",
        "t");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ((*loaded)->getContentSize(), Size(200, 20));
    EXPECT_EQ((*loaded)->getName(), "a");
}

// A layout is parsed and checked once per text: loading it again builds a
// fresh tree from what was kept, and a changed text is read anew.
TEST_F(LayoutTest, ALayoutLoadedAgainIsAFreshTreeOfItsCurrentText) {
    const std::string first =
        R"({"version": 1, "root": {"type": "Node", "name": "panel", "children": [
             {"type": "Text", "name": "score", "text": "0", "position": [10, 20]}]}})";
    Result<Node*> a = LayoutLoader::loadFromText(first, "again");
    Result<Node*> b = LayoutLoader::loadFromText(first, "again");
    ASSERT_TRUE(a.ok() && b.ok());
    RefPtr<Node> keepA = *a;
    RefPtr<Node> keepB = *b;
    // Two loads of one text must give two separate trees, even though the parsed form is shared
    // between them.
    ASSERT_NE(*a, *b);
    // Changes one tree and reads the other: if they shared nodes, or if the change reached what
    // was kept from parsing, "0" would no longer be there.
    Utils::find<Label>(*a, "score")->setString("99");
    EXPECT_EQ(Utils::find<Label>(*b, "score")->getString(), "0");
    EXPECT_EQ(Utils::find(*b, "score")->getPosition(), Vec2(10, 20));

    // The label is the same as before and only the text differs, so a result kept by label alone
    // would wrongly come back as "panel".
    Result<Node*> changed = LayoutLoader::loadFromText(
        R"({"version": 1, "root": {"type": "Node", "name": "board"}})", "again");
    ASSERT_TRUE(changed.ok());
    EXPECT_EQ((*changed)->getName(), "board");

    // A value error names its place every time, not only the first.
    const std::string bad = R"({"version": 1, "root": {"type": "Node", "name": "x", "opacity": 300}})";
    // The second round meets whatever the first left behind. Keeping the parsed text must not lose
    // the path or the node name from the message.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Result<Node*> broken = LayoutLoader::loadFromText(bad, "again");
        ASSERT_FALSE(broken.ok());
        EXPECT_EQ(broken.error(), "again: /root ('x')/opacity: must be a whole number 0 to 255");
    }
}

TEST_F(LayoutTest, MissingLayoutsAndNodesAreReportedByName) {
    Node* empty = LayoutLoader::createNode("Gone.csb");
    EXPECT_EQ(empty->getName(), "Gone.csb");
    Node* root = LayoutLoader::createNode("TestLayer.csb");
    EXPECT_EQ(Utils::require<Button>(root, "buttonPause")->getName(), "buttonPause");
    // require returns null both for an absent name and, on the next line, for a node of another
    // kind; the report entries tell the two apart.
    EXPECT_EQ(Utils::require<Button>(root, "buttonPlay"), nullptr);
    EXPECT_EQ(Utils::require<Button>(root, "bird"), nullptr);
    const auto& missing = AssetReport::missingList();
    // Exactly three entries also shows that finding buttonPause added none. ASSERT stops the test
    // here, because the lines below index the list.
    ASSERT_EQ(missing.size(), 3u);
    EXPECT_NE(missing[0].find("Gone.csb"), std::string::npos);
    EXPECT_EQ(missing[1], "layout node 'buttonPlay' under 'TestLayer' not found");
    EXPECT_EQ(missing[2], "layout node 'bird' under 'TestLayer' is not of the expected kind");
}

// A lookup that finds nothing in a tree built from layouts names the layout
// it asked in: the one the root lies in, else those below it. Trees made in
// code and lookups of nodes absent by design report nothing.
TEST_F(LayoutTest, MissedLookupsNameTheLayoutTheyAskedIn) {
    RefPtr<Node> dialog = Node::create();
    Node* layout = LayoutLoader::createNode("TestLayer.csb");
    dialog->addChild(layout);
    // A node inside the layout, used as the starting point of a lookup that has to look upwards to
    // learn which layout it is in.
    Node* panel = Utils::find(layout, "shopItemList");
    ASSERT_NE(panel, nullptr);
    RefPtr<Node> codeOnly = Node::create();
    codeOnly->addChild(Node::create());
    const struct {
        const char* what;
        // Stored as a function so that the lookup runs inside the loop, after the report is
        // cleared, and not while the table is being built.
        std::function<Node*()> lookup;
        const char* reported;  // "" for nothing
    } cases[] = {
        {"in the layout's root", [&] { return Utils::find(layout, "buttonPlay"); },
         "layout node 'buttonPlay' in 'TestLayer.csb' not found"},
        {"inside the layout", [&] { return Utils::find(panel, "board"); },
         "layout node 'board' in 'TestLayer.csb' not found"},
        {"from the dialog above it", [&] { return Utils::find(dialog, "goalsText"); },
         "layout node 'goalsText' in 'TestLayer.csb' not found"},
        {"of another kind", [&] { return Utils::find<Button>(layout, "bird"); },
         "layout node 'bird' in 'TestLayer.csb' is not of the expected kind"},
        {"absent by design", [&] { return Utils::findOptional(layout, "staminaPanel"); }, ""},
        {"a tree made in code", [&] { return Utils::find(codeOnly, "anything"); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AssetReport::clear();
        EXPECT_EQ(c.lookup(), nullptr);
        const auto& missing = AssetReport::missingList();
        // front() on an empty list is undefined, so an empty report is turned into "", the table's
        // mark for nothing reported.
        EXPECT_EQ(missing.empty() ? std::string() : missing.front(), c.reported);
    }
    AssetReport::clear();
    // The dialog now holds two copies of the same layout below it, and both are searched before
    // the lookup gives up.
    dialog->addChild(LayoutLoader::createNode("TestLayer.csb"));
    EXPECT_EQ(Utils::find(dialog, "nowhere"), nullptr);
    EXPECT_EQ(AssetReport::missingList().front(), "layout node 'nowhere' in 'TestLayer.csb' not found")
        << "one layout loaded twice is named once";
}

TEST_F(LayoutTest, DeepNestingIsAnErrorNotACrash) {
    std::string deep = R"({"version": 1, "root": )";
    // Opens 100 nodes, each inside the children array of the one before, puts a leaf in the
    // middle, and closes each array and object again. The JSON is well formed, so the refusal
    // comes from the limit of 64 levels and not from the parser.
    for (int i = 0; i < 100; ++i) deep += R"({"type": "Node", "children": [)";
    deep += R"({"type": "Node"})";
    for (int i = 0; i < 100; ++i) deep += "]}";
    deep += "}";
    Result<Node*> loaded = LayoutLoader::loadFromText(deep, "deep");
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("nested deeper than 64"), std::string::npos) << loaded.error();

    std::string hostile(200000, '[');
    Result<Node*> parsed = LayoutLoader::loadFromText(hostile, "brackets");
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error().rfind("brackets:1:", 0), 0u) << parsed.error();
}

}  // namespace
