/*
 * Makes containers sized to the Director's visible area, or to a given size, and gives a
 * LayerColor its fill. The visible size is read when init runs.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) { return createAutoreleased<LayerColor>(color); }

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init(const Color4B& color) {
    Size visible = Director::getInstance()->getVisibleSize();
    return init(color, visible.width, visible.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    setContentSize({width, height});
    // The colour is split: red, green and blue go to the node's colour, alpha to its opacity.
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

}  // namespace engine
