/*
 * Turns a summary of the profile into rows of text and a bar chart. One ProfileStatistics value is
 * taken in init and passed to both fillRows and buildChart, so they show the same moment and do
 * not follow later changes. The static format functions and barHeight need no dialog and can be
 * called on their own.
 */
#include "shell/StatisticsDialog.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/NodeFind.h"
#include "profile/UserZindo.h"
#include "ui/LanguageSetting.h"

namespace {

const std::string chartFont = "HYRunYuanJ.ttf";
const engine::Color4B trackColor{120, 70, 20, 50};
const engine::Color4B barColor{240, 170, 30, 255};
const engine::Color4B chartTextColor{84, 37, 0, 255};
constexpr float barShare = 0.6f;  // of a band's width; the rest is the gap
constexpr float chartFontSize = 26;
constexpr float chartTextGap = 18;
// A band's levels ("181-200") are wider than its bar, so the ranges stand in
// two staggered rows, each label with two bands' width to itself.
constexpr float chartRangeRowGap = 30;

// Replaces "{name}" in a translated text, so the table decides the word order.
std::string fill(std::string text, const std::string& name, const std::string& value) {
    const std::string mark = "{" + name + "}";
    // The search goes on behind the inserted value, so a value that itself contains the mark is
    // not replaced again and the loop ends. Filling "h" with "2" turns "{h}:{m}" into "2:{m}",
    // leaving the other mark for a second call.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

// Returns the label so that a caller can go on to align it, or null when the layout has no such
// text.
engine::Label* setText(engine::Node* root, const std::string& name, const std::string& text) {
    auto* label = Utils::require<engine::Label>(root, name);
    if (label) label->setString(text);
    return label;
}

engine::Label* chartLabel(const std::string& text, const std::string& name) {
    engine::Label* label = engine::Label::createWithTTF(text, chartFont, chartFontSize);
    label->setTextColor(chartTextColor);
    label->setName(name);
    return label;
}

}  // namespace

StatisticsDialog* StatisticsDialog::create() { return engine::createAutoreleased<StatisticsDialog>(); }

// Commas go in from the right, so the positions still to come are not shifted. For 1234567 the
// first goes in at 4 and the next at 1, giving "1,234,567". The sign is added last, otherwise -123
// would come out as "-,123".
std::string StatisticsDialog::formatNumber(std::int64_t n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return n < 0 ? "-" + digits : digits;
}

std::string StatisticsDialog::formatPlayTime(int seconds) {
    // Negative times count as zero and leftover seconds are dropped. 3725 seconds are 62 minutes,
    // shown as 1 hour and "02" minutes. Hours are not broken into days, so they can grow large
    // enough to need commas.
    const int minutes = std::max(seconds, 0) / 60;
    const std::string twoDigits = (minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60);
    return fill(fill(LanguageSetting::Translate("StatsTime"), "h", formatNumber(minutes / 60)), "m", twoDigits);
}

// Stars outside the range are clamped, so a bar never leaves its track. Half the maximum on a
// chart 200 high gives 100.
float StatisticsDialog::barHeight(int stars, float chartHeight) {
    const int shown = std::clamp(stars, 0, ProfileStatistics::maxBandStars);
    return chartHeight * static_cast<float>(shown) / ProfileStatistics::maxBandStars;
}

bool StatisticsDialog::init() {
    if (!initTransition(Style::Slide, true) || !loadDialogRoot(layoutName)) return false;
    if (engine::Node* panel = Utils::require(dialogRoot, "statisticsPanel"))
        panel->setPositionY(engine::Director::getInstance()->getWinSize().height / 2);
    setText(dialogRoot, "statisticsTitle", LanguageSetting::Translate("StatsTitle"));
    setText(dialogRoot, "starChartTitle", LanguageSetting::Translate("StatsStarsByLevel"));
    // Taken once, after the layout has loaded, and shared by the rows and the chart.
    const ProfileStatistics stats = ProfileStatistics::of(*UserZindo::inst());
    fillRows(stats);
    buildChart(stats);
    if (auto* closeButton = Utils::require<engine::Button>(dialogRoot, "buttonClose"))
        closeButton->addClickEventListener([this](engine::Ref*) { close(); });
    presentDialog();
    return true;
}

void StatisticsDialog::fillRows(const ProfileStatistics& stats) {
    // Level 0 stands for no best level yet, and then a bare "0" replaces the sentence. Otherwise
    // the inner call fills in the score and the outer one the level.
    const std::string bestScore =
        stats.bestScoreLevel == 0 ? "0"
                                  : fill(fill(LanguageSetting::Translate("StatsScoreAtLevel"), "score",
                                              formatNumber(stats.bestScore)),
                                         "n", std::to_string(stats.bestScoreLevel));
    struct Row {
        const char* node;  // the row's "...Label" and "...Value" texts
        const char* key;
        std::string value;
    };
    const Row rows[] = {
        {"levelsWon", "StatsLevelsWon", std::to_string(stats.levelsWon) + " / " + std::to_string(UserZindo::MaxLevels)},
        {"bestScore", "StatsBestScore", bestScore},
        {"scoreSum", "StatsScoreSum", formatNumber(stats.bestScoreSum)},
        {"propsUsed", "StatsPropsUsed", formatNumber(stats.propsUsed)},
        {"eggs", "StatsEggs", formatNumber(stats.eggs)},
        {"birds", "StatsBirds", formatNumber(stats.birds)},
        {"longestCombo", "StatsLongestCombo", formatNumber(stats.longestCombo)},
        {"timePlayed", "StatsTimePlayed", formatPlayTime(stats.playSeconds)},
    };
    // The node name is a prefix: "eggs" leads to the texts "eggsLabel" and "eggsValue". Each half
    // is looked up on its own, so a missing one does not stop the other.
    for (const Row& row : rows) {
        // A row reads as a table: names flush left, values flush right.
        if (auto* label = setText(dialogRoot, std::string(row.node) + "Label", LanguageSetting::Translate(row.key)))
            label->setHorizontalAlignment(engine::Label::HAlign::LEFT);
        if (auto* value = setText(dialogRoot, std::string(row.node) + "Value", row.value))
            value->setHorizontalAlignment(engine::Label::HAlign::RIGHT);
    }
}

// Each band gets a faint track of the full height and a bar of its stars,
// its count above and its levels below.
void StatisticsDialog::buildChart(const ProfileStatistics& stats) {
    engine::Node* chart = Utils::require(dialogRoot, "starChart");
    if (!chart) return;
    const engine::Size size = chart->getContentSize();
    // Everything is derived from the size of the chart node, so resizing it in the layout rescales
    // the bars. The font size and text gaps stay fixed.
    const float bandWidth = size.width / ProfileStatistics::bandCount;
    const float barWidth = bandWidth * barShare;
    for (int band = 0; band < ProfileStatistics::bandCount; ++band) {
        const std::string number = std::to_string(band + 1);
        // The bar is centred in its band. With bands 100 wide the bar is 60 wide and has 20 free
        // on either side, so band index 2 has its left edge at 220 and its centre at 250.
        const float left = bandWidth * static_cast<float>(band) + (bandWidth - barWidth) / 2;
        const float centre = left + barWidth / 2;
        const int stars = stats.bandStars[static_cast<std::size_t>(band)];
        // Added before the bar, which shares its position and must be drawn over it.
        engine::LayerColor* track = engine::LayerColor::create(trackColor, barWidth, size.height);
        track->setPosition({left, 0});
        chart->addChild(track);
        engine::LayerColor* bar = engine::LayerColor::create(barColor, barWidth, barHeight(stars, size.height));
        bar->setPosition({left, 0});
        bar->setName(barPrefix + number);
        chart->addChild(bar);
        engine::Label* count = chartLabel(std::to_string(stars), barCountPrefix + number);
        // The label sits 18 above the top of the bar, so with no stars it stands just above the
        // base line. It prints the count as stored, while the height is clamped.
        count->setPosition({centre, barHeight(stars, size.height) + chartTextGap});
        chart->addChild(count);
        // With 20 levels to a band, band index 9 starts at 9 * 20 + 1 = 181 and ends at 200.
        const int first = band * ProfileStatistics::bandLevels + 1;
        engine::Label* range = chartLabel(std::to_string(first) + "-" + std::to_string(first + ProfileStatistics::bandLevels - 1),
                                          barRangePrefix + number);
        // Negative heights put the ranges below the chart's own area: even band indexes at -18,
        // odd ones at -48. The layout needs free room there.
        range->setPosition({centre, -chartTextGap - chartRangeRowGap * static_cast<float>(band % 2)});
        chart->addChild(range);
    }
}
