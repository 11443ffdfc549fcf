/*
 * Holds the pictures, node prefixes and text keys of items in separate maps keyed by type. Their
 * coverage differs: pictures exist for all nine props, name and description keys leave out
 * Diamond, and node prefixes cover the five board props alone. A new item needs a row in each map
 * that will be asked for it. The reward pictures repeat the item file names, so a renamed picture
 * has to be changed in both maps.
 */
#include "core/GlobalPropTables.h"

namespace Global {

const std::map<PropType, std::string> PropImageMap = {
    {PropType::Refresh, "items/refresh.webp"},
    {PropType::BombOne, "items/Hammer.webp"},
    {PropType::BombCol, "items/windmill.webp"},
    {PropType::ColorBrush, "items/brush.webp"},
    {PropType::BombColor, "items/chain.webp"},
    {PropType::Potion1, "items/potion1.webp"},
    {PropType::Potion2, "items/potion2.webp"},
    {PropType::Potion3, "items/potion3.webp"},
    {PropType::Diamond, "items/diamond1.webp"},
};

// Not interchangeable with the codes from propToStr, because case matters: BombOne is "bombOne"
// here but "bombone" there. Its count label is then "bombOneNumber".
const std::map<PropType, std::string> PropNamePrefix = {
    {PropType::Refresh, "refresh"},
    {PropType::BombOne, "bombOne"},
    {PropType::BombCol, "bombCol"},
    {PropType::ColorBrush, "colorBrush"},
    {PropType::BombColor, "bombColor"},
};

// The keys do not follow the enumerator names, for example BombCol gives "WindWand", so they
// cannot be built from them.
const std::map<PropType, std::string> PropNameMap = {
    {PropType::Refresh, "Refresh"},
    {PropType::BombOne, "Hammer"},
    {PropType::BombCol, "WindWand"},
    {PropType::ColorBrush, "ColorBrush"},
    {PropType::BombColor, "Lightning"},
    {PropType::Potion1, "SmallPot"},
    {PropType::Potion2, "BigPot"},
    {PropType::Potion3, "FullPot"},
};

const std::map<PropType, std::string> PropDescMap = {
    {PropType::Refresh, "ReplaceAll"},
    {PropType::BombOne, "PopOne"},
    {PropType::BombCol, "PopCol"},
    {PropType::ColorBrush, "ChangeColor"},
    {PropType::BombColor, "PopBirds"},
    {PropType::Potion1, "1Energy"},
    {PropType::Potion2, "5Energy"},
    {PropType::Potion3, "30Energy"},
};

// Written out rather than derived from PropImageMap, so it does not depend on another table's start-up order.
const std::map<RewardType, std::string> RewardImageMap = {
    {RewardType::Stamina, "items/tilireward.webp"},
    {RewardType::Refresh, "items/refresh.webp"},
    {RewardType::BombOne, "items/Hammer.webp"},
    {RewardType::BombCol, "items/windmill.webp"},
    {RewardType::ColorBrush, "items/brush.webp"},
    {RewardType::BombColor, "items/chain.webp"},
    {RewardType::Potion1, "items/potion1.webp"},
    {RewardType::Potion2, "items/potion2.webp"},
    {RewardType::Potion3, "items/potion3.webp"},
    {RewardType::Diamond, "items/diamond1.webp"},
};

}  // namespace Global
