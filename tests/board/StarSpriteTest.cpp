// Board cells: properties per kind, pictures, colour draws and transformation.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "FakeArmatures.h"
#include "engine/ActionInterval.h"
#include "engine/Armature.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "fx/CellArmaturePool.h"
#include "fx/StarSprite.h"

namespace {

// Each entry is the running total of the weights so far, so equal steps of one give the five
// colours the same chance.
const std::vector<int> allColours = {1, 2, 3, 4, 5};  // cumulative weights 1, 1, 1, 1, 1

// Base of the cell tests. It registers the armatures, seeds the colour draws and keeps the cells
// that the tests make alive.
class StarSpriteTest : public ::testing::Test {
protected:
    // Armatures have to be registered before the first cell is made, since a cell looks its own up
    // by name while it is built. The fixed seed makes the random colours the same in each run.
    void SetUp() override {
        boardtest::registerCellArmatures();
        StarSprite::seedColorGenerator(7);
    }

    // Makes a cell at row 2, column 3, the position the tests expect later. The reference stored
    // in keep holds the cell until the test ends, so the plain pointer returned can be used
    // freely, even after a later call.
    StarSprite* make(StarType type, std::vector<int> params, std::vector<int> rates = allColours) {
        StarSprite* cell = StarSprite::create(2, 3, StarSprite::BoardWidth, type, rates, params);
        keep.emplace_back(cell);
        return cell;
    }

    std::vector<engine::RefPtr<StarSprite>> keep;
};

// One row of the table of kinds. A colour of -1 means none and 5 is the value of kinds outside the
// plain colours 0 to 4. Hit points can be negative as well.
struct KindCase {
    StarType type;
    std::vector<int> params;
    int colour;  // -2: any plain colour 0..4
    bool selectable, passable, droppable, idle;
    int hitPoints;
    int threshold;
};

// Lies outside the values -1 to 5 that the table expects from real cells, so it can't be mixed up
// with a result.
constexpr int anyColour = -2;

// How parameters are read depends on the kind. For birds the first is the colour counted from 1,
// with -1 for a random one, and the second the threshold. A cage takes its hit points from the
// second if there is one: {-1, 3} gives 3, {2} gives 2, and {-1} or nothing gives 1. A crown gives
// one less than the negated number: {2} becomes -3.
TEST_F(StarSpriteTest, PropertiesFollowTheKindAndItsParameters) {
    const std::vector<KindCase> cases = {
        {StarType::None, {}, -1, false, false, false, false, -1, -1},
        {StarType::Empty, {}, -1, false, true, false, false, -1, -1},
        {StarType::Normal, {2}, 1, true, false, true, true, 1, 1},
        {StarType::Normal, {-1, 5}, anyColour, true, false, true, true, 1, 5},
        {StarType::Normal, {}, anyColour, true, false, true, true, 1, 1},
        {StarType::Grass, {}, -1, false, true, false, false, -1, -1},
        {StarType::Eagle, {}, 5, false, false, true, true, 3, 0},
        {StarType::Egg, {}, -1, false, false, true, true, -1, -1},
        {StarType::Rabbit, {3}, 2, true, false, true, true, 1, 0},
        {StarType::Rabbit, {-1}, anyColour, true, false, true, true, 1, 0},
        {StarType::Cage, {-1, 3}, -1, false, false, false, false, 3, 0},
        {StarType::Cage, {}, -1, false, false, false, false, 1, 0},
        {StarType::Cage, {-1}, -1, false, false, false, false, 1, 0},
        {StarType::Cage, {2}, -1, false, false, false, false, 2, 0},
        {StarType::SnowBlock, {2}, 5, false, false, false, true, 2, 0},
        {StarType::SnowBlock, {}, 5, false, false, false, true, 1, 0},
        {StarType::BridgeHorizontal, {}, 5, true, false, true, true, 1, 0},
        {StarType::BridgeVertical, {}, 5, true, false, true, true, 1, 0},
        {StarType::BridgeFourWay, {}, 5, true, false, true, true, 1, 0},
        {StarType::Hatchery, {2}, 1, false, false, false, false, -1, -1},
        {StarType::FeatherCrown, {2}, -1, true, false, false, false, -3, 0},
        {StarType::FeatherCrown, {}, -1, true, false, false, false, -1, 0},
        {StarType::FeatherCrown, {-1, 1}, -1, true, false, false, false, -2, 0},
        {StarType::IceBird1, {}, -1, false, false, true, true, -1, -1},
        {StarType::IceBird3, {}, -1, false, false, true, true, -1, -1},
        {StarType::Owl, {}, -1, false, false, false, true, 1, 1},
        {StarType::WoodBird, {4}, 3, true, false, true, false, 1, 1},
        {StarType::WoodBird, {}, anyColour, true, false, true, false, 1, 1},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(toInt(c.type)) + " with " + std::to_string(c.params.size()) +
                     " parameters");
        StarSprite* cell = make(c.type, c.params);
        EXPECT_EQ(cell->getStarType(), c.type);
        // A random colour can only be held to its range; a fixed one has to match exactly.
        if (c.colour == anyColour) {
            EXPECT_GE(cell->getColorIndex(), 0);
            EXPECT_LE(cell->getColorIndex(), 4);
        } else {
            EXPECT_EQ(cell->getColorIndex(), c.colour);
        }
        EXPECT_EQ(cell->getIsSelectable(), c.selectable);
        EXPECT_EQ(cell->getIsPassable(), c.passable);
        EXPECT_EQ(cell->getIsDroppable(), c.droppable);
        EXPECT_EQ(cell->getHasIdleAnimation(), c.idle);
        EXPECT_EQ(cell->getHitPoints(), c.hitPoints);
        EXPECT_EQ(cell->getExplodeThreshold(), c.threshold);
        EXPECT_EQ(cell->getRow(), 2);
        EXPECT_EQ(cell->getCol(), 3);
        EXPECT_FLOAT_EQ(cell->getScale(), 0.8f);
        // The original scale is kept beside the current one, and resetting a cell brings it back
        // to this 0.8.
        EXPECT_FLOAT_EQ(cell->getOriginalScale(), 0.8f);
        EXPECT_EQ(cell->getInactiveSteps(), -1);
        EXPECT_EQ(cell->getAnimationState(), AnimationState::Still);
    }
}

