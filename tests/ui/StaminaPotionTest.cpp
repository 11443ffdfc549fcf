// A potion drunk from the stamina dialog gives its stamina at once and is
// written, so the drink survives a restart; at full stamina a tap does nothing.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "core/GlobalConstants.h"
#include "profile/UserZindo.h"
#include "ui/StaminaDialog.h"

namespace economytest {
namespace {

using StaminaPotionTest = EconomyTest;

TEST_F(StaminaPotionTest, APotionDrunkIsKeptAcrossARestartAndFullStaminaRefusesTheNext) {
    UserZindo* user = UserZindo::inst();
    user->modStamina(-4, true);
    user->addItem(PropType::Potion2, 1, true);
    user->addItem(PropType::Potion1, 1, true);
    engine::RefPtr<engine::Node> dialog(StaminaDialog::create({}, {}));
    show(dialog);

    tap(dialog, "potionBG2");
    EXPECT_EQ(user->getStamina(), Global::MaxStamina);
    EXPECT_EQ(user->countItem(PropType::Potion2), 0);
    tap(dialog, "potionBG1");
    EXPECT_EQ(user->countItem(PropType::Potion1), 1) << "full stamina: nothing drunk";
    dialog->removeFromParent();

    UserZindo::resetInstance();
    UserZindo::inst()->loadLocalUser();
    EXPECT_EQ(UserZindo::inst()->getStamina(), Global::MaxStamina);
    EXPECT_EQ(UserZindo::inst()->countItem(PropType::Potion2), 0);
    EXPECT_EQ(UserZindo::inst()->countItem(PropType::Potion1), 1);
}

}  // namespace
}  // namespace economytest
