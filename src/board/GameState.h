#pragma once
// Where a level attempt stands; the turn driver acts on it every frame.
enum class GameState : int {
    Intro = 0,         // goals dialog and ready-go; no input
    Playing = 1,       // taps accepted, the clock runs
    Paused = 2,        // a dialog is open; nothing advances
    RainbowTime = 3,   // goals met, the bridges left on the board fire
    BonusTime = 4,     // remaining steps or seconds drop as bonus bombs
    Lost = 5,          // waits until the pending score is counted
    Won = 6,           // waits until the pending score is counted
    VictoryShown = 7,  // the win (or a 0-star loss) was processed
    LossShown = 8,     // the loss dialog is up
};
