#pragma once
// A "please wait" panel over the running scene while the profile is written
// or a purchase is dealt with.
#include <string>

#include "ui/TransitionLayer.h"

class LoadingDialog : public TransitionLayer {
public:
    static inline const std::string layoutName = "LoadingLayer.csb";
    static constexpr int zOrder = 200;

    // The dialog, already on the running scene; nullptr when there is no
    // scene or the layout cannot be loaded.
    static LoadingDialog* startLoading(const std::string& text, float backgroundScale);
    bool init(const std::string& text, float backgroundScale);
    // Exit animation, then removal.
    void close() { TransitionLayer::close(); }
};
