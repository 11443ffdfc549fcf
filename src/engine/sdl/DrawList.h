#pragma once
// What one frame draws, in order: the node tree walked in draw order
// (children below zero, the node, the other children; equal z-orders in
// order of arrival), hidden subtrees skipped, each drawable node turned into
// an item with its transform to target pixels and its displayed colour.
// Upright items are placed on whole pixels (see snapToPixels in the source).
// A widget that is not bright (Widget::setBright(false)) has its picture drawn
// in grey, the brightness of each pixel kept; its title keeps its colours.
// Building the list needs no renderer, so draw order can be checked headless.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace engine::sdl {

struct DrawItem {
    enum class Kind { Fill, Picture, Text };

    Kind kind = Kind::Fill;
    const Node* node = nullptr;
    // Maps the node's local space (origin bottom left, y up) to target pixels.
    AffineTransform toPixels;
    // The part of local space covered, usually the content box.
    Rect box;
    // Displayed colour and opacity (for text, multiplied by its text colour later).
    Color4B color;
    // Adds light instead of covering (particles and streaks that ask for it).
    bool additive = false;
    // Inside a list view: only this part of the target,
    // in pixels, may change.
    bool clipped = false;
    Rect clip;

    // Picture: the image file (kept once for all items, so equal paths are
    // one pointer) and the part of it shown, in image pixels from the top left.
    const std::string* imagePath = nullptr;
    Rect source;
    bool flipX = false;
    bool flipY = false;
    // Drawn in grey: the picture of a widget set not bright (a dimmed button).
    bool grey = false;

    // Text: the label to draw (a button's title is a label outside the tree).
    const Label* label = nullptr;
};

// Where a picture name (sprite frame or file) lives; false when it names nothing.
struct PictureRef {
    std::string imagePath;
    Rect source;
};
using PictureResolver = std::function<bool(const std::string& name, PictureRef& out)>;

// The default resolver: sprite frames first, else picture files, as widgets
// look their pictures up.
bool resolvePictureByName(const std::string& name, PictureRef& out);

std::vector<DrawItem> buildDrawList(const Node& root, const AffineTransform& rootToPixels,
                                    const PictureResolver& resolve = resolvePictureByName);
// The same into `out`, which keeps its storage from frame to frame.
void buildDrawList(const Node& root, const AffineTransform& rootToPixels, std::vector<DrawItem>& out,
                   const PictureResolver& resolve = resolvePictureByName);

// A hash of everything that decides an item's pixels (for text, the
// label's text and style too), apart from where it lands: equal hashes at
// the same place mean the item looks the same.
std::uint64_t drawItemHash(const DrawItem& item);

}  // namespace engine::sdl
