#pragma once
// The game controllers plugged in: each is opened when SDL reports it (at
// start-up too) and closed when it goes, so its buttons and stick arrive as
// controller events for InputTranslator. Owns SDL's game-controller
// subsystem while it lives; without one (no joystick support) it reports the
// reason and the game plays on without a pad.
#include <map>
#include <memory>
#include <string>

#include <SDL_gamecontroller.h>

#include "engine/Result.h"

namespace engine::sdl {

class Gamepads {
public:
    static Result<std::unique_ptr<Gamepads>> start();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Opens a pad for SDL's device index / closes the one of a joystick instance id.
    void added(int deviceIndex);
    void removed(int instanceId);
    int count() const { return static_cast<int>(m_pads.size()); }

private:
    Gamepads() = default;
    std::map<int, SDL_GameController*> m_pads;  // by joystick instance id
};

}  // namespace engine::sdl
