/*
 * Launches six diamond pictures between a point 30 % of the window height below the bottom edge,
 * at mid-width, and the diamonds counter, and does nothing when the overlay or the counter is
 * absent.
 */
#include "core/GlobalPropTables.h"
#include "engine/Director.h"
#include "engine/NodeFind.h"
#include "shell/MapLayer.h"
#include "ui/ItemFlight.h"

namespace {
constexpr int floatDiamonds = 6;
constexpr engine::Vec2 counterOffset{72, 25};
}  // namespace

void MapLayer::playFloatDiamond() {
    engine::Node* counter = infoLayer ? Utils::find(infoLayer, "diamondsButton") : nullptr;
    if (!counter) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    flyItemPictures(this, Global::PropImageMap.at(PropType::Diamond), floatDiamonds, {win.width * 0.5f, -win.height * 0.3f},
                    worldPointOf(counter, counterOffset));
}
