/*
 * Describes how each cell type is drawn, through parallel maps keyed by StarType: a special flag,
 * armature names, a texture name and still images. The first three have a row for every type,
 * while the images leave some out. A new type needs its rows added map by map, because none is
 * derived from another. Where a type has several names, their order carries the colour.
 */
#include "core/GlobalStarTables.h"

namespace Global {

// Only Cage and FeatherCrown are marked true; the other types are listed as false so that a lookup
// finds a row for each of them.
const std::map<StarType, bool> isSpeicalStar = {
    {StarType::None, false},
    {StarType::Empty, false},
    {StarType::Normal, false},
    {StarType::Grass, false},
    {StarType::Eagle, false},
    {StarType::Egg, false},
    {StarType::Rabbit, false},
    {StarType::Cage, true},
    {StarType::SnowBlock, false},
    {StarType::BridgeHorizontal, false},
    {StarType::BridgeVertical, false},
    {StarType::BridgeFourWay, false},
    {StarType::Hatchery, false},
    {StarType::FeatherCrown, true},
    {StarType::IceBird1, false},
    {StarType::IceBird2, false},
    {StarType::IceBird3, false},
    {StarType::Owl, false},
    {StarType::WoodBird, false},
};

// Rows with several names follow ColorIndex order, so index 3 of Normal is "purple". Only Normal
// reaches index 5, the rainbow; the other coloured types end at 4, and single-name rows have entry
// 0 alone. Reordering a row would swap the colours, and ColorIndex::None is not a usable position.
const std::map<StarType, std::vector<std::string>> starArmatures = {
    {StarType::None, {"null"}},
    {StarType::Empty, {"null"}},
    {StarType::Normal, {"yellow", "green", "blue", "purple", "red", "rainbow"}},
    {StarType::Grass, {"grass"}},
    {StarType::Eagle, {"eagle"}},
    {StarType::Egg, {"egg"}},
    {StarType::Rabbit, {"s-yellow", "s-green", "s-blue", "s-purple", "s-red"}},
    {StarType::Cage, {"box"}},
    {StarType::SnowBlock, {"ice"}},
    {StarType::BridgeHorizontal, {"rainbow"}},
    {StarType::BridgeVertical, {"rainbow"}},
    {StarType::BridgeFourWay, {"rainbow"}},
    {StarType::Hatchery, {"yellow_egg", "green_egg", "blue_egg", "purple_egg", "orange_egg"}},
    {StarType::FeatherCrown, {"FeatherCrown"}},
    {StarType::IceBird1, {"icebird1"}},
    {StarType::IceBird2, {"icebird2"}},
    {StarType::IceBird3, {"icebird3"}},
    {StarType::Owl, {"owl"}},
    {StarType::WoodBird, {"wood_yellow", "wood_green", "wood_blue", "wood_purple", "wood_red"}},
};

// The name does not follow from whether a type is coloured: Normal and Rabbit both have a name per
// colour above, yet use different textures.
const std::map<StarType, std::string> starsTextureNames = {
    {StarType::None, "stars_scale1"},
    {StarType::Empty, "stars_scale1"},
    {StarType::Normal, "stars_scale0.2"},
    {StarType::Grass, "stars_scale0.2"},
    {StarType::Eagle, "stars_scale0.2"},
    {StarType::Egg, "stars_scale0.2"},
    {StarType::Rabbit, "stars_scale1"},
    {StarType::Cage, "stars_scale1"},
    {StarType::SnowBlock, "stars_scale1"},
    {StarType::BridgeHorizontal, "stars_scale0.2"},
    {StarType::BridgeVertical, "stars_scale0.2"},
    {StarType::BridgeFourWay, "stars_scale0.2"},
    {StarType::Hatchery, "stars_scale1"},
    {StarType::FeatherCrown, "stars_scale1"},
    {StarType::IceBird1, "stars_scale0.2"},
    {StarType::IceBird2, "stars_scale0.2"},
    {StarType::IceBird3, "stars_scale0.2"},
    {StarType::Owl, "stars_scale0.2"},
    {StarType::WoodBird, "stars_scale1"},
};

// Grass, Hatchery and the three ice birds have no row, so a lookup must allow for a missing type.
// Coloured rows keep the same order as the armatures, but the spelling differs: "woodyellow.webp"
// here against "wood_yellow" there. Plain "wood.webp" belongs to Cage, not to WoodBird.
const std::map<StarType, std::vector<std::string>> starImages = {
    {StarType::None, {"emptystar.webp"}},
    {StarType::Empty, {"emptystar.webp"}},
    {StarType::Normal, {"yellow.webp", "green.webp", "blue.webp", "purple.webp", "red.webp", "rainbow.webp"}},
    {StarType::Eagle, {"eagle.webp"}},
    {StarType::Egg, {"egg.webp"}},
    {StarType::Rabbit, {"s-yellow.webp", "s-green.webp", "s-blue.webp", "s-purple.webp", "s-red.webp"}},
    {StarType::Cage, {"wood.webp"}},
    {StarType::SnowBlock, {"ice.webp"}},
    {StarType::BridgeHorizontal, {"rainbow.webp"}},
    {StarType::BridgeVertical, {"rainbow.webp"}},
    {StarType::BridgeFourWay, {"rainbow.webp"}},
    {StarType::FeatherCrown, {"feathercrown.webp"}},
    {StarType::Owl, {"owl.webp"}},
    {StarType::WoodBird, {"woodyellow.webp", "woodgreen.webp", "woodblue.webp", "woodpurple.webp", "woodred.webp"}},
};

}  // namespace Global
