// The node dump of a small drawn scene: where texts land and how they read on the picture.
#include <SDL.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

#include "OffscreenStage.h"
#include "TestTemp.h"
#include "app/game/NodeDump.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/sdl/FrameRenderer.h"
#include "engine/sdl/OffscreenCanvas.h"

namespace {

const engine::Color4B kCream{255, 244, 214, 255};

// The stage is 540 by 960 pixels, where a design unit is 0.5625 pixel. A test adds named nodes to
// the scene, then calls dump, which draws, writes the JSON and reads it back by name.
class NodeDumpTest : public OffscreenStage {
protected:
    void SetUp() override { open(540, 960, kCream); }
    engine::Label* label(const std::string& name, const std::string& text, engine::Color4B color, engine::Vec2 at) {
        engine::Label* l = engine::Label::createWithTTF(text, "HYRunYuanJ.ttf", 40);
        l->setName(name);
        l->setTextColor(color);
        l->setPosition(at);
        scene->addChild(l);
        return l;
    }
    // The dump's nodes by name, after drawing a frame.
    std::map<std::string, rapidjson::Value> dump(rapidjson::Document& doc) {
        // The step and the draw come before the dump, which is given the renderer and the drawn
        // surface to report how texts read on the picture. The last argument of drawFrame forces a
        // draw.
        engine::Director::getInstance()->step(1.0f / 60);
        renderer->drawFrame(canvas->surface(), *scene, viewport, true);
        const std::string path = testTempPath("nodes.json");
        engine::Status written = writeNodeDump(path, *scene, *renderer, viewport, canvas->surface());
        EXPECT_TRUE(written) << written.error();
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        doc.Parse(text.str().c_str());
        std::map<std::string, rapidjson::Value> byName;
        EXPECT_FALSE(doc.HasParseError());
        // The copies live in the document's allocator, so doc must outlive the map. A later node
        // with the same name replaces the earlier one.
        for (auto& n : doc["nodes"].GetArray()) byName[n["name"].GetString()].CopyFrom(n, doc.GetAllocator());
        return byName;
    }
};

TEST_F(NodeDumpTest, TextsCarryTheirPlaceAndHowTheyReadOnThePicture) {
    label("dark", "Moves 20", {70, 40, 10, 255}, {480, 1400});
    label("white", "Moves 20", {255, 255, 255, 255}, {480, 1200});
    engine::Label* outlined = label("outlined", "Moves 20", {255, 255, 255, 255}, {480, 1000});
    outlined->enableOutline({70, 40, 10, 255}, 4);
    label("covered", "Moves 20", {70, 40, 10, 255}, {480, 800});
    // From (280, 740) and 400 by 120 units in size, the panel has its middle at (480, 800), right
    // over the covered label, and z order 5 draws it after the labels.
    auto* panel = engine::LayerColor::create(kCream, 400, 120);
    panel->setPosition(280, 740);
    scene->addChild(panel, 5);
    auto* ok = engine::Button::create();
    ok->setName("ok");
    ok->setContentSize({200, 80});
    ok->setPosition({480, 400});
    scene->addChild(ok);
    engine::Label* hidden = label("hidden", "gone", {0, 0, 0, 255}, {480, 300});
    hidden->setVisible(false);

    rapidjson::Document doc;
    auto nodes = dump(doc);
    ASSERT_EQ(doc["window"][0].GetInt(), 540);
    EXPECT_EQ(nodes.count("hidden"), 0u);
    // By the WCAG formula the dark brown on cream comes to about 12, and white on cream to about
    // 1.1, hence the wide gap between the bounds.
    const struct {
        const char* name;
        double minContrast, maxContrast, minInk, maxInk;
    } cases[] = {
        {"dark", 7, 21, 0.9, 1},
        {"white", 1, 1.5, 0.9, 1},      // white on cream
        {"outlined", 7, 21, 0.9, 1},    // an outline of four units is what the text stands on
        {"covered", 1, 1.1, 0, 0.05},  // under the cream panel drawn after it
    };
    for (const auto& c : cases) {
        // Stops before the lookup below, which would insert an empty value for a missing name.
        ASSERT_EQ(nodes.count(c.name), 1u) << c.name;
        const rapidjson::Value& n = nodes[c.name];
        EXPECT_STREQ(n["text"].GetString(), "Moves 20");
        EXPECT_GE(n["contrast"].GetDouble(), c.minContrast) << c.name;
        EXPECT_LE(n["contrast"].GetDouble(), c.maxContrast) << c.name;
        EXPECT_GE(n["ink"].GetDouble(), c.minInk) << c.name;
        EXPECT_LE(n["ink"].GetDouble(), c.maxInk) << c.name;
        // The font size in pixels: 40 * 0.5625 = 22.5.
        EXPECT_NEAR(n["textPx"].GetDouble(), 40 * viewport.scale, 0.1) << c.name;
        // The glyphs sit in the label's box, centred on its position: 480 units is 270 pixels.
        const auto& r = n["textRect"].GetArray();
        EXPECT_NEAR(r[0].GetDouble() + r[2].GetDouble() / 2, 270, 2) << c.name;
        EXPECT_FALSE(n["touchable"].GetBool());
    }
    // Both labels were added without a z order, so the one added first has the lower place in the
    // drawing order.
    EXPECT_LT(nodes["dark"]["order"].GetInt(), nodes["covered"]["order"].GetInt());
    const rapidjson::Value& button = nodes["ok"];
    EXPECT_TRUE(button["touchable"].GetBool());
    EXPECT_STREQ(button["class"].GetString(), "Button");
    const auto& r = button["rect"].GetArray();
    // 200 units make 112.5 pixels.
    EXPECT_NEAR(r[2].GetDouble(), 200 * viewport.scale, 0.2);
}

TEST(NodeDump, ContrastFollowsTheWcagFormula) {
    // White has luminance 1 and black 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_NEAR(contrastRatio(relativeLuminance(255, 255, 255), relativeLuminance(0, 0, 0)), 21, 1e-6);
    // Grey 118 has a luminance of about 0.181, which gives 1.05 / 0.231 = 4.54. The darker colour
    // is passed first here, so the order of the arguments must not matter.
    EXPECT_NEAR(contrastRatio(relativeLuminance(118, 118, 118), relativeLuminance(255, 255, 255)), 4.54, 0.01);
}

}  // namespace
