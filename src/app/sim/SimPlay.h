#pragma once
// Playing levels headless: the bots' runs and the listed taps of --taps, on
// the real level scene driven frame by frame.
#include <string>

#include "app/sim/SimOptions.h"

// Exit codes: 0 done, 1 a run that never reached its outcome, 2 bad input.
int playRuns(const SimOptions& options);
int playTaps(const SimOptions& options);
