#pragma once
// What the program does when it goes to the background, comes back, and
// quits. The start-up code takes these over; until then they do what the
// game's rules ask of those moments: pause and resume the frame loop and the
// sounds, and quit cleanly (sounds stopped, the store flushed, the loop ended).
void enterBackground();
void enterForeground();
void quitGame();
