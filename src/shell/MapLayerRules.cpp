// The map's plain rules: which segments show, what entering costs, what the
// overlay reveals. Kept apart from the nodes so they read (and test) as data.
#include <cstdio>

#include "core/GlobalConstants.h"
#include "profile/UserZindo.h"
#include "shell/MapLayer.h"

MapLayer::SegmentChoice MapLayer::chooseSegments(int cameraLevel) {
    const int group = cameraLevel / levelsPerGroup;
    const int type = cameraLevel % levelsPerGroup / buttonsPerSegment;
    SegmentChoice choice;
    // Near either end of the map the five segments of the end group show, so
    // the stack never reaches past level 1 or level 200.
    if ((group == 0 && type < 2) || (group == groupCount - 1 && type >= 3)) {
        for (int i = 0; i < segmentCount; ++i) choice[i] = {group, i};
        return choice;
    }
    for (int k = -2; k <= 2; ++k) {
        const int level = cameraLevel + buttonsPerSegment * k;
        choice[k + 2] = {level / levelsPerGroup, ((type + k) % segmentCount + segmentCount) % segmentCount};
    }
    return choice;
}

MapLayer::Segment MapLayer::segmentBelow(Segment above) {
    const int type = (above.type + segmentCount - 1) % segmentCount;
    return {type == segmentCount - 1 ? above.group - 1 : above.group, type};
}

MapLayer::Segment MapLayer::segmentAbove(Segment below) {
    const int type = (below.type + 1) % segmentCount;
    return {type == 0 ? below.group + 1 : below.group, type};
}

int MapLayer::entryStaminaCost(int boosterCharges) {
    return boosterCharges == Global::MaxBoosterCharges ? Global::BoosterStaminaCost : Global::NormalStaminaCost;
}

bool MapLayer::isResetVisible(int nextLevel) { return nextLevel > Global::resetLevelThreshold; }

bool MapLayer::staminaMaskTwinkles(int stamina, int shareQuota) {
    return (Global::MaxStamina - stamina >= Global::ShareStaminaBonus && shareQuota >= 1) || stamina < 5;
}

std::string MapLayer::tryStatisticsText() {
    std::string text;
    int entries = 0;
    for (int level = 1; level <= UserZindo::MaxLevels; ++level) {
        const std::vector<int> tries = UserZindo::inst()->getNumOfTries(level);
        if (tries.empty() || tries[0] == 0) continue;
        if (entries > 0 && entries % 4 == 0) text += "\n";
        auto at = [&tries](std::size_t i) { return i < tries.size() ? tries[i] : 0; };
        char entry[64];
        std::snprintf(entry, sizeof entry, "(%d, %d, %d, %d)\t", level, at(0), at(1), at(2));
        text += entry;
        ++entries;
    }
    return text;
}

std::string MapLayer::countdownText(int secondsLeft, bool english) {
    char text[32];
    std::snprintf(text, sizeof text, english ? "%.2d:%.2d +1" : "%.2d:%.2d\xE5\x90\x8E+1", secondsLeft / 60,
                  secondsLeft % 60);
    return text;
}
