/*
 * Builds a scene from a plain background, the title, the version line below it and, if there is
 * one, a notice lower down. Positions come from the visible size, so the layout follows the
 * screen.
 */
#include "app/game/StartScreen.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"

namespace {

const engine::Color4B kBackground{52, 142, 196, 255};
const engine::Color4B kTitle{255, 246, 214, 255};
const engine::Color4B kShadow{20, 60, 96, 255};
constexpr const char* kFont = "HYRunYuanJ.ttf";

engine::Label* text(const std::string& s, float size, engine::Vec2 at) {
    engine::Label* label = engine::Label::createWithTTF(s, kFont, size);
    label->setPosition(at);
    label->setTextColor(kTitle);
    return label;
}

}  // namespace

engine::Scene* createStartScreen(const std::string& notice) {
    engine::Scene* scene = engine::Scene::create();
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    // The order of -1 puts the background behind the labels, which are added with the default
    // order.
    scene->addChild(engine::LayerColor::create(kBackground, size.width, size.height), -1);
    engine::Label* title = text("Pindora", 150, {size.width / 2, size.height * 0.6f});
    title->enableShadow(kShadow, {4, -6});
    scene->addChild(title);
    // Sits 140 units under the title: at a height of 1000 the title is at 600 and this line at
    // 460.
    scene->addChild(text(std::string("version ") + PINDORA_VERSION, 44, {size.width / 2, size.height * 0.6f - 140}));
    if (!notice.empty()) {
        engine::Label* line = text(notice, 36, {size.width / 2, size.height * 0.25f});
        // Limits the notice to 85 percent of the visible width, 850 units out of 1000.
        line->setDimensions(size.width * 0.85f, 0);
        scene->addChild(line);
    }
    return scene;
}
