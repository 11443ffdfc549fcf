/*
 * Handles a paid press in one of two ways: close at once with the callback, or fly the stamina to
 * the button first and close when it lands. The profile's stamina is only compared with the cost
 * here, never reduced.
 */
#include "ui/PaidButton.h"

#include "engine/Button.h"
#include "engine/NodeFind.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "profile/UserZindo.h"
#include "ui/LanguageSetting.h"
#include "ui/TransitionLayerWithStaminaPanel.h"

void pressPaidButton(TransitionLayerWithStaminaPanel* dialog, engine::Button* button, int cost,
                     const engine::Vec2& textOffset, bool& busy, std::function<void()> callback) {
    if (busy || dialog->isClosing()) return;
    SFX::sound(SFX::SFX_dialog_button_press);
    engine::Node* from = dialog->getStaminaPanel() ? Utils::find(dialog->getStaminaPanel(), "staminaButton") : nullptr;
    // Stamina equal to the cost is enough. A missing start or effect node also takes this path, so
    // the callback runs without the animation.
    if (UserZindo::inst()->getStamina() < cost || !from || !dialog->getEffectNode()) {
        dialog->close(std::move(callback));
        return;
    }
    // Stays set to the end, since the landing closes the dialog.
    busy = true;
    dialog->triggerStaminaBoardSwing();
    // A node's position is relative to its parent, so the parent does the conversion.
    const engine::Vec2 start = from->getParent()->convertToWorldSpace(from->getPosition());
    const engine::Vec2 end = button->getParent()->convertToWorldSpace(button->getPosition());
    auto landed = [dialog, button, cost, textOffset, callback = std::move(callback)]() mutable {
        dialog->setPendingStamina(dialog->getPendingStamina() - cost);
        AnimationManager::makeFloatText(button, LanguageSetting::Translate("Energy-") + std::to_string(cost),
                                        textOffset);
        dialog->close(std::move(callback));
    };
    AnimationManager::flyStaminaTrail(start, end, dialog->getEffectNode(), cost, -1, nullptr, std::move(landed));
}
