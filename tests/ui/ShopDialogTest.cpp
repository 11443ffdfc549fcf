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

const engine::Color4B white{255, 255, 255, 255};
const engine::Color4B red{255, 0, 0, 255};

class ShopTest : public EconomyTest {
protected:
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
        int n = 0;
        for (engine::Node* child : scene->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getResourceName() == image) ++n;
        return n;
    }

    engine::RefPtr<ShopDialog> shop;
    int closed = 0;
};

TEST_F(ShopTest, RowsFollowTheShopOrderAndDescribeTheirItems) {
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

}  // namespace
}  // namespace economytest
