#pragma once
// Particle bursts and emitters described by small files (".plist" names;
// format in docs/engine.md). The simulation runs headless (positions, sizes,
// colours, lifetimes) so timing and clean-up work without a renderer; the
// renderer draws the particles as they are. Variance draws come from the
// system's own generator with a fixed seed, so a burst looks the same every
// run and never touches the game's random numbers.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Result.h"

namespace engine {

struct ParticleConfig {
    std::string texture;
    int total = 0;          // most particles alive at once
    double duration = -1;   // emission time in seconds; -1 emits for ever, 0 is one burst of `total`
    float life = 1, lifeVariance = 0;
    float speed = 0, speedVariance = 0;
    float angle = 90, angleVariance = 0;  // degrees, counter-clockwise from +x
    Vec2 gravity;
    float startSize = 16, endSize = 16;
    Color4B startColor = Color4B::WHITE;
    Color4B endColor = Color4B::WHITE;
    bool additive = false;
};

// `source` names the text in errors ("file:line: what").
Result<ParticleConfig> parseParticleConfig(const std::string& text, const std::string& source);

class ParticleSystem : public Node {
public:
    struct Particle {
        Vec2 position;  // relative to the system
        Vec2 velocity;
        float size;
        Color4B color;
        double age;
        double life;
    };

    // A missing or malformed file is reported and the system emits nothing.
    static ParticleSystem* create(const std::string& fileName);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    using Node::init;
    bool init(const ParticleConfig& config);

    const ParticleConfig& getConfig() const { return m_config; }
    const std::vector<Particle>& getParticles() const { return m_particles; }
    std::size_t getParticleCount() const { return m_particles.size(); }
    // Still emitting.
    bool isActive() const { return m_active; }
    void stopSystem() { m_active = false; }
    void resetSystem();
    // Removes the system from its parent once it stopped emitting and the
    // last particle died.
    void setAutoRemoveOnFinish(bool remove) { m_autoRemove = remove; }

    void onEnter() override;
    void update(float dt) override;

private:
    void emit();
    float spread(float variance);

    ParticleConfig m_config;
    std::vector<Particle> m_particles;
    double m_elapsed = 0;
    double m_emitCounter = 0;
    bool m_active = true;
    bool m_autoRemove = false;
    std::uint32_t m_seed = 0x9e3779b9u;
};

}  // namespace engine
