#include <cstdio>

#include "app/game/GameOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto options = parseGameOptions(args);
    if (!options) {
        std::fprintf(stderr, "pindora: %s\n%s", options.error().c_str(), gameUsage().c_str());
        return 2;
    }
    return 0;
}