// Follows the label through changes of one bird: made for a threshold above 1, reused for a new
// number, hidden when no threshold is left, and removed only when the kind changes. Code that
// reads the label therefore has to expect both null and a hidden label.
TEST_F(StarSpriteTest, ExplodeThresholdLabelShowsOnlyForBirdsWithAThreshold) {
    EXPECT_EQ(make(StarType::Normal, {2})->getExplodeThresholdLabel(), nullptr);
    EXPECT_EQ(make(StarType::Normal, {2, 1})->getExplodeThresholdLabel(), nullptr) << "a threshold of 1 is none";
    StarSprite* bird = make(StarType::Normal, {-1, 5});
    ASSERT_NE(bird->getExplodeThresholdLabel(), nullptr);
    EXPECT_EQ(bird->getExplodeThresholdLabel()->getString(), "5");
    EXPECT_EQ(bird->getExplodeThresholdLabel()->getFontName(), "combo_threshold.fnt");

    bird->transformStar(StarType::Normal, allColours, {-1, 7});
    EXPECT_EQ(bird->getExplodeThresholdLabel()->getString(), "7") << "the same label takes the new text";
    bird->transformStar(StarType::Normal, allColours, {3});
    ASSERT_NE(bird->getExplodeThresholdLabel(), nullptr);
    EXPECT_FALSE(bird->getExplodeThresholdLabel()->isVisible()) << "one parameter hides the label";
    // Goes through a threshold of 7 first, so that the label has a reason to be hidden again when
    // the next change sets 1.
    bird->transformStar(StarType::Normal, allColours, {3, 7});
    bird->transformStar(StarType::Normal, allColours, {3, 1});
    EXPECT_FALSE(bird->getExplodeThresholdLabel()->isVisible()) << "a recolour to threshold 1 hides it";
    bird->transformStar(StarType::Empty, allColours, {});
    EXPECT_EQ(bird->getExplodeThresholdLabel(), nullptr) << "another kind removes it";
}

