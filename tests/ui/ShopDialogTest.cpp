// The item shop: rows in their fixed order, quantities of 1 to 99 priced in
// diamonds, and purchases that either pay and deliver or change nothing.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "core/GlobalPropTables.h"
#include "core/Market.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/ListView.h"
#include "engine/Sprite.h"
#include "profile/UserZindo.h"
#include "services/MobClickCpp.h"
#include "ui/DiamondHintDialog.h"
#include "ui/LanguageSetting.h"
#include "ui/LoadingDialog.h"
#include "ui/ShopDialog.h"

namespace economytest {
namespace {

// Opens the shop with a chosen number of diamonds and works its rows by tapping their buttons or
// changing the quantity directly. Each purchase is then followed into the player's profile, the
// row's texts, the reported events and the pictures flying over the scene. A quantity's colour
// depends on the balance as well as on its own row, so buying in one row can redden another.
// Profile changes that a test needs at the start are made before the shop is created. The two
// colours here are the ones the quantity text is compared with.
const engine::Color4B white{255, 255, 255, 255};
const engine::Color4B red{255, 96, 96, 255};

class ShopTest : public EconomyTest {
protected:
    // Sets the balance before creating the shop, so the rows start with the right colours. The
    // callback counts into `closed`, which lets a test tell one report from two.
    ShopDialog* open(int diamonds) {
        setDiamonds(diamonds);
        shop = ShopDialog::create(false, [this] { ++closed; });
        show(shop);
        return shop;
    }
    engine::Node* row(PropType item) const { return shop->getRow(item); }
    engine::Color4B countColour(PropType item) const {
        return Utils::find<engine::Label>(row(item), "itemCountText")->getTextColor();
    }
    // Pictures of `image` flying over the scene.
    int flying(const std::string& image) const {
        // Only direct children of the scene are counted, so the icons inside the shop's own rows,
        // which use the same pictures, do not add to the number.
        int n = 0;
        for (engine::Node* child : scene->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getResourceName() == image) ++n;
        return n;
    }

