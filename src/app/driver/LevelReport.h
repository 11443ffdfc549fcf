#pragma once
// What both programs print of a level run: the run line and the state dump
// (docs/sim.md), so a run and its replay in either program read the same.
#include <cstdint>
#include <string>

#include "app/driver/Replay.h"
#include "board/GameLayer.h"

// "won", "lost" or "playing".
const char* resultOf(GameLayer::Outcome outcome);
// One JSON line: level, seed, player, result, stars, score, steps, frames.
std::string runLine(int level, std::uint32_t seed, const std::string& player, const GameLayer::Status& status,
                    long frames);
// One JSON line: the counters, goals, props left and every cell of both boards.
std::string levelDump(const GameLayer& layer);
ReplayOutcome outcomeOf(const GameLayer::Status& status, long frames);
