/*
 * Expands a compact table of achievement families into one record per achievement number, then
 * answers lookups about those numbers. At program start expandFamilies turns each threshold of a
 * family into an AchievementData entry, and typesInOrder lists the resulting numbers. Afterwards
 * thresholdOf reads the expanded map, while measureOf goes back to the family table, because the
 * measure itself is not copied into the records.
 */
#include "profile/Achievements.h"

#include <cassert>
#include <cstdio>
#include <optional>

namespace Achievements {

namespace {

using Key = AchievementStatsKey;
using Measure = LevelTableMeasure;

// Members of a family share a statistic; member i (from 1) has the i-th
// threshold, the image prefix + i in two digits, and the text key prefix +
// the threshold (or + the member number in two digits).
struct Family {
    int firstType;
    const char* imagePrefix;
    const char* textPrefix;
    Key stat;
    // Set exactly for the families whose stat is Key::StatComputed; expandFamilies derives the
    // computed flag from its presence, so the two must be kept in step.
    std::optional<Measure> measure;
    // When true, the text key ends in the member number, as in "Ach50xin01"; when false, in the
    // threshold, as in "AchRefresh50".
    bool textByMember;
    // The length also decides how many consecutive achievement numbers the family occupies,
    // starting at firstType.
    std::vector<int> thresholds;
};

// The number ranges must not overlap: "combo" has five thresholds and takes 91 to 95, so the next
// family starts at 96. Adding a threshold in the middle would shift the numbers behind it, which
// are stored in profiles. Numbers 25 to 30 belong to no family.
const std::vector<Family> families = {
    {1, "shuaxin", "AchRefresh", Key::StatRefresh, {}, false, {10, 50, 100, 200}},
    {5, "chuizi", "AchHammer", Key::StatHammer, {}, false, {10, 50, 100, 200}},
    {9, "fengche", "AchWindWand", Key::StatWindWand, {}, false, {10, 50, 100, 200}},
    {13, "shuazi", "AchColorBrush", Key::StatColorBrush, {}, false, {10, 50, 100, 200}},
    {17, "shandian", "AchLightning", Key::StatLightning, {}, false, {10, 50, 100, 200}},
    {21, "tili", "AchEnergy", Key::StatEnergy, {}, false, {100, 500, 1000, 2000}},
    {31, "huang", "AchYellow", Key::StatYellow, {}, false, {1000, 2000, 5000, 10000}},
    {35, "lv", "AchGreen", Key::StatGreen, {}, false, {1000, 2000, 5000, 10000}},
    {39, "lan", "AchBlue", Key::StatBlue, {}, false, {1000, 2000, 5000, 10000}},
    {43, "zi", "AchPurple", Key::StatPurple, {}, false, {1000, 2000, 5000, 10000}},
    {47, "hong", "AchRed", Key::StatRed, {}, false, {1000, 2000, 5000, 10000}},
    {51, "caihong", "AchRainbow", Key::StatRainbow, {}, false, {1000, 2000, 5000, 10000}},
    {55, "longzi", "AchCage", Key::StatCage, {}, false, {400, 800, 2000, 4000}},
    {59, "bing", "AchSnow", Key::StatSnow, {}, false, {400, 800, 2000, 4000}},
    {63, "dan", "AchEgg", Key::StatEgg, {}, false, {200, 400, 1000, 2000}},
    {67, "fuhua", "AchSpawn", Key::StatSpawn, {}, false, {400, 800, 2000, 4000}},
    {71, "ying", "AcheEagle", Key::StatEagle, {}, false, {200, 400, 1000, 2000}},
    {75, "tiaotiao", "AchJumper", Key::StatJumper, {}, false, {1000, 2000, 5000, 10000}},
    {79, "wuseling", "AchFeather", Key::StatFeather, {}, false, {200, 400, 1000, 2000}},
    {83, "muniao", "AchWooden", Key::StatWooden, {}, false, {400, 800, 2000, 4000}},
    {87, "maotouying", "AchOwls", Key::StatOwls, {}, false, {200, 400, 1000, 2000}},
    {91, "combo", "AchCombo", Key::StatCombo, {}, false, {50, 100, 200, 500, 1000}},
    {96, "1xin", "AchLastStar", Key::StatLastStar, {}, false, {20, 40, 100, 200}},
    {100, "shibai", "AchRetry", Key::StatRetry, {}, false, {20, 40, 100, 200}},
    {104, "bonus", "AchLuckyStar", Key::StatLuckyStar, {}, false, {20, 40, 100, 200}},
    {108, "3ci", "AchThreeEasy", Key::StatComputed, Measure::EasyThreeStars, false, {20, 40, 100, 200}},
    {112, "3ci", "AchThreeHard", Key::StatComputed, Measure::HardThreeStars, false, {20, 40, 100, 200}},
    {116, "50xin", "Ach50xin", Key::StatComputed, Measure::Stars1To50, true, {105, 120, 135, 150}},
    {120, "100xin", "Ach100xin", Key::StatComputed, Measure::Stars1To100, true, {210, 240, 270, 300}},
    {124, "150xin", "Ach150xin", Key::StatComputed, Measure::Stars1To150, true, {315, 360, 405, 450}},
    {128, "200xin", "Ach200xin", Key::StatComputed, Measure::Stars1To200, true, {420, 480, 540, 600}},
    {132, "mi", "AchMi", Key::StatComputed, Measure::EveryTenthThreeStars, true, {5, 10, 15, 20}},
};

// The one member whose text key breaks its family's rule.
const std::map<int, std::string> textKeyExceptions = {{66, "AchEgg200"}};

std::string twoDigits(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

// Finds the family whose half-open range holds the number: 98 lies in 96 up to but excluding 100,
// so it yields the "1xin" family. Returns null for a number in no range, such as 27, so callers
// have to check. The pointer stays valid because the table is constant.
const Family* familyOf(AchievementType type) {
    int number = static_cast<int>(type);
    for (const auto& f : families)
        if (number >= f.firstType && number < f.firstType + static_cast<int>(f.thresholds.size())) return &f;
    return nullptr;
}

// Builds the records by pairing each threshold with firstType plus its index. For number 52 the
// family starts at 51, so i is 1 and member is 2: image "caihong02", criterion StatRainbow at
// 2000, text key "AchRainbow2000". Number 117 takes its text key from the member instead and gets
// "Ach50xin02".
std::map<AchievementType, AchievementData> expandFamilies() {
    std::map<AchievementType, AchievementData> table;
    for (const auto& f : families) {
        for (size_t i = 0; i < f.thresholds.size(); ++i) {
            int number = f.firstType + static_cast<int>(i);
            int member = static_cast<int>(i) + 1;
            AchievementData data;
            data.computed = f.measure.has_value();
            data.image = f.imagePrefix + twoDigits(member);
            data.criteria = {{f.stat, f.thresholds[i]}};
            auto exception = textKeyExceptions.find(number);
            if (exception != textKeyExceptions.end())
                data.textKey = exception->second;
            else
                data.textKey = f.textPrefix + (f.textByMember ? twoDigits(member) : std::to_string(f.thresholds[i]));
            // A number that is already present would keep its first record, since emplace does not
            // overwrite.
            table.emplace(achievementType(number), std::move(data));
        }
    }
    return table;
}

// The map iterates by key, which gives the ascending order without a sort.
std::vector<AchievementType> typesInOrder() {
    std::vector<AchievementType> order;
    for (const auto& [type, data] : achievements) order.push_back(type);
    return order;
}

}  // namespace

// The order of these definitions matters: expandFamilies reads the two tables above and
// typesInOrder reads this map, and objects within one source file are initialized from top to
// bottom.
const std::map<AchievementType, AchievementData> achievements = expandFamilies();
const std::vector<AchievementType> achievementTypeOrder = typesInOrder();
// Kept by hand, not derived from the families, so a new statistic has to be added here as well.
const std::vector<AchievementStatsKey> achievementStatsKeyOrder = {
    Key::StatRefresh, Key::StatHammer,  Key::StatWindWand, Key::StatLightning, Key::StatColorBrush,
    Key::StatEnergy,  Key::StatYellow,  Key::StatGreen,    Key::StatBlue,      Key::StatPurple,
    Key::StatRed,     Key::StatEgg,     Key::StatJumper,   Key::StatEagle,     Key::StatCage,
    Key::StatSnow,    Key::StatRainbow, Key::StatSpawn,    Key::StatOwls,      Key::StatFeather,
    Key::StatWooden,  Key::StatLastStar, Key::StatRetry,   Key::StatLuckyStar, Key::StatCombo,
    Key::StatPlaySeconds, Key::StatLongestCombo,
};

// The assert disappears in builds with NDEBUG; an achievement without a measure then reads as
// EasyThreeStars instead of dereferencing an empty optional.
LevelTableMeasure measureOf(AchievementType type) {
    const Family* family = familyOf(type);
    assert(family && family->measure);
    return family && family->measure ? *family->measure : Measure::EasyThreeStars;
}

// Relies on expandFamilies giving each record exactly one criterion. A number without a record
// makes at() throw std::out_of_range.
int thresholdOf(AchievementType type) {
    const auto& criteria = achievements.at(type).criteria;
    return criteria.begin()->second;
}

}  // namespace Achievements
