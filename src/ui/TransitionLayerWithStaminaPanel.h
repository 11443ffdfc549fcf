#pragma once
// A dialog with the stamina panel at the top of the screen (on the prop bar in a level): the stamina count
// (plus what is about to be added), the bar, the time to the next point, and
// the hanging board that drops in, flies out and swings.
#include "engine/Types.h"
#include "ui/TransitionLayer.h"

class StarSprite;

// Shows min(stamina + pending, MaxStamina) in the panel's "staminaText" and
// "staminaBar", and the countdown to the next point while below the maximum.
void updateStaminaPanel(engine::Node* panel, int pending);

class TransitionLayerWithStaminaPanel : public TransitionLayer {
public:
    // The board's resting place inside the panel.
    static constexpr engine::Vec2 staminaBoardOrigPos{382, -13};
    // Loaded into dialogRoot when the dialog's own layout has no panel.
    static inline const std::string staminaPanelLayout = "StaminaPanel.csb";

    void update(float dt) override;

    // Finds (or adds) "staminaPanel" in dialogRoot, its board "staminaNode"
    // and the two hidden leaf emitters; false when the panel has no board.
    bool initStaminaPanel();
    // In a level the board rises onto the prop bar instead (props wait under a
    // dialog), so it hides neither the level number nor the score.
    void standStaminaPanelOnPropBar();
    void playStaminaPanelEnterAnimation(engine::Node* node);
    void playStaminaPanelExitAnimation(engine::Node* node);
    // Leaves, a swing and its sound; only while the board is at rest.
    void triggerStaminaBoardSwing();

    int getPendingStamina() const { return pendingStamina; }
    void setPendingStamina(int pending) { pendingStamina = pending; }
    engine::Node* getStaminaPanel() const { return staminaPanel; }
    engine::Node* getStaminaNode() const { return staminaNode; }
    // An empty node over the dialog for effects that fly across it.
    engine::Node* getEffectNode() const { return effectNode; }

protected:
    void playExtraEnterAnimations() override;
    void playExtraExitAnimations() override;

    engine::Node* staminaPanel = nullptr;
    engine::Node* staminaNode = nullptr;
    StarSprite* leafEmitters[2] = {nullptr, nullptr};
    engine::Node* effectNode = nullptr;
    int pendingStamina = 0;
    bool rises = false;  // comes in from below, onto the prop bar
};
