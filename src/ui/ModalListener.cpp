/*
 * Makes a touch-by-touch listener whose began handler accepts each touch, with swallowing set by
 * the caller.
 */
#include "ui/ModalListener.h"

engine::EventListenerTouchOneByOne* makeModalListener(bool swallow) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    return listener;
}