    // Holds the shop after it has left the scene, so a test can still ask for its parent.
    engine::RefPtr<ShopDialog> shop;
    int closed = 0;
};

TEST_F(ShopTest, RowsFollowTheShopOrderAndDescribeTheirItems) {
    // One item gets a count of its own, so a row showing another item's count would be noticed.
    UserZindo::inst()->addItem(PropType::Potion2, 3, true);
    open(0);
    const std::vector<PropType> order = {PropType::BombCol, PropType::BombColor, PropType::BombOne,
                                         PropType::ColorBrush, PropType::Refresh, PropType::Potion1,
                                         PropType::Potion2, PropType::Potion3};
    auto* list = Utils::find<engine::ListView>(shop, "shopItemList");
    ASSERT_EQ(list->getItems().size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const PropType item = order[i];
        SCOPED_TRACE(static_cast<int>(item));
        // Fetched by position and compared with the row looked up by item, which is what proves
        // the order.
        engine::Node* r = list->getItem(i);
        EXPECT_EQ(r, row(item));
        EXPECT_EQ(text(r, "ItemTitle"), LanguageSetting::Translate(Global::PropNameMap.at(item)));
        EXPECT_EQ(text(r, "ItemDesc"), LanguageSetting::Translate(Global::PropDescMap.at(item)));
        EXPECT_EQ(text(r, "ItemPrice1"), std::to_string(Market::queryPropPrice(item)));
        EXPECT_EQ(text(r, "ItemCount"),
                  LanguageSetting::Translate("Left:") + (item == PropType::Potion2 ? "3" : "0"));
        EXPECT_TRUE(Utils::find(r, "ItemCounter")->isVisible());
        EXPECT_EQ(Utils::find<engine::ImageView>(r, "ItemPayType1")->getImageName(), "commons/diamond.webp");
        auto* icon = dynamic_cast<engine::Sprite*>(Utils::find(r, "ItemIconBG")->getChildren().at(0));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getResourceName(), Global::PropImageMap.at(item));
        EXPECT_EQ(shop->getQuantity(item), 1);
    }
    EXPECT_EQ(Utils::find<engine::Button>(shop, "buttonProp")->getTitleText(), LanguageSetting::Translate("Booster"));
}

// The windmill (30 diamonds) with 100 diamonds: the count turns red once the
// quantity costs more than the player has, and stays within 1 and 99.
TEST_F(ShopTest, QuantityStaysWithinItsLimitsAndTurnsRedWhenTooDear) {
    open(100);
    const PropType item = PropType::BombCol;
    // The expected colours below hold only at this price, so a new price stops the test here and
    // not in a puzzling case further on.
    ASSERT_EQ(Market::queryPropPrice(item), 30);
    struct Case {
        const char* button;
        int taps;
        int quantity;
        engine::Color4B colour;
    };
    // Each case starts from the quantity the last one left. One tap down stays at 1; two up make
    // 3, costing 90; one more makes 4, costing 120 and so red. 200 taps up stop at 99, and 97 down
    // from there leave 2, costing 60 and white again.
    const Case cases[] = {
        {"buttonItemCountDec", 1, 1, white},  {"buttonItemCountInc", 2, 3, white},
        {"buttonItemCountInc", 1, 4, red},    {"buttonItemCountInc", 200, 99, red},
        {"buttonItemCountDec", 97, 2, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " x" + std::to_string(c.taps));
        for (int i = 0; i < c.taps; ++i) tap(row(item), c.button);
        EXPECT_EQ(shop->getQuantity(item), c.quantity);
        EXPECT_EQ(text(row(item), "itemCountText"), std::to_string(c.quantity));
        EXPECT_EQ(text(row(item), "ItemPrice1"), std::to_string(c.quantity * 30));
        EXPECT_EQ(countColour(item), c.colour);
    }
    EXPECT_EQ(shop->getQuantity(PropType::BombColor), 1) << "each row keeps its own quantity";
}

// Three windmills at 30 take 90 of the 100 diamonds. Payment, delivery, texts and report are all
// checked straight after the tap, with no frame run in between; only the flight needs time.
TEST_F(ShopTest, BuyingPaysDeliversAndFliesTheItemsToTheBag) {
    // The map's bag button, where the items fly.
    engine::Node* bottom = engine::Node::create();
    // The two names stand in for the map's own panel and button, and have to be in the scene
    // before the purchase starts the flight.
    bottom->setName("bottomPanel");
    engine::Node* bag = engine::Node::create();
    bag->setName("backpack");
    bag->setPosition(850, 90);
    bottom->addChild(bag);
    scene->addChild(bottom);
    open(100);
    const PropType item = PropType::BombCol;
    // A change, not a total: the row starts at 1, so this makes 3.
    shop->changeQuantity(item, 2);
    tap(row(item), "ItemBuyButton1");
    EXPECT_EQ(UserZindo::inst()->getDiamond(), 10);
    EXPECT_EQ(UserZindo::inst()->countItem(item), 3);
    EXPECT_EQ(text(row(item), "ItemCount"), LanguageSetting::Translate("Left:") + "3");
    // That row still asks for one item, which now costs more than the 10 diamonds left.
    EXPECT_EQ(countColour(PropType::BombColor), red) << "other rows see the new balance";
    ASSERT_FALSE(MobClickCpp::reports().empty());
    EXPECT_EQ(MobClickCpp::reports().back().name, "buy");
    // rfind with position 0 matches only at the very start, so this checks the beginning of the
    // arguments and lets more follow.
    EXPECT_EQ(MobClickCpp::reports().back().args.rfind("WindWand 3 30", 0), 0u) << "name key, quantity, unit price";
    EXPECT_EQ(flying(Global::PropImageMap.at(item)), 3) << "one picture per item bought";
    runSeconds(3);
    EXPECT_EQ(flying(Global::PropImageMap.at(item)), 0) << "they vanish on landing";
    EXPECT_EQ(findOpen<LoadingDialog>(), nullptr);
    EXPECT_EQ(shop->getParent(), scene) << "the shop stays open";
    EXPECT_EQ(shop->getQuantity(item), 3);
}

// Two windmills cost 60 against a balance of 50. The refusal must leave diamonds and items alone,
// put the row back to one item at 30, and keep the shop open once the notice is closed.
TEST_F(ShopTest, TooFewDiamondsChargeNothingResetTheQuantityAndSaySo) {
    open(50);
    const PropType item = PropType::BombCol;
    shop->changeQuantity(item, 1);
    tap(row(item), "ItemBuyButton1");
    EXPECT_EQ(UserZindo::inst()->getDiamond(), 50);
    EXPECT_EQ(UserZindo::inst()->countItem(item), 0);
    EXPECT_EQ(shop->getQuantity(item), 1);
    EXPECT_EQ(text(row(item), "itemCountText"), "1");
    EXPECT_EQ(text(row(item), "ItemPrice1"), "30");
    // Other events may have been reported before, so the list need not be empty. The empty check
    // comes first because back() needs at least one entry.
    EXPECT_TRUE(MobClickCpp::reports().empty() || MobClickCpp::reports().back().name != "buy");
    runSeconds(1);
    auto* notice = findOpen<DiamondHintDialog>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getParent(), shop.get()) << "on top of the shop";
    EXPECT_EQ(text(notice, "diamondText"), LanguageSetting::Translate("Left:") + "50");

    tap(notice, "buttonClose");
    runSeconds(1);
    EXPECT_EQ(findOpen<DiamondHintDialog>(), nullptr);
    EXPECT_EQ(shop->getParent(), scene);
    EXPECT_EQ(closed, 0);
}

// The second tap arrives while the shop is still leaving and must not add another report. The
// callback waits for the exit to end, so the count is 0 right after the taps and 1 a second later.
TEST_F(ShopTest, CloseReportsOnceAfterTheExit) {
    open(0);
    tap(shop, "buttonClose");
    tap(shop, "buttonClose");
    EXPECT_EQ(closed, 0);
    runSeconds(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(shop->getParent(), nullptr);
}

}  // namespace
}  // namespace economytest
