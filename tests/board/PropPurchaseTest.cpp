// A prop button pressed with none left opens the in-level purchase, which
// holds the level until it closes and sells for diamonds only.
#include <gtest/gtest.h>

#include "DialogTouch.h"
#include "PropHarness.h"
#include "core/GlobalPropTables.h"
#include "core/Market.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "profile/UserZindo.h"
#include "ui/DiamondHintDialog.h"
#include "ui/IngamePurchaseDialog.h"
#include "ui/LanguageSetting.h"

namespace {

// Drives a level through a prop button with nothing behind it and follows the purchase dialog to
// its outcomes: closed, paid for, or turned down for want of diamonds. openPurchase sets the
// diamonds, presses the button and hands back the dialog; the tests then click its buttons by node
// name and compare labels, diamonds, owned props and the level's pause state. Dialogs open and
// close over several frames, so runFrames comes between a press and a look at what it led to.
const std::vector<std::string> grid = {
    "YGBPP",
    "GBPRY",
    "RYGBP",
};

class PropPurchaseTest : public boardtest::PropHarness {
protected:
    // Looks at the direct children of the scene's root only, and the first of the wanted type
    // wins. Null means no such dialog is open, which is how the tests tell that one has closed.
    template <class Dialog>
    Dialog* openDialog() const {
        for (engine::Node* child : layer->scene.rootNode->getChildren())
            if (auto* dialog = dynamic_cast<Dialog*>(child)) return dialog;
        return nullptr;
    }
    void click(engine::Node* root, const std::string& name) {
        engine::Node* button = Utils::find(root, name);
        // A failed ASSERT returns from click alone, so the calling test runs on and its later
        // checks may fail as well.
        ASSERT_NE(button, nullptr) << name;
        pressNode(button);
    }
    // Diamonds set to exactly `diamonds`, then the windmill's button pressed with none left.
    IngamePurchaseDialog* openPurchase(int diamonds) {
        if (!start(grid)) return nullptr;
        // The call takes a difference, not a total: with 40 held and 100 wanted it adds 60, with
        // 29 wanted it adds -11.
        UserZindo::inst()->cheatAddDiamond(diamonds - UserZindo::inst()->getDiamond());
        press(PropType::BombCol);
        runFrames(60);
        return openDialog<IngamePurchaseDialog>();
    }
    static constexpr int price = 30;  // the windmill
};

TEST_F(PropPurchaseTest, NoneLeftOpensThePurchaseAndPauses) {
    IngamePurchaseDialog* dialog = openPurchase(0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Market::queryPropPrice(PropType::BombCol), price);
    EXPECT_EQ(layer->turn.gameState, GameState::Paused);
    EXPECT_EQ(layer->props.propSelected, 0) << "no prop stays chosen";
    EXPECT_FALSE(layer->props.propArmed);
    EXPECT_EQ(Utils::find<engine::Label>(dialog, "costText")->getString(), "30");
    EXPECT_EQ(Utils::find<engine::Label>(dialog, "itemDescriptionText")->getString(),
              LanguageSetting::Translate("WindWand") + ": " +
                  LanguageSetting::Translate(Global::PropDescMap.at(PropType::BombCol)));
    EXPECT_NE(Utils::find(dialog, "itemNode")->getChildrenCount(), 0u) << "the prop's picture is shown";
    runFrames(120);
    EXPECT_EQ(layer->turn.gameState, GameState::Paused) << "the level waits for the dialog";

    click(dialog, "buttonClose");
    runFrames(60);
    EXPECT_EQ(openDialog<IngamePurchaseDialog>(), nullptr);
    EXPECT_EQ(layer->turn.gameState, GameState::Playing);
    EXPECT_EQ(layer->props.itemCounts.at(PropType::BombCol), 0);
}

TEST_F(PropPurchaseTest, BuyingPaysDiamondsAndFillsTheButton) {
    IngamePurchaseDialog* dialog = openPurchase(100);
    ASSERT_NE(dialog, nullptr);
    // The quantity starts at one, so two up and one down give 2. At 30 each that costs 60 and
    // leaves 40 of the 100 diamonds.
    click(dialog, "buttonItemCountInc");
    click(dialog, "buttonItemCountInc");
    click(dialog, "buttonItemCountDec");
    EXPECT_EQ(dialog->getQuantity(), 2);
    EXPECT_EQ(Utils::find<engine::Label>(dialog, "costText")->getString(), "60");
    click(dialog, "purchaseButton");
    runFrames(60);
    EXPECT_EQ(UserZindo::inst()->getDiamond(), 40);
    EXPECT_EQ(owned(PropType::BombCol), 2);
    EXPECT_EQ(layer->props.itemCounts.at(PropType::BombCol), 2);
    EXPECT_EQ(countLabel(PropType::BombCol), "2");
    EXPECT_EQ(layer->turn.gameState, GameState::Playing);
    EXPECT_EQ(openDialog<IngamePurchaseDialog>(), nullptr);

    press(PropType::BombCol);
    EXPECT_EQ(layer->props.propSelected, static_cast<int>(PropType::BombCol)) << "now the button picks the prop up";
}

TEST_F(PropPurchaseTest, TooFewDiamondsBuysNothingAndHoldsTheLevelUntilTheNoticeIsRead) {
    // One diamond short, 29 against 30, is the closest balance that must still be refused.
    IngamePurchaseDialog* dialog = openPurchase(price - 1);
    ASSERT_NE(dialog, nullptr);
    click(dialog, "purchaseButton");
    runFrames(60);
    EXPECT_EQ(UserZindo::inst()->getDiamond(), price - 1);
    EXPECT_EQ(owned(PropType::BombCol), 0);
    EXPECT_EQ(layer->props.itemCounts.at(PropType::BombCol), 0);
    // The purchase dialog goes away even though nothing was bought, and the pause then lasts as
    // long as the notice.
    EXPECT_EQ(openDialog<IngamePurchaseDialog>(), nullptr);
    DiamondHintDialog* notice = openDialog<DiamondHintDialog>();
    ASSERT_NE(notice, nullptr) << "the not-enough-diamonds notice";
    EXPECT_EQ(layer->turn.gameState, GameState::Paused);
    click(notice, "buttonClose");
    runFrames(60);
    EXPECT_EQ(layer->turn.gameState, GameState::Playing);
}

TEST_F(PropPurchaseTest, QuantityStaysWithinOneAndNinetyNine) {
    IngamePurchaseDialog* dialog = openPurchase(0);
    ASSERT_NE(dialog, nullptr);
    struct Case {
        int delta;
        int quantity;
    };
    // The cases share one dialog, so their order matters: 1 - 1 is held at 1, 1 + 200 at 99, 99 -
    // 98 gives 1, and 1 + 5 gives 6. With no diamonds the cost still climbs to 99 * 30 = 2970, so
    // the balance does not limit the quantity.
    for (const Case c : {Case{-1, 1}, Case{+200, 99}, Case{-98, 1}, Case{+5, 6}}) {
        dialog->changeQuantity(c.delta);
        EXPECT_EQ(dialog->getQuantity(), c.quantity) << c.delta;
        EXPECT_EQ(Utils::find<engine::Label>(dialog, "itemCountText")->getString(), std::to_string(c.quantity));
        EXPECT_EQ(Utils::find<engine::Label>(dialog, "costText")->getString(), std::to_string(c.quantity * price));
    }
}

}  // namespace
