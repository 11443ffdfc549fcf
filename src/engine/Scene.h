#pragma once
// The root of what is shown; the Director runs one scene at a time.
#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    // Sized to the visible area.
    static Scene* create();
    bool init() override;
};

}  // namespace engine
