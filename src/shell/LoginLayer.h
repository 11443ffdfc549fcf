#pragma once
// The start screen: loads the player's profile and waits for the start button.
#include <string>

#include "engine/Layer.h"

class LoginLayer : public engine::Layer {
public:
    static inline const std::string layoutName = "LoginLayer.csb";

    static LoginLayer* create(bool afterLanguageChange);
    bool init(bool afterLanguageChange);

    // The start button: a player who has not won a level goes straight into
    // level 1, everyone else to the map.
    void onLoginGuest();
    void gotoMapLayer();

    bool isAfterLanguageChange() const { return afterLanguageChange; }
    engine::Node* getRootNode() const { return rootNode; }

private:
    engine::Node* rootNode = nullptr;
    bool afterLanguageChange = false;
    // The first tap leaves; a second one before the scene changes is ignored.
    bool leaving = false;
};
