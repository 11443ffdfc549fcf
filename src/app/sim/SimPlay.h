#pragma once
// Playing levels headless: the bots' runs and the listed taps of --taps, on
// the real level scene driven frame by frame.
#include <string>
#include <vector>

#include "app/sim/SimOptions.h"

// Exit codes: 0 done, 1 a run that never reached its outcome, 2 bad input.
int playRuns(const SimOptions& options);
int playTaps(const SimOptions& options);
// Plays a replay file back; 1 when the outcome differs from the recorded one.
int playReplay(const SimOptions& options);

// Plays the tutorial of every tutorial level under the asset root once per
// seed 0..seeds-1, closing panels, using free props and tapping highlighted
// cells, and names each step that had to be released because none of its
// cells could be tapped, and each tutorial that never ended.
std::vector<std::string> checkTutorialPlays(const std::string& assetRoot, int seeds);
