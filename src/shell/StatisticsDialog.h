#pragma once
// What the player has done so far, from the profile: levels won, best scores,
// props used, eggs and birds collected, the longest combo, the time played,
// and the stars of each band of levels as a small bar chart.
#include <string>

#include "profile/ProfileStatistics.h"
#include "ui/TransitionLayer.h"

class StatisticsDialog : public TransitionLayer {
public:
    static inline const std::string layoutName = "StatisticsLayer.csb";
    // Nodes of band i (1..bandCount) under "starChart".
    static inline const std::string barPrefix = "starBar";
    static inline const std::string barCountPrefix = "starBarCount";
    static inline const std::string barRangePrefix = "starBarRange";

    // nullptr when the layout cannot be loaded (the loader reports why).
    static StatisticsDialog* create();
    bool init() override;

    // The value texts as shown, in the player's language.
    static std::string formatNumber(std::int64_t n);
    static std::string formatPlayTime(int seconds);
    // A bar's height on a chart of that height: in proportion to the band's
    // stars out of the most it can hold.
    static float barHeight(int stars, float chartHeight);

private:
    void fillRows(const ProfileStatistics& stats);
    void buildChart(const ProfileStatistics& stats);
};
