#pragma once
// A touch listener that claims every touch, so a dialog keeps taps away from
// what lies below it (swallow) or only watches them (no swallow).
#include "engine/EventListener.h"

engine::EventListenerTouchOneByOne* makeModalListener(bool swallow);
