// pindora-sim: the game's rules with no window.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::puts("usage: pindora-sim --check-levels [--assets DIR]");
        return 0;
    }
    std::fprintf(stderr, "pindora-sim: no modes are available in this build yet\n");
    return 2;
}
