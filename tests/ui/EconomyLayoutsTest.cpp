// Every node the economy dialogs ask for is in their layouts, and every
// picture those layouts and the dialogs name is drawn, in both languages.
#include <gtest/gtest.h>

#include <functional>

#include "EconomyFixture.h"
#include "engine/AssetReport.h"
#include "profile/UserZindo.h"
#include "shell/FreeDiamondDialog.h"
#include "ui/BagDialog.h"
#include "ui/DiamondHintDialog.h"
#include "ui/ShopDialog.h"
#include "ui/ThanksWatchDialog.h"

namespace economytest {
namespace {

using EconomyLayoutsTest = EconomyTest;

TEST_F(EconomyLayoutsTest, DialogsFindEveryNodeAndPicture) {
    // Put in the bag beforehand, so that it has entries to draw and Potion1 is owned when its
    // detail is opened.
    UserZindo::inst()->addItem(PropType::Potion1, 1, true);
    UserZindo::inst()->addItem(PropType::BombOne, 1, true);
    const struct {
        const char* name;
        std::function<engine::Node*()> open;
    } dialogs[] = {
        {"shop", [] { return ShopDialog::create(false, {}); }},
        {"bag with a detail",
         [] {
             BagDialog* bag = BagDialog::create();
             // A failed create is passed on as null, so the assertion in the loop reports it by
             // name instead of the detail call crashing.
             if (bag) bag->showDetail(PropType::Potion1);
             return bag;
         }},
        {"not enough diamonds", [] { return DiamondHintDialog::create({}); }},
        {"free diamonds", [] { return FreeDiamondDialog::create({}); }},
        {"thanks", [] { return ThanksWatchDialog::create({}); }},
    };
    // Index 0 is English and 1 Chinese; it also picks the suffix in the trace below.
    for (int language : {0, 1}) {
        UserZindo::inst()->setLanguage(language);
        for (const auto& dialog : dialogs) {
            SCOPED_TRACE(std::string(dialog.name) + (language ? " (Chinese)" : " (English)"));
            // Cleared before the dialog is created, because building it can already report missing
            // assets, and a miss left from the previous dialog would be blamed on this one.
            engine::AssetReport::clear();
            engine::RefPtr<engine::Node> shown(dialog.open());
            ASSERT_NE(shown, nullptr);
            // Shown before the list is read, so that anything looked up on entering the scene is
            // counted too.
            show(shown);
            EXPECT_TRUE(engine::AssetReport::missingList().empty())
                << ::testing::PrintToString(engine::AssetReport::missingList());
            shown->removeFromParent();
        }
    }
}

}  // namespace
}  // namespace economytest
