#pragma once
// The item shop: one row per prop and potion, each with its price, the
// number owned, a quantity of 1 to 99 and a buy button that pays diamonds.
#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "ui/TransitionLayer.h"

namespace engine {
class EventListenerCustom;
class ListView;
}

class ShopDialog : public TransitionLayer {
public:
    static inline const std::string layoutName = "ShopLayer.csb";
    static inline const std::string rowLayoutName = "ShopItem.csb";
    // The rows, top to bottom.
    static const std::vector<PropType> shopItems;

    // The flag (whether a free-diamond video is ready) does not change the
    // shop. nullptr when a layout cannot be loaded (the loader reports why).
    static ShopDialog* create(bool freeDiamondVideoReady, std::function<void()> onClosed);
    bool init(bool freeDiamondVideoReady, std::function<void()> onClosed);
    void onEnter() override;
    void onExit() override;

    // The row of an item of the shop list, nullptr for any other.
    engine::Node* getRow(PropType item) const;
    int getQuantity(PropType item) const;
    // Moves the row's quantity by `delta`, kept within 1 to 99, and shows it.
    void changeQuantity(PropType item, int delta);
    // Pays quantity times the price. Bought: the items fly to the bag button
    // and the row shows the new count. Too few diamonds: nothing is charged,
    // the quantity goes back to 1 and the not-enough-diamonds notice opens.
    void purchase(PropType item);

private:
    struct Row {
        PropType item;
        int price;
        int quantity;
        engine::Node* node;
    };
    Row* findRow(PropType item);
    const Row* findRow(PropType item) const;
    bool addRow(engine::ListView* list, PropType item);
    void refreshRow(const Row& row) const;
    void refreshRows() const;
    void flyToBag(const Row& row) const;

    std::vector<Row> rows;
    engine::EventListenerCustom* changedListener = nullptr;
};
