/*
 * Keeps SDL controller handles by joystick instance id, because added() gets a device index while
 * removed() gets the instance id, and the two numbers need not match.
 */
#include "engine/sdl/Gamepads.h"

#include <SDL.h>

#include "engine/Log.h"

namespace engine::sdl {

Result<std::unique_ptr<Gamepads>> Gamepads::start() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return fail(std::string("gamepads: ") + SDL_GetError());
    return std::unique_ptr<Gamepads>(new Gamepads());
}

Gamepads::~Gamepads() {
    // The pads are closed while the subsystem that owns them is still running.
    for (auto& [id, pad] : m_pads) SDL_GameControllerClose(pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::added(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        logMessage(LogLevel::Warning, "pindora: gamepad %d: %s\n", deviceIndex, SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL reports pads present at start-up as added too; open each once.
    if (m_pads.count(id)) {
        // SDL counts opens per controller, so this close only gives back the extra one; the handle
        // in the map stays open.
        SDL_GameControllerClose(pad);
        return;
    }
    m_pads[id] = pad;
}

void Gamepads::removed(int instanceId) {
    auto it = m_pads.find(instanceId);
    if (it == m_pads.end()) return;
    SDL_GameControllerClose(it->second);
    m_pads.erase(it);
}

}  // namespace engine::sdl
