// The bag: what the player owns, four to a row in PropType order, a detail
// panel for the tapped item, and potions that give stamina unless it is full.
#include <gtest/gtest.h>

#include <map>

#include "EconomyFixture.h"
#include "core/GlobalConstants.h"
#include "core/GlobalPropTables.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/ListView.h"
#include "engine/Sprite.h"
#include "profile/UserZindo.h"
#include "ui/BagDialog.h"
#include "ui/LanguageSetting.h"

namespace economytest {
namespace {

// Opens a bag over a chosen set of items and reads it back by row and column. The helpers find
// nodes afresh on each call, so they stay valid when using a potion changes the list.
class BagTest : public EconomyTest {
protected:
    // Items go into the profile before the bag is created, because it shows what is owned at that
    // time. They add to what the profile already holds, so a test that needs exact contents must
    // empty it first.
    BagDialog* open(const std::map<PropType, int>& items) {
        for (const auto& [item, count] : items) UserZindo::inst()->addItem(item, count, true);
        bag = BagDialog::create();
        show(bag);
        return bag;
    }
    engine::ListView* list() const { return Utils::find<engine::ListView>(bag, "itemList"); }
    // Rows count from 0 and columns from 1, as the layout names its cells: the fifth item is
    // cell(1, 1).
    engine::Node* cell(std::size_t row, int column) const {
        return Utils::find(list()->getItem(row), "col" + std::to_string(column));
    }
    std::string cellCount(std::size_t row, int column) const {
        return text(list()->getItem(row), "col" + std::to_string(column) + "_num");
    }
    // The item's picture is the first child of the cell's background. A missing background, child
    // or sprite gives an empty name, so a comparison fails instead of crashing.
    std::string cellPicture(std::size_t row, int column) const {
        engine::Node* bg = Utils::find(cell(row, column), "bg");
        auto* picture = bg && !bg->getChildren().empty() ? dynamic_cast<engine::Sprite*>(bg->getChildren()[0]) : nullptr;
        return picture ? picture->getResourceName() : "";
    }
    // Needs an open detail panel, so a cell must have been tapped before.
    engine::Button* useButton() const { return Utils::find<engine::Button>(bag->getDetail(), "detailUse"); }
    static void setStamina(int stamina) {
        // The profile takes a change, not a value, so the difference is passed: from 10 to 4 it is
        // -6.
        UserZindo::inst()->modStamina(stamina - UserZindo::inst()->getStamina(), true);
    }

