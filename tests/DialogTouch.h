#pragma once
// What dialog tests do to a dialog: press a button where a finger would (its
// anchor, through the touch dispatcher) and read a label by name.
#include <string>

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"

inline void pressNode(engine::Node* button) {
    ASSERT_NE(button, nullptr);
    const engine::Vec2 at = button->convertToWorldSpaceAR({0, 0});
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouch(engine::EventTouch::EventCode::BEGAN, 0, at);
    dispatcher->dispatchTouch(engine::EventTouch::EventCode::ENDED, 0, at);
}

inline std::string labelText(engine::Node* root, const std::string& name) {
    auto* label = Utils::find<engine::Label>(root, name);
    return label ? label->getString() : "(missing " + name + ")";
}
