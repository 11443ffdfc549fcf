/*
 * Compares the global item and reward tables with one expected list, kPropRows. The first test
 * looks up each row in every item table, the second compares sizes so that no extra entry can
 * hide, and the third does both for the reward pictures. A new item therefore needs a row here as
 * well as its table entries.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/GlobalPropTables.h"

namespace {

// An empty optional means that the table must have no entry for the type, which is not the same as
// an entry with an empty text.
struct PropRow {
    int type;
    const char* image;
    std::optional<std::string> prefix;
    std::optional<std::string> name;
    std::optional<std::string> desc;
};

// The item table as the game designers wrote it, one row per type.
const std::vector<PropRow> kPropRows = {
    {10, "items/refresh.webp", "refresh", "Refresh", "ReplaceAll"},
    {20, "items/Hammer.webp", "bombOne", "Hammer", "PopOne"},
    {30, "items/windmill.webp", "bombCol", "WindWand", "PopCol"},
    {40, "items/brush.webp", "colorBrush", "ColorBrush", "ChangeColor"},
    {50, "items/chain.webp", "bombColor", "Lightning", "PopBirds"},
    {60, "items/potion1.webp", std::nullopt, "SmallPot", "1Energy"},
    {70, "items/potion2.webp", std::nullopt, "BigPot", "5Energy"},
    {80, "items/potion3.webp", std::nullopt, "FullPot", "30Energy"},
    {90, "items/diamond1.webp", std::nullopt, std::nullopt, std::nullopt},
};

// Gives an empty optional for an absent key, so that a missing entry compares equal to an empty
// field of the row, where at() would throw.
template <class Map>
std::optional<typename Map::mapped_type> lookup(const Map& map, typename Map::key_type key) {
    auto it = map.find(key);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

// The member pointer picks the column to count, and each filled field adds 1: five prefixes, eight
// names and eight descriptions.
size_t countPresent(std::optional<std::string> PropRow::*field) {
    size_t n = 0;
    for (const auto& row : kPropRows) n += (row.*field).has_value();
    return n;
}

}  // namespace

TEST(GlobalPropTables, EveryRowMatchesTheItemTable) {
    for (const auto& row : kPropRows) {
        SCOPED_TRACE(row.type);
        const auto prop = static_cast<PropType>(row.type);
        EXPECT_EQ(lookup(Global::PropImageMap, prop), std::optional<std::string>(row.image));
        EXPECT_EQ(lookup(Global::PropNamePrefix, prop), row.prefix);
        EXPECT_EQ(lookup(Global::PropNameMap, prop), row.name);
        EXPECT_EQ(lookup(Global::PropDescMap, prop), row.desc);
    }
}

// Equal sizes rule out extra keys only together with the row test above, which proves that the
// expected ones are there.
TEST(GlobalPropTables, HoldNoTypesBeyondTheItemTable) {
    EXPECT_EQ(Global::PropImageMap.size(), kPropRows.size());
    EXPECT_EQ(Global::PropNamePrefix.size(), countPresent(&PropRow::prefix));
    EXPECT_EQ(Global::PropNameMap.size(), countPresent(&PropRow::name));
    EXPECT_EQ(Global::PropDescMap.size(), countPresent(&PropRow::desc));
}

TEST(GlobalPropTables, RewardPicturesAreTheItemPicturesPlusStamina) {
    EXPECT_EQ(Global::RewardImageMap.size(), kPropRows.size() + 1);
    EXPECT_EQ(Global::RewardImageMap.at(RewardType::Stamina), "items/tilireward.webp");
    for (const auto& row : kPropRows) {
        SCOPED_TRACE(row.type);
        // Rewards and items share their numbers, so the row's type casts straight to a reward;
        // Stamina, the one extra entry, is checked by itself above.
        EXPECT_EQ(lookup(Global::RewardImageMap, static_cast<RewardType>(row.type)),
                  std::optional<std::string>(row.image));
    }
}