    // Keeps the bag alive for checks after it leaves the scene; the next open replaces it.
    engine::RefPtr<BagDialog> bag;
};

TEST_F(BagTest, RowsHoldFourItemsInPropTypeOrderAndOnlyAnEmptyBagSaysSo) {
    struct Case {
        std::map<PropType, int> owned;
        std::vector<std::vector<PropType>> rows;
    };
    // Five items overflow one row: four fill the first in PropType order and Potion2 stands alone
    // in the second, whose other three cells must be hidden.
    const Case cases[] = {
        {{}, {}},
        {{{PropType::Potion3, 2}}, {{PropType::Potion3}}},
        {{{PropType::Potion1, 1}, {PropType::BombColor, 4}, {PropType::Refresh, 2}, {PropType::BombOne, 1},
          {PropType::Potion2, 7}},
         {{PropType::Refresh, PropType::BombOne, PropType::BombColor, PropType::Potion1}, {PropType::Potion2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned.size());
        // Each case starts from a reloaded profile, and whatever it holds is removed, so that only
        // the items listed in the case are owned.
        UserZindo::resetInstance();
        UserZindo::inst()->loadLocalUser();
        for (PropType item : {PropType::Refresh, PropType::BombOne, PropType::BombCol, PropType::ColorBrush,
                              PropType::BombColor, PropType::Potion1, PropType::Potion2, PropType::Potion3})
            UserZindo::inst()->removeItem(item, UserZindo::inst()->countItem(item), true);
        open(c.owned);
        EXPECT_EQ(Utils::find(bag, "noItemLabel")->isVisible(), c.owned.empty());
        EXPECT_EQ(text(bag, "noItemLabel"), LanguageSetting::Translate("NoItems"));
        ASSERT_EQ(list()->getItems().size(), c.rows.size());
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            for (int column = 1; column <= BagDialog::itemsPerRow; ++column) {
                // Columns start at 1 while the expected row is a vector starting at 0.
                const std::size_t index = static_cast<std::size_t>(column - 1);
                const bool filled = index < c.rows[r].size();
                EXPECT_EQ(cell(r, column)->isVisible(), filled) << r << "," << column;
                if (!filled) continue;
                const PropType item = c.rows[r][index];
                EXPECT_EQ(cellPicture(r, column), Global::PropImageMap.at(item));
                EXPECT_EQ(cellCount(r, column), std::to_string(c.owned.at(item)));
            }
        }
        bag->removeFromParent();
    }
}

TEST_F(BagTest, TappingAnItemShowsItsDetailInPlaceOfThePreviousOne) {
    open({{PropType::Refresh, 2}, {PropType::Potion2, 3}});
    EXPECT_EQ(bag->getDetail(), nullptr);
    tap(cell(0, 1), "bg");
    ASSERT_NE(bag->getDetail(), nullptr);
    EXPECT_EQ(text(bag->getDetail(), "detailTitle"), LanguageSetting::Translate("Refresh"));
    EXPECT_EQ(text(bag->getDetail(), "detailDesc"), LanguageSetting::Translate("ReplaceAll"));
    EXPECT_EQ(text(bag->getDetail(), "detailNum"), "2");
    EXPECT_FALSE(useButton()->isVisible()) << "only potions can be used here";

    tap(cell(0, 2), "bg");
    int details = 0;
    // Counts panels by name, since getDetail returns just one and could not reveal an old panel
    // left underneath.
    for (engine::Node* child : bag->getDialogRoot()->getChildren()) details += child->getName() == "ItemHint";
    EXPECT_EQ(details, 1);
    EXPECT_EQ(text(bag->getDetail(), "detailTitle"), LanguageSetting::Translate("BigPot"));
    EXPECT_FLOAT_EQ(bag->getDetail()->getPositionX(), 480);
    EXPECT_FLOAT_EQ(bag->getDetail()->getPositionY(), 200);
    EXPECT_TRUE(useButton()->isVisible());
    EXPECT_EQ(useButton()->getTitleText(), LanguageSetting::Translate("Use"));
}

TEST_F(BagTest, APotionAtFullStaminaCannotBeUsed) {
    setStamina(Global::MaxStamina);
    open({{PropType::Potion1, 2}});
    tap(cell(0, 1), "bg");
    EXPECT_FALSE(useButton()->isEnabled());
    EXPECT_FALSE(useButton()->isBright());
    // Calls the action directly, past the disabled button, and then taps the button: neither way
    // may spend a potion when stamina is full.
    bag->useDetailItem();
    tap(bag->getDetail(), "detailUse");
    EXPECT_EQ(UserZindo::inst()->countItem(PropType::Potion1), 2);
    EXPECT_EQ(UserZindo::inst()->getStamina(), Global::MaxStamina);
}

TEST_F(BagTest, DrinkingPotionsGivesStaminaKeepsItAcrossARestartAndStopsAtFull) {
    setStamina(Global::MaxStamina - 6);
    open({{PropType::Potion2, 1}, {PropType::Potion1, 2}});
    // Potion1 sorts before Potion2, so the bigger potion is in column 2. It gives 5: six short of
    // full becomes one short.
    tap(cell(0, 2), "bg");
    tap(bag->getDetail(), "detailUse");
    EXPECT_EQ(UserZindo::inst()->getStamina(), Global::MaxStamina - 1);
    EXPECT_EQ(UserZindo::inst()->countItem(PropType::Potion2), 0);
    EXPECT_EQ(text(bag->getDetail(), "detailNum"), "0");
    // Stamina is still one short here, so the count of zero alone disables the button. The panel
    // stays open although the item's cell is gone.
    EXPECT_FALSE(useButton()->isEnabled()) << "none left";
    ASSERT_EQ(list()->getItems().size(), 1u);
    EXPECT_FALSE(cell(0, 2)->isVisible()) << "the last one left the bag";

    tap(cell(0, 1), "bg");
    EXPECT_TRUE(useButton()->isEnabled());
    // Fills the last missing point. One potion remains, so this time it is the full stamina that
    // disables the button.
    tap(bag->getDetail(), "detailUse");
    EXPECT_EQ(UserZindo::inst()->getStamina(), Global::MaxStamina);
    EXPECT_EQ(cellCount(0, 1), "1");
    EXPECT_EQ(text(bag->getDetail(), "detailNum"), "1");
    EXPECT_FALSE(useButton()->isEnabled()) << "stamina became full";
    EXPECT_FALSE(useButton()->isBright());

    // Reloads the profile as a restart would, so the stamina and both counts must have been saved
    // when the potions were used.
    UserZindo::resetInstance();
    UserZindo::inst()->loadLocalUser();
    EXPECT_EQ(UserZindo::inst()->getStamina(), Global::MaxStamina);
    EXPECT_EQ(UserZindo::inst()->countItem(PropType::Potion1), 1);
    EXPECT_EQ(UserZindo::inst()->countItem(PropType::Potion2), 0);
}

}  // namespace
}  // namespace economytest
