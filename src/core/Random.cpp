#include "core/Random.h"

#include <cassert>
#include <cmath>

namespace {

// Bumped by seedRandState so the helpers' private engines copy the shared one again.
unsigned seedGeneration = 0;

// A helper's own engine: a copy of the shared generator taken at first use.
class PrivateEngine {
public:
    std::mt19937& get() {
        if (!m_copied || m_generation != seedGeneration) {
            m_engine = Utils::randState();
            m_generation = seedGeneration;
            m_copied = true;
        }
        return m_engine;
    }

private:
    std::mt19937 m_engine;
    unsigned m_generation = 0;
    bool m_copied = false;
};

// Rounding in a float distribution can produce the upper bound itself; keep the interval half-open.
float belowUpper(float value, float lower, float upper) {
    return value < upper ? value : std::nextafter(upper, lower);
}

}  // namespace

namespace Utils {

std::mt19937& randState() {
    static std::mt19937 engine;  // default seed 5489
    return engine;
}

void seedRandState(std::uint32_t seed) {
    randState().seed(seed);
    ++seedGeneration;
}

int randInt(int a, int b) {
    assert(a <= b);
    return std::uniform_int_distribution<int>(a, b)(randState());
}

float randReal(float a, float b) {
    assert(a < b);
    return belowUpper(std::uniform_real_distribution<float>(a, b)(randState()), a, b);
}

bool randBool() {
    static PrivateEngine engine;
    return std::uniform_int_distribution<int>(0, 1)(engine.get()) == 1;
}

float randFloat01() {
    static PrivateEngine engine;
    return belowUpper(std::uniform_real_distribution<float>(0.0f, 1.0f)(engine.get()), 0.0f, 1.0f);
}

int randSign() {
    static PrivateEngine engine;
    return std::uniform_int_distribution<int>(0, 1)(engine.get()) == 1 ? 1 : -1;
}

}  // namespace Utils
