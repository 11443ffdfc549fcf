/*
 * Maps every goal, None included, to its picture file; the map is const, so it is read with find
 * or at, and at throws for a goal without a row.
 */
#include "core/GlobalGoalTables.h"

namespace Global {

const std::map<GoalType, std::string> goalImageMap = {
    {GoalType::None, "kaixinjiuhao.webp"},
    {GoalType::Yellow, "yellow.webp"},
    {GoalType::Green, "green.webp"},
    {GoalType::Blue, "blue.webp"},
    {GoalType::Purple, "purple.webp"},
    {GoalType::Red, "red.webp"},
    {GoalType::Egg, "egg.webp"},
    {GoalType::Rabbit, "fullcolour.webp"},
    {GoalType::Cage, "wood.webp"},
    {GoalType::Eagle, "eagle.webp"},
    {GoalType::SnowBlock, "ice.webp"},
    {GoalType::Bridge, "rainbow.webp"},
    {GoalType::Crown, "feathercrown.webp"},
    {GoalType::Owl, "owl.webp"},
};

}  // namespace Global
