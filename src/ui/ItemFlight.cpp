/*
 * Launches copies of a picture along a curve by queuing one action sequence per sprite, so nothing
 * has to be driven after the call: each sprite waits, shows, flies while shrinking, fades and
 * removes itself.
 */
#include "ui/ItemFlight.h"

#include <algorithm>

#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"

namespace {
constexpr int maxFlying = 10;
constexpr float flightSeconds = 0.7f;
constexpr float launchGap = 0.1f;
constexpr int flightZOrder = 1000;
}  // namespace

void flyItemPictures(engine::Node* layer, const std::string& image, int count, const engine::Vec2& from,
                     const engine::Vec2& to) {
    if (!layer || count < 1) return;
    const engine::Vec2 start = layer->convertToNodeSpace(from);
    // From (0, 0) to (0, 400) the bend below lies at (100, 200); between points of equal height it
    // is the midpoint, so the path is straight.
    const engine::Vec2 end = layer->convertToNodeSpace(to);
    // The arc bends to one side, so a row of items reads as a stream.
    const engine::Vec2 bend{(start.x + end.x) / 2 + (end.y - start.y) * 0.25f, (start.y + end.y) / 2};
    // Ten sprites at most: the last starts after 0.9 s, flies 0.7 s and fades for 0.1 s, so all
    // are gone after about 1.7 s.
    const int flying = std::min(count, maxFlying);
    for (int i = 0; i < flying; ++i) {
        auto* item = engine::Sprite::create(image);
        item->setPosition(start);
        // Hidden until its own delay has passed, or the waiting copies would sit in a pile at the
        // start.
        item->setVisible(false);
        layer->addChild(item, flightZOrder);
        item->runAction(engine::Sequence::create(
            engine::DelayTime::create(i * launchGap), engine::Show::create(),
            engine::Spawn::create(
                engine::EaseSineInOut::create(engine::BezierTo::create(flightSeconds, {bend, bend, end})),
                engine::ScaleTo::create(flightSeconds, 0.6f)),
            engine::FadeOut::create(0.1f), engine::RemoveSelf::create()));
    }
}

engine::Vec2 worldPointOf(const engine::Node* node, const engine::Vec2& offset) {
    return node ? node->convertToWorldSpace(offset) : offset;
}
