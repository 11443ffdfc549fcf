#pragma once
// A share's outcome travels from its completion handler to the screen through
// the profile's two share flags (a later frame polls them), so a dialog that
// is gone when the outcome arrives is never touched.
namespace engine {
class Node;
}

namespace ShareOutcome {

// The completion handler's half: raise the flags and log the outcome.
void record(bool ok);
// The screen's half, every frame: when an outcome has arrived, take it and
// show the success or failure notice on `dialog`.
void showIfArrived(engine::Node* dialog, int zOrder);

}  // namespace ShareOutcome
