#pragma once
// The tutorial's dimming over the scene: the highlights lay it, and the
// tutorial raises the panel a step explains above it and keeps its dialog
// clear of the raised parts, so both read the same shares.

namespace TutorialDimming {

// A panel (or prop button) a step explains, above the dimming.
inline constexpr int raisedZOrder = 50;
// Parts of the screen height the three dimming layers cover: top panel, board, bottom panel.
// The top one reaches down past the goal and condition panels hanging under the top board.
inline constexpr float topShare = 0.26f;
inline constexpr float boardShare = 0.641f;
inline constexpr float bottomShare = 0.099f;

}  // namespace TutorialDimming
