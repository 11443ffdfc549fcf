#pragma once
// Buying a prop with diamonds from inside a level: the prop's picture and
// description, a quantity of 1 to 99, and the price of that many.
#include <functional>
#include <string>

#include "core/Enums.h"
#include "ui/ItemPurchase.h"
#include "ui/TransitionLayer.h"

class IngamePurchaseDialog : public TransitionLayer {
public:
    static inline const std::string layoutName = "IngamePurchaseLayer.csb";

    // nullptr when the layout cannot be loaded (the loader reports why).
    static IngamePurchaseDialog* create(engine::Node* itemIcon, PropType item, std::function<void()> onBought,
                                        std::function<void()> onClosed);
    bool init(engine::Node* itemIcon, PropType item, std::function<void()> onBought, std::function<void()> onClosed);

    int getQuantity() const { return quantity; }
    // Moves the quantity by `delta`, kept within 1 to 99, and shows it.
    void changeQuantity(int delta);
    // Pays quantity times the price; closes with onBought, or shows the
    // not-enough-diamonds notice.
    void purchase();

private:
    void refreshQuantity();

    PropType item = PropType::Refresh;
    int price = 0;
    int quantity = ItemPurchase::minQuantity;
    std::function<void()> onBought;
    std::function<void()> onClosed;
};
