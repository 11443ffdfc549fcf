#pragma once
// The base of every dialog: its layout (dialogRoot), an optional dimming layer,
// and the enter and exit animations of its style. A dialog calls its callback
// after its exit animation, then it is gone.
#include <functional>
#include <string>

#include "engine/Layer.h"
#include "engine/Types.h"

class TransitionLayer : public engine::Layer {
public:
    enum class Style : int { Slide = 1, SlideWithTitle = 2, Pop = 3 };

    // Run the style's animation on node (the dialog's root) and call callback
    // when the movement ends.
    void playEnterAnimation(engine::Node* node, std::function<void()> callback);
    void playExitAnimation(engine::Node* node, std::function<void()> callback);

    // The usual close: press sound, exit animations, removal, then callback.
    // A second close while one is under way is ignored, so a quick double tap
    // cannot remove the dialog or report its result twice.
    void close(std::function<void()> callback = {});
    bool isClosing() const { return closing; }

    engine::Node* getDialogRoot() const { return dialogRoot; }
    engine::LayerColor* getDimLayer() const { return dimLayer; }
    Style getStyle() const { return style; }
    float getSlideDistance() const { return slideDistance; }

protected:
    // Set-up shared by every dialog: style, slide distance and (optionally) the
    // dimming layer. Derived dialogs call it first in their init.
    bool initTransition(Style dialogStyle, bool withDimLayer);
    // Loads the layout as dialogRoot; false (reported by the loader) when the
    // file is missing or bad.
    bool loadDialogRoot(const std::string& layoutName);
    // The last steps of every dialog's set-up: block touches below, enter
    // animation, English font.
    void presentDialog(bool swallowTouches = true);

    // Hooks for dialogs with extra panels that move with the dialog.
    virtual void playExtraEnterAnimations() {}
    virtual void playExtraExitAnimations() {}

    engine::Node* dialogRoot = nullptr;
    engine::LayerColor* dimLayer = nullptr;
    Style style = Style::Slide;
    float slideDistance = 0;

private:
    void finishEnter();
    std::function<void()> pendingEnterCallback;
    bool entering = false;
    bool closing = false;
};
