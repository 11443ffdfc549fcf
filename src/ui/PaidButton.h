#pragma once
// The paid buttons of the dialogs with a stamina panel (restart, retry): with
// enough stamina the cost flies off the panel to the button before the dialog
// closes; with too little the dialog simply closes and the callback's payment
// opens the stamina dialog.
#include <functional>

#include "engine/Types.h"

namespace engine {
class Button;
}
class TransitionLayerWithStaminaPanel;

void pressPaidButton(TransitionLayerWithStaminaPanel* dialog, engine::Button* button, int cost,
                     const engine::Vec2& textOffset, bool& busy, std::function<void()> callback);
