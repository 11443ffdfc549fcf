#include "core/Random.h"

#include <array>
#include <cassert>
#include <cmath>
#include <sstream>
#include <vector>

namespace {

// Bumped by seedRandState so the helpers' private engines copy the shared one again.
unsigned seedGeneration = 0;

// A helper's own engine: a copy of the shared generator taken at first use.
class PrivateEngine {
public:
    // "-" while it has not copied the shared generator since the last seeding.
    std::string text() const {
        if (!m_copied || m_generation != seedGeneration) return "-";
        return Utils::engineText(m_engine);
    }
    static bool parse(const std::string& text, std::mt19937& engine) { return text == "-" || Utils::readEngineText(text, engine); }
    void restore(const std::string& text, const std::mt19937& engine) {
        m_copied = text != "-";
        m_generation = seedGeneration;
        if (m_copied) m_engine = engine;
    }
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

PrivateEngine boolEngine;
PrivateEngine floatEngine;
PrivateEngine signEngine;

// Lines: the shared generator, then the three helpers' engines.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

namespace Utils {

std::string engineText(const std::mt19937& engine) {
    std::ostringstream out;
    out << engine;
    return out.str();
}

bool readEngineText(const std::string& text, std::mt19937& engine) {
    // The whole text must be one engine's state, nothing before or after it.
    std::istringstream in(text);
    std::mt19937 read;
    in >> read;
    if (in.fail()) return false;
    in >> std::ws;
    if (!in.eof()) return false;
    engine = read;
    return true;
}

std::string randomStateText() {
    return engineText(randState()) + "\n" + boolEngine.text() + "\n" + floatEngine.text() + "\n" + signEngine.text();
}

bool restoreRandomState(const std::string& text) {
    const std::vector<std::string> lines = splitLines(text);
    if (lines.size() != 4) return false;
    std::mt19937 shared;
    if (!Utils::readEngineText(lines[0], shared)) return false;
    std::array<std::mt19937, 3> own;
    std::array<PrivateEngine*, 3> engines = {&boolEngine, &floatEngine, &signEngine};
    for (std::size_t i = 0; i < engines.size(); ++i)
        if (!engines[i]->parse(lines[i + 1], own[i])) return false;
    randState() = shared;
    for (std::size_t i = 0; i < engines.size(); ++i) engines[i]->restore(lines[i + 1], own[i]);
    return true;
}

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
    return std::uniform_int_distribution<int>(0, 1)(boolEngine.get()) == 1;
}

float randFloat01() {
    return belowUpper(std::uniform_real_distribution<float>(0.0f, 1.0f)(floatEngine.get()), 0.0f, 1.0f);
}

int randSign() {
    return std::uniform_int_distribution<int>(0, 1)(signEngine.get()) == 1 ? 1 : -1;
}

}  // namespace Utils
