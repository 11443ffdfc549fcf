// The short notices of the economy: not enough diamonds, and thanks for a
// watched video (five more moves, or six free diamonds).
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "engine/ImageView.h"
#include "core/GlobalPropTables.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "profile/UserZindo.h"
#include "shell/MapLayer.h"
#include "ui/DiamondHintDialog.h"
#include "shell/FreeDiamondDialog.h"
#include "ui/LanguageSetting.h"
#include "ui/LoadingDialog.h"
#include "ui/ThanksWatchDialog.h"

namespace economytest {
namespace {

using NoticeTest = EconomyTest;

TEST_F(NoticeTest, NotEnoughDiamondsShowsWhatIsLeftAndReportsItsCloseAfterTheExit) {
    setDiamonds(7);
    int closed = 0;
    // The dialog removes itself from its parent when it closes; this reference keeps it alive for
    // the checks after that.
    engine::RefPtr<DiamondHintDialog> notice(DiamondHintDialog::create([&] { ++closed; }));
    show(notice);
    EXPECT_EQ(Utils::find<engine::ImageView>(notice, "zuanshibuzu")->getImageName(),
              LanguageSetting::Translate("NoDiamondTitle"));
    EXPECT_FLOAT_EQ(Utils::find(notice, "zuanshibuzu")->getScale(), 0.95f) << "English title";
    EXPECT_EQ(text(notice, "diamondText"), LanguageSetting::Translate("Left:") + "7");

    // The second tap arrives while the exit is under way. closed is a counter, not a flag, so that
    // a repeated callback would show as 2.
    tap(notice, "buttonClose");
    tap(notice, "buttonClose");
    EXPECT_EQ(closed, 0) << "not before the exit animation";
    runSeconds(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(notice->getParent(), nullptr);
}

TEST_F(NoticeTest, ThanksForWatchingConfirmsOnceAfterItsExit) {
    int confirmed = 0;
    // The held reference lets getParent be read after the notice has left the scene.
    engine::RefPtr<ThanksWatchDialog> thanks(ThanksWatchDialog::create([&] { ++confirmed; }));
    show(thanks);
    EXPECT_EQ(text(thanks, "titleText"), LanguageSetting::Translate("Thanks"));
    EXPECT_EQ(text(thanks, "contentText"), LanguageSetting::Translate("ThanksWatch5moves"));
    EXPECT_FLOAT_EQ(Utils::find(thanks, "contentText")->getScale(), 0.9f) << "a long English text is narrowed";
    EXPECT_FALSE(Utils::find(thanks, "buttonClose")->isVisible()) << "OK is the only way out";
    EXPECT_NE(thanks->getStaminaNode(), nullptr) << "the stamina panel hangs over it";

    // Tapping twice checks that a hurried player cannot confirm twice: the count must be 1 once
    // the exit has run.
    tap(thanks, "buttonConfirm");
    tap(thanks, "buttonConfirm");
    EXPECT_EQ(confirmed, 0);
    runSeconds(1);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(thanks->getParent(), nullptr);
}

TEST_F(NoticeTest, FreeDiamondsArriveOnceJustAfterTheNoticeHasGone) {
    setDiamonds(10);
    int closed = 0;
    engine::RefPtr<FreeDiamondDialog> thanks(FreeDiamondDialog::create([&] { ++closed; }));
    show(thanks);
    EXPECT_EQ(text(thanks, "contentText"), LanguageSetting::Translate("ThanksFreeDiamonds"));
    EXPECT_FALSE(Utils::find(thanks, "buttonClose")->isVisible());

    tap(thanks, "buttonConfirm");
    tap(thanks, "buttonConfirm");
    // The two short waits bracket the end of the exit: at 0.4 seconds the callback has not run,
    // and by 0.6 it has.
    runSeconds(0.4f);
    EXPECT_EQ(UserZindo::inst()->getDiamond(), 10) << "nothing is added while the notice leaves";
    EXPECT_EQ(closed, 0);
    runSeconds(0.2f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(thanks->getParent(), nullptr);
    // The diamonds are added after the close callback, not with it, so the balance is read only
    // after a further second.
    runSeconds(1);
    EXPECT_EQ(UserZindo::inst()->getDiamond(), 10 + FreeDiamondDialog::rewardDiamonds);
    EXPECT_EQ(findOpen<LoadingDialog>(), nullptr) << "the loading notice closed again";
    // The extra wait would expose a second reward from the double tap. The balance must stay at 10
    // + 6 = 16, not reach 22.
    runSeconds(2);
    EXPECT_EQ(UserZindo::inst()->getDiamond(), 16);
    EXPECT_EQ(closed, 1);
}

TEST_F(NoticeTest, OnTheMapTheFreeDiamondsFlyToTheirCounterBeforeTheyAreAdded) {
    auto map = MapLayer::createScene(1, 1, false, false);
    // The result holds either a scene or an error, so it is asserted before being dereferenced.
    ASSERT_TRUE(map) << map.error();
    engine::Director::getInstance()->runWithScene(*map);
    runFrames(1);
    MapLayer* layer = nullptr;
    for (engine::Node* child : (*map)->getChildren())
        if (!layer) layer = dynamic_cast<MapLayer*>(child);
    ASSERT_NE(layer, nullptr);
    // Counts the diamond sprites that are direct children of the map layer, recognised by their
    // image name. Diamonds drawn deeper in the tree, or by other node types, are not included.
    auto flying = [layer] {
        int n = 0;
        for (engine::Node* child : layer->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
                sprite && sprite->getResourceName() == Global::PropImageMap.at(PropType::Diamond))
                ++n;
        return n;
    };
    // The balance is compared with this starting value, so the test does not depend on how many
    // diamonds the profile begins with.
    const int before = UserZindo::inst()->getDiamond();
    auto* thanks = FreeDiamondDialog::create({});
    ASSERT_NE(thanks, nullptr);
    // The dialog hangs from the map layer itself, the same node whose children flying() counts.
    layer->addChild(thanks, 100);
    runSeconds(1);
    tap(thanks, "buttonConfirm");
    // One sprite flies for each diamond of the reward. The balance is read at the same moment to
    // show that it still has its old value while they are on their way.
    EXPECT_EQ(flying(), FreeDiamondDialog::rewardDiamonds);
    EXPECT_EQ(UserZindo::inst()->getDiamond(), before);
    runSeconds(3);
    EXPECT_EQ(flying(), 0) << "each landed and vanished";
    EXPECT_EQ(UserZindo::inst()->getDiamond(), before + FreeDiamondDialog::rewardDiamonds);
}

}  // namespace
}  // namespace economytest
