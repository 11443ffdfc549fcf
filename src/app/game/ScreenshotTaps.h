#pragma once
// Taps for a screenshot run, so a shot can show a board mid-move: each
// listed cell is touched and released through the scene's touch listeners,
// as a finger would, once the level waits for a tap.
#include <functional>
#include <vector>

#include "app/game/GameOptions.h"
#include "engine/Result.h"

// `frame` advances the game by one frame (and draws it). A tap the level
// refuses, or one that comes after the level ended or while a dialog holds
// it, is reported on stderr and the next one is played. Fails when the
// running scene is no level waiting for a tap within minutes of game time.
// A press that finds no such node within seconds is reported and skipped.
engine::Status playBoardTaps(const std::vector<BoardTap>& taps, const std::function<void()>& frame);
