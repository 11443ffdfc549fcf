/*
 * Gives the purchase screens the same quantity buttons, coloured count and payment. Nothing is
 * stored here: callers keep the quantity and unit price, update them in onChange, and call
 * showQuantity again with the new total.
 */
#include "ui/ItemPurchase.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/GlobalPropTables.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "fx/SFX.h"
#include "profile/UserZindo.h"
#include "services/MobClickCpp.h"
#include "ui/LanguageSetting.h"
#include "ui/LoadingDialog.h"

namespace ItemPurchase {

namespace {

const engine::Color4B affordable{255, 255, 255, 255};
// A light red: it must read on the dark count plate as well as the white does.
const engine::Color4B tooExpensive{255, 96, 96, 255};

}  // namespace

int clampQuantity(int quantity) { return std::clamp(quantity, minQuantity, maxQuantity); }

void bindQuantityButtons(engine::Node* root, std::function<void(int delta)> onChange) {
    for (const auto& [name, delta] : {std::pair{"buttonItemCountDec", -1}, std::pair{"buttonItemCountInc", 1}}) {
        if (auto* button = Utils::require<engine::Button>(root, name)) {
            // Each listener holds its own copy of onChange, as both buttons need it after this
            // call has returned.
            button->addClickEventListener([onChange, delta](engine::Ref*) {
                SFX::sound(SFX::SFX_dialog_button_press);
                onChange(delta);
            });
        }
    }
}

void showQuantity(engine::Node* root, int quantity, int total) {
    if (auto* count = Utils::find<engine::Label>(root, "itemCountText")) {
        count->setString(std::to_string(quantity));
        // Having exactly the total is enough: with a total of 60, 60 diamonds show white and 59
        // show red.
        count->setTextColor(UserZindo::inst()->getDiamond() < total ? tooExpensive : affordable);
    }
}

bool buy(PropType item, int quantity, int price) {
    // Opened before the payment and closed whether or not it succeeds. If it cannot be created,
    // the purchase goes ahead without it.
    LoadingDialog* loading = LoadingDialog::startLoading(LanguageSetting::Translate("Dealing"), 1);
    // The profile takes the whole amount while the report below takes the unit price: 3 items at
    // 20 charge 60 and report 3 at 20.
    const bool paid = UserZindo::inst()->buyItemWithDiamond(price * quantity, item, quantity);
    if (loading) loading->close();
    if (paid) MobClickCpp::buy(Global::PropNameMap.at(item), quantity, price);
    return paid;
}

}  // namespace ItemPurchase
