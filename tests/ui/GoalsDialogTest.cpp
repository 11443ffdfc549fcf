// The map's goals dialog: what it shows for a level, and which callback each
// button reaches, when, and what the paid start flies and floats first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "engine/AssetReport.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "profile/UserZindo.h"
#include "ui/GoalsDialog.h"

namespace economytest {
namespace {

using GoalsDialogTest = EconomyTest;

// A node that does not exist counts as not shown, so a false result does not prove that the node
// is there but hidden.
bool shown(engine::Node* root, const std::string& name) {
    engine::Node* node = Utils::find(root, name);
    return node && node->isVisible();
}

TEST_F(GoalsDialogTest, ShowsTheLevelsTypeNumberLimitAndColours) {
    struct Case {
        LevelType type;
        std::map<ConditionType, int> limit;
        std::vector<bool> colours;
        const char* label;
        const char* limitText;
    };
    // The last row passes a type value of 7 and expects the normal label. Its empty colour list
    // expects every spawn node to be hidden.
    const Case cases[] = {
        {LevelType::Normal, {{ConditionType::Steps, 20}}, {true, true, true, false, false}, "levelNormalLabel",
         "Moves: 20"},
        {LevelType::Theme, {{ConditionType::Time, 60}}, {false, true, false, true, true}, "levelThemeLabel",
         "Time: 60 seconds"},
        {LevelType::Puzzle, {{ConditionType::Steps, 7}}, {true, true, true, true, true}, "levelPuzzleLabel",
         "Moves: 7"},
        {static_cast<LevelType>(7), {{ConditionType::Steps, 9}}, {}, "levelNormalLabel", "Moves: 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + std::string(" ") + c.limitText);
        // The report gathers missing assets across dialogs, so it is emptied here to leave only
        // those of the case at hand.
        engine::AssetReport::clear();
        auto* dialog = GoalsDialog::create(engine::Node::create(), 5, 112, c.type, c.limit, c.colours, {}, {});
        show(dialog);
        // The message after << is evaluated only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(engine::AssetReport::missingList().empty()) << engine::AssetReport::missingList().front();
        for (const char* label : {"levelNormalLabel", "levelThemeLabel", "levelPuzzleLabel"})
            EXPECT_EQ(shown(dialog, label), std::string(label) == c.label) << label;
        EXPECT_EQ(text(dialog, "goalsText"), c.limitText);
        auto* number = Utils::find<engine::Label>(dialog, "levelNum");
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), "112");
        EXPECT_EQ(number->getFontName(), "yinzhangzi.fnt");
        // A colour list shorter than colourCount means the remaining colours are off. The size
        // test comes first so that the vector is not read past its end.
        for (std::size_t i = 0; i < GoalsDialog::colourCount; ++i)
            EXPECT_EQ(shown(dialog, "spawn" + std::to_string(i)), i < c.colours.size() && c.colours[i]) << i;
        auto* start = Utils::find<engine::Button>(dialog, "goalsConfirmButton");
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->getTitleText(), "Play");
        EXPECT_EQ(start->getTitleFontSize(), GoalsDialog::englishStartFontSize);
        ASSERT_NE(dialog->getStaminaPanel(), nullptr);
        EXPECT_EQ(dialog->getStaminaPanel()->getPositionY(), engine::Director::getInstance()->getWinSize().height);
        dialog->removeFromParent();
    }
}

// The "Energy-" text the paid start floats at the button, or "" when none did.
std::string floatedText(engine::Node* button) {
    // Only direct children of the button are searched. rfind with position 0 matches at the start
    // of the string only, so it works as a prefix test.
    for (engine::Node* child : button->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString().rfind("Stamina -", 0) == 0)
            return label->getString();
    return "";
}

TEST_F(GoalsDialogTest, ButtonsCallBackAfterTheExitAnimationAndThePaidStartFliesItsCostFirst) {
    struct Case {
        const char* name;
        const char* button;
        int stamina;
        int cost;
        const char* called;
        const char* floated;  // the text over the start button once the trail has landed
    };
    const Case cases[] = {
        {"start", "goalsConfirmButton", 30, 5, "start", "Stamina -5"},
        {"start with full boosters", "goalsConfirmButton", 30, 3, "start", "Stamina -3"},
        {"start without the stamina", "goalsConfirmButton", 4, 5, "start", ""},
        {"exit", "goalsExitButton", 30, 5, "close", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserZindo* user = UserZindo::inst();
        // modStamina takes a change, not a new value: to reach 4 from 30 it is given -26. This
        // makes each case independent of the balance the previous one left.
        user->modStamina(c.stamina - user->getStamina(), false);
        // The callbacks append, so a double call would show up as "startstart". The string is
        // declared before the dialog's reference because the lambdas hold it by reference.
        std::string called;
        auto* dialog = GoalsDialog::create(engine::Node::create(), c.cost, 3, LevelType::Normal,
                                           {{ConditionType::Steps, 20}}, {}, [&] { called += "start"; },
                                           [&] { called += "close"; });
        show(dialog);
        // The dialog leaves its parent when it closes, and this reference keeps it alive for the
        // getParent check at the end.
        engine::RefPtr<GoalsDialog> keep(dialog);
        auto* start = Utils::find<engine::Button>(dialog, "goalsConfirmButton");
        tap(dialog, c.button);
        EXPECT_EQ(called, "") << "nothing before the exit animation";
        // An empty expected text also means that no flight takes place. With 4 stamina and a cost
        // of 5 nothing flies, yet the start callback is still called, leaving the decision to its
        // receiver.
        const bool flies = c.floated[0] != '\0';
        EXPECT_EQ(dialog->isBusy(), flies);
        if (flies) {
            // While the cost flies, the exit button is not heard.
            tap(dialog, "goalsExitButton");
            std::string floated;
            // The text appears only once the trail has landed, so frames are run one at a time and
            // the loop stops at its first sight. The limit of 120 frames turns a text that never
            // comes into a failed comparison, not an endless loop.
            for (int frame = 0; frame < 120 && floated.empty(); ++frame) {
                runFrames(1);
                floated = floatedText(start);
            }
            EXPECT_EQ(floated, c.floated);
            // The balance itself is untouched at this point. With 30 stamina and a cost of 5, the
            // pending amount is -5 while the user still owns 30.
            EXPECT_EQ(dialog->getPendingStamina(), -c.cost) << "the panel shows the cost gone";
            EXPECT_EQ(called, "");
        }
        // Long enough for the rest of the flight and the exit animation. The exit tap made during
        // the flight must leave no trace in the called string.
        runSeconds(2);
        EXPECT_EQ(called, c.called);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(user->getStamina(), c.stamina) << "the dialog takes no stamina; its callback pays";
    }
}

}  // namespace
}  // namespace economytest
