/*
 * Gives a new scene the Director's visible size, read after the Director has adopted the frame
 * size.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    Director* director = Director::getInstance();
    director->adoptFrameSize();
    setContentSize(director->getVisibleSize());
    return true;
}

}  // namespace engine
