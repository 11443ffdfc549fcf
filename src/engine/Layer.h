#pragma once
// Full-screen containers: a Layer is sized to the visible area with its
// origin at the bottom left; a LayerColor also fills itself with a colour.
#include "engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    using Layer::init;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);
};

}  // namespace engine
