#pragma once
// The bag: every item the player owns, four to a row, with a detail panel for
// the item last tapped; potions can be drunk from there.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "ui/TransitionLayer.h"

namespace engine {
class EventListenerCustom;
class ListView;
}

class BagDialog : public TransitionLayer {
public:
    static inline const std::string layoutName = "BagLayer.csb";
    static inline const std::string rowLayoutName = "BagItem.csb";
    static inline const std::string detailLayoutName = "ItemHint.csb";
    static constexpr int itemsPerRow = 4;

    // nullptr when a layout cannot be loaded (the loader reports why).
    static BagDialog* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The items on show, in PropType order.
    const std::vector<PropType>& getShownItems() const { return shownItems; }
    // Replaces the detail panel by the item's.
    void showDetail(PropType item);
    engine::Node* getDetail() const { return detail; }
    // The detail's use button: one potion, unless stamina is full.
    void useDetailItem();

private:
    static std::vector<PropType> ownedItems();
    void fillList();
    void refreshCounts();
    void refreshDetail();

    engine::ListView* itemList = nullptr;
    std::vector<PropType> shownItems;
    engine::Node* detail = nullptr;
    PropType detailItem = PropType::Refresh;
    engine::EventListenerCustom* changedListener = nullptr;
};
