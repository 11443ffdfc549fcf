#pragma once
// The two ways the program runs: in a window, or drawing frames off-screen
// into a PNG file. Both return the process exit code.
#include "app/game/GameOptions.h"

// Asset roots, search paths and the writable directory from the options.
void configureFiles(const GameOptions& options);

int runWindow(const GameOptions& options);
int runScreenshot(const GameOptions& options);
