#pragma once
// What dialog tests do to a dialog: press a button where a finger would (its
// anchor, through the level driver's touch) and read a label by name.
#include <string>

#include <gtest/gtest.h>

#include "app/driver/LevelDriver.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"

inline void pressNode(engine::Node* button) {
    ASSERT_NE(button, nullptr);
    LevelDriver::touchAt(LevelDriver::worldPosition(button));
}

inline std::string labelText(engine::Node* root, const std::string& name) {
    auto* label = Utils::find<engine::Label>(root, name);
    return label ? label->getString() : "(missing " + name + ")";
}