// The arrow list always has four slots, with null where a bridge has no arrow. Slots 0 and 1
// belong to the horizontal axis, 2 and 3 to the vertical one.
TEST_F(StarSpriteTest, BridgesCarryArrowsAlongTheirAxes) {
    // Reduces the slots to present or absent, so that a whole bridge can be compared at once.
    const auto arrowsOf = [](const StarSprite* cell) {
        std::vector<bool> present;
        for (const auto* arrow : cell->getArrows()) present.push_back(arrow != nullptr);
        return present;
    };
    EXPECT_EQ(arrowsOf(make(StarType::BridgeHorizontal, {})), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(arrowsOf(make(StarType::BridgeVertical, {})), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(arrowsOf(make(StarType::BridgeFourWay, {})), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(arrowsOf(make(StarType::Normal, {1})), (std::vector<bool>{false, false, false, false}));

    StarSprite* bridge = make(StarType::BridgeFourWay, {});
    const float w = StarSprite::getContentWidth(StarSprite::BoardWidth);
    // Slot 0 sits left of the centre by 0.42 of a cell, about 40.8 for a width of 97.0667.
    EXPECT_NEAR(bridge->getArrows()[0]->getPositionX(), -0.42f * w, 1e-3);
    EXPECT_FLOAT_EQ(bridge->getArrows()[1]->getRotation(), 180);
    EXPECT_FLOAT_EQ(bridge->getArrows()[3]->getRotation(), -90);
    EXPECT_GT(bridge->getArrows()[2]->getNumberOfRunningActions(), 0u) << "arrows hover";

    // Counted before the change, because the check below is about the difference: four arrows and
    // one armature make five children less.
    const std::size_t childrenBefore = bridge->getChildrenCount();
    bridge->transformStar(StarType::Empty, allColours, {});
    EXPECT_EQ(bridge->getStarType(), StarType::Empty);
    EXPECT_EQ(arrowsOf(bridge), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(bridge->getChildrenCount(), childrenBefore - 5)
        << "the arrows, and the armature an empty cell keeps off the tree";
    // A change of kind leaves the cell's place in the grid alone.
    EXPECT_EQ(bridge->getRow(), 2);
    EXPECT_EQ(bridge->getCol(), 3);
}

// The name joins kind and colour, with the colour parameter counted from 1: 3 is blue, a rabbit
// puts "s-" before it, and a hatchery adds "_egg" after its colour. Kinds without a plain colour
// use one fixed name.
TEST_F(StarSpriteTest, ArmatureFollowsKindAndColour) {
    struct Case {
        StarType type;
        std::vector<int> params;
        std::string armature;
    };
    const std::vector<Case> cases = {
        {StarType::Normal, {3}, "blue"},        {StarType::Rabbit, {3}, "s-blue"},
        {StarType::Hatchery, {5}, "orange_egg"}, {StarType::WoodBird, {1}, "wood_yellow"},
        {StarType::Eagle, {}, "eagle"},          {StarType::BridgeVertical, {}, "rainbow"},
        {StarType::Cage, {2}, "box"},            {StarType::Empty, {}, "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(make(c.type, c.params)->getArmature()->getArmatureName(), c.armature);
    }
    // Turns a yellow bird into a rainbow one by its colour index alone. The name lookup then
    // answers "rainbow", but a copy made from the cell shows yellow, so the two ways must not be
    // taken as equal.
    StarSprite* rainbow = make(StarType::Normal, {1});
    rainbow->setColorIndex(ColorIndex::Rainbow);
    EXPECT_EQ(StarSprite::armatureName(StarType::Normal, ColorIndex::Rainbow), "rainbow");
    EXPECT_EQ(StarSprite::create(rainbow)->getArmature()->getArmatureName(), "yellow")
        << "the look-alike copy draws colour 5 with the kind's first armature";
    // The crown's armature is set off from the middle of its cell.
    StarSprite* crown = make(StarType::FeatherCrown, {});
    EXPECT_EQ(crown->getArmature()->getPosition(), engine::Vec2(2, 48));
}

// The still animation is "stand" followed by the hit points, even when negative, so an egg with -1
// plays "stand-1". A crown is named by its feathers instead: parameter 2 gives hit points -3 but
// the animation FeatherState_2.
TEST_F(StarSpriteTest, StillAnimationNamesHitPointsOrFeatherState) {
    struct Case {
        StarType type;
        std::vector<int> params;
        std::string animation;
    };
    const std::vector<Case> cases = {
        {StarType::Normal, {1}, "stand1"},
        {StarType::Cage, {-1, 3}, "stand3"},
        {StarType::Egg, {}, "stand-1"},
        {StarType::FeatherCrown, {2}, "FeatherState_2"},
    };
    for (const Case& c : cases) {
        StarSprite* cell = make(c.type, c.params);
        EXPECT_EQ(cell->getArmature()->getAnimation()->getCurrentMovementID(), c.animation);
    }
    // A request for the idle animation has to leave a kind without one in its still animation; the
    // bird below does switch.
    StarSprite* cage = make(StarType::Cage, {3});
    cage->playIdleAnimation();
    EXPECT_EQ(cage->getArmature()->getAnimation()->getCurrentMovementID(), "stand3") << "cages have no idle";
    StarSprite* bird = make(StarType::Normal, {1});
    bird->playIdleAnimation();
    EXPECT_EQ(bird->getArmature()->getAnimation()->getCurrentMovementID(), "idle1");
}

// An armature can be used again when a cell returns to an earlier kind and colour. Each step first
// spoils the armature being shown, then changes the cell and compares it with a newly made one, so
// nothing may carry over from the earlier use.
TEST_F(StarSpriteTest, ACellThatChangesKindShowsItsArmatureAsIfNewlyBuilt) {
    StarSprite* cell = make(StarType::Normal, {2});
    // Kept to compare pointers later: an equal pointer shows that the first armature came back,
    // which an equal name alone would not prove.
    engine::Armature* green = cell->getArmature();
    struct Step {
        StarType type;
        std::vector<int> params;
        bool sameArmatureAsFirst;
    };
    // A hole refilled with a bird of a colour the cell had, the same bird
    // again, another colour, then the first colour back.
    const std::vector<Step> steps = {
        {StarType::Empty, {}, false},      {StarType::Normal, {2}, true}, {StarType::Normal, {2}, true},
        {StarType::Normal, {3}, false},    {StarType::Normal, {2}, true},
    };
    for (const Step& step : steps) {
        // Whatever an effect left on the armature it shows now.
        engine::Armature* before = cell->getArmature();
        before->getAnimation()->play("idle1", true);
        before->getAnimation()->setSpeedScale(3);
        // The callback fails the test if it ever runs. It has to be gone after the change, or an
        // old effect could act on the cell's new contents.
        before->getAnimation()->setMovementEventCallFunc([](auto*, auto, const auto&) { FAIL() << "a stale callback"; });
        before->setOpacity(10);
        before->setVisible(false);
        before->setScale(2);
        before->runAction(engine::MoveBy::create(1, {5, 5}));

        // The third step keeps both kind and colour, so the same armature stays in use and still
        // has to be put back to its starting state.
        cell->transformStar(step.type, allColours, step.params);
        // Built from the same kind and parameters, this cell supplies the expected name, animation
        // and picture, so the table needn't list them.
        const StarSprite* fresh = make(step.type, step.params);
        engine::Armature* shown = cell->getArmature();
        SCOPED_TRACE(shown->getArmatureName());
        EXPECT_EQ(shown->getArmatureName(), fresh->getArmature()->getArmatureName());
        EXPECT_EQ(shown == green, step.sameArmatureAsFirst);
        EXPECT_EQ(shown->getAnimation()->getCurrentMovementID(),
                  fresh->getArmature()->getAnimation()->getCurrentMovementID());
        EXPECT_EQ(shown->getResourceName(), fresh->getArmature()->getResourceName()) << "the same picture";
        EXPECT_FLOAT_EQ(shown->getAnimation()->getSpeedScale(), 1);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->getOpacity(), 255);
        EXPECT_FLOAT_EQ(shown->getScale(), 1);
        EXPECT_EQ(shown->getPosition(), engine::Vec2::ZERO);
        EXPECT_EQ(shown->getNumberOfRunningActions(), 0u);
        // An empty cell's blank armature is off the tree: not drawn, not updated.
        const bool onTree = step.type != StarType::Empty;
        EXPECT_EQ(shown->getParent(), onTree ? cell : nullptr);
        int armatures = 0;
        // Each child that is an armature adds one. This catches an old armature left on the cell
        // under the new one, where it would still be drawn.
        for (engine::Node* child : cell->getChildren()) armatures += dynamic_cast<engine::Armature*>(child) != nullptr;
        EXPECT_EQ(armatures, onTree ? 1 : 0) << "only the shown armature is on the cell";
        shown->getAnimation()->update(1, true);  // the stale callback would fire here
    }
}

// Two cells share one pool and a third keeps its own. An armature given up by one sharing cell can
// be taken by the other, but only for the same kind and colour.
TEST_F(StarSpriteTest, CellsSharingAPoolShowEachOthersArmatures) {
    auto pool = std::make_shared<CellArmaturePool>();
    StarSprite* leaving = make(StarType::Normal, {2});
    StarSprite* born = make(StarType::Empty, {});
    StarSprite* alone = make(StarType::Empty, {});
    leaving->shareArmaturePool(pool);
    born->shareArmaturePool(pool);
    // Only remembered for comparison. After the cell changes, the pool is what holds this
    // armature.
    engine::Armature* green = leaving->getArmature();

    leaving->transformStar(StarType::Empty, allColours, {});
    // Only the green armature counts here; the blank ones that empty cells use add nothing to the
    // pool's size.
    EXPECT_EQ(pool->size(), 1u) << "the bird that went off left its armature";
    alone->transformStar(StarType::Normal, allColours, {2});
    EXPECT_NE(alone->getArmature(), green) << "a cell with a pool of its own builds one";
    born->transformStar(StarType::Normal, allColours, {3});
    EXPECT_NE(born->getArmature(), green) << "another colour is built";
    // An exchange in both directions: the cell gives its blue armature to the pool and takes the
    // green one out, so the size is 1 before and after.
    born->transformStar(StarType::Normal, allColours, {2});
    EXPECT_EQ(born->getArmature(), green) << "a bird of that colour takes it";
    EXPECT_EQ(green->getParent(), born);
    EXPECT_EQ(pool->size(), 1u) << "the blue one waits in the pool";

    // An armature that failed to load is not kept, so it is reported again.
    pool->put(engine::Armature::create("no such armature"));
    EXPECT_EQ(pool->size(), 1u);
    EXPECT_EQ(pool->take("no such armature").get(), nullptr);
}

// A colour's weight is the step up from the total before it. {1, 1, 2, 2, 4} means weights 1, 0,
// 1, 0 and 2, so only colours 0, 2 and 4 may come up.
TEST_F(StarSpriteTest, RandomColoursFollowTheDropRates) {
    struct Case {
        std::vector<int> cumulative;
        std::set<int> colours;
    };
    const std::vector<Case> cases = {
        {{1, 1, 1, 1, 1}, {0}},
        {{0, 0, 0, 0, 7}, {4}},
        {{1, 1, 2, 2, 4}, {0, 2, 4}},
        {{3, 6, 9, 12, 15}, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        // The smallest chance above zero in the table is one in five, so in 400 draws a missing
        // colour is all but ruled out. Comparing whole sets also catches a colour of weight 0 that
        // should never appear.
        for (int i = 0; i < 400; ++i) seen.insert(StarSprite::randomColorIndex(c.cumulative));
        EXPECT_EQ(seen, c.colours);
    }
    // The same seed is set before each of the two draws; without the second call the generator
    // would simply go on to its next number.
    StarSprite::seedColorGenerator(11);
    const int first = StarSprite::randomColorIndex(allColours);
    StarSprite::seedColorGenerator(11);
    EXPECT_EQ(StarSprite::randomColorIndex(allColours), first) << "the seed hook replays the draws";
}

// Upsets scale, opacity, rotation and state, then expects one reset to restore them all and to
// place the cell at the given position.
TEST_F(StarSpriteTest, ResetPutsTheCellBackStill) {
    StarSprite* cell = make(StarType::Normal, {2});
    cell->setScale(1.5f);
    cell->setOpacity(30);
    cell->setRotation(137);
    cell->setAnimationState(AnimationState::Highlighted);
    cell->resetStarStates({40, 50}, false);
    EXPECT_FLOAT_EQ(cell->getRotation(), 0) << "a revolve cut short leaves no tilt";
    EXPECT_EQ(cell->getPosition(), engine::Vec2(40, 50));
    // The reset goes back to the cell's original scale of 0.8, not to 1.
    EXPECT_FLOAT_EQ(cell->getScale(), 0.8f);
    EXPECT_EQ(cell->getOpacity(), 255);
    EXPECT_EQ(cell->getAnimationState(), AnimationState::Still);
    EXPECT_EQ(cell->getStarAnimation(), nullptr);
    EXPECT_EQ(cell->getArmature()->getAnimation()->getCurrentMovementID(), "stand1");
}

// The width is a ninth of the board: 873.6 / 9 = 97.0667. The second call passes 0 and still gets
// that value, so the argument counts only on the first call in the program, and a later caller
// can't change the cell size by passing another width.
TEST_F(StarSpriteTest, ContentWidthIsComputedOnce) {
    EXPECT_NEAR(StarSprite::getContentWidth(873.6f), 97.0667f, 1e-3);
    EXPECT_NEAR(StarSprite::getContentWidth(0), 97.0667f, 1e-3);
}

}  // namespace
