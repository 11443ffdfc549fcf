/*
 * Parses a particle description into a range-checked config and simulates the particles it
 * describes. A file that cannot be loaded is reported and yields an inactive system. Once the node
 * enters the scene, update runs each frame: it emits new particles while the system is active,
 * then moves, ages and discards the live ones. Ending emission leaves those already in flight to
 * play out.
 */
#include "engine/ParticleSystem.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/AssetReport.h"
#include "engine/FileUtils.h"
#include "engine/MiniXml.h"

namespace engine {

namespace {

// A missing attribute gives the fallback, but one that is present must be a number to its last
// character. "12px" fails because parsing stops at the p, "" by the separate test, and "nan" or an
// overflowing "1e99" by the finite test.
Result<float> real(const XmlElement& e, const char* key, float fallback, const std::string& source) {
    const std::string* text = e.attribute(key);
    if (!text) return fallback;
    char* end = nullptr;
    float v = std::strtof(text->c_str(), &end);
    if (text->empty() || *end != '\0' || !std::isfinite(v))
        return fail(xmlWhere(source, e) + "'" + key + "' is not a number: '" + *text + "'");
    return v;
}

// "x,y" or "r,g,b,a" as numbers.
Result<std::vector<float>> list(const XmlElement& e, const char* key, std::size_t count, const std::string& source) {
    const std::string* text = e.attribute(key);
    std::vector<float> values;
    // An empty result tells the caller the attribute is absent; a present but empty one fails the
    // count check below.
    if (!text) return values;
    const char* p = text->c_str();
    while (*p) {
        char* end = nullptr;
        float v = std::strtof(p, &end);
        if (end == p || !std::isfinite(v)) break;
        values.push_back(v);
        p = end;
        if (*p == ',') ++p;
    }
    // Leftover text means the loop stopped at something unreadable, as with the x in "1,x".
    if (*p || values.size() != count)
        return fail(xmlWhere(source, e) + "'" + key + "' must be " + std::to_string(count) +
                    " numbers separated by commas");
    return values;
}

Result<Color4B> colour(const XmlElement& e, const char* key, Color4B fallback, const std::string& source) {
    Result<std::vector<float>> v = list(e, key, 4, source);
    if (!v) return Error{v.error()};
    if (v->empty()) return fallback;
    // Checked before rounding, so the conversion below always fits a byte: 254.6 becomes 255.
    for (float c : *v)
        if (c < 0 || c > 255) return fail(xmlWhere(source, e) + "'" + key + "' components must be 0 to 255");
    auto b = [](float c) { return static_cast<std::uint8_t>(std::lround(c)); };
    return Color4B(b((*v)[0]), b((*v)[1]), b((*v)[2]), b((*v)[3]));
}

}  // namespace

Result<ParticleConfig> parseParticleConfig(const std::string& text, const std::string& source) {
    Result<XmlElement> root = parseXml(text, source);
    if (!root) return Error{root.error()};
    const XmlElement& e = *root;
    if (e.name != "particles") return fail(xmlWhere(source, e) + "expected <particles>, found <" + e.name + ">");
    ParticleConfig c;
    if (const std::string* texture = e.attribute("texture")) c.texture = *texture;

    struct Field {
        const char* key;
        float* target;
    };
    // Held as floats until checked. The total starts at 0, which the range check refuses, so
    // leaving it out is an error.
    float total = 0, duration = -1;
    const Field fields[] = {{"total", &total},           {"duration", &duration},
                            {"life", &c.life},           {"lifeVariance", &c.lifeVariance},
                            {"speed", &c.speed},         {"speedVariance", &c.speedVariance},
                            {"angle", &c.angle},         {"angleVariance", &c.angleVariance},
                            {"startSize", &c.startSize}, {"endSize", &c.endSize}};
    // Each target's present value is its fallback, so an omitted attribute keeps the default.
    for (const Field& f : fields) {
        Result<float> v = real(e, f.key, *f.target, source);
        if (!v) return Error{v.error()};
        *f.target = *v;
    }
    if (total < 1 || total > 10000 || total != std::floor(total))
        return fail(xmlWhere(source, e) + "'total' must be a whole number from 1 to 10000");
    // The emission rate divides by life, so zero cannot be allowed.
    if (c.life <= 0) return fail(xmlWhere(source, e) + "'life' must be above 0");
    if (duration != -1 && duration < 0)
        return fail(xmlWhere(source, e) + "'duration' must be -1 (for ever) or at least 0");
    c.total = static_cast<int>(total);
    c.duration = duration;

    Result<std::vector<float>> gravity = list(e, "gravity", 2, source);
    if (!gravity) return Error{gravity.error()};
    if (!gravity->empty()) c.gravity = {(*gravity)[0], (*gravity)[1]};
    Result<Color4B> start = colour(e, "startColor", c.startColor, source);
    if (!start) return Error{start.error()};
    c.startColor = *start;
    Result<Color4B> end = colour(e, "endColor", c.endColor, source);
    if (!end) return Error{end.error()};
    c.endColor = *end;
    if (const std::string* additive = e.attribute("additive")) {
        if (*additive != "true" && *additive != "false")
            return fail(xmlWhere(source, e) + "'additive' must be true or false");
        c.additive = *additive == "true";
    }
    return c;
}

ParticleSystem* ParticleSystem::create(const std::string& fileName) {
    FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(fileName);
    // Starts out as a failure, so a file that is not found takes the same reporting path as one
    // that cannot be read or parsed.
    Result<ParticleConfig> config = fail(fileName + ": particle file not found");
    if (!path.empty()) {
        Result<std::string> text = files.getStringFromFile(path);
        config = text ? parseParticleConfig(*text, path) : Result<ParticleConfig>(Error{text.error()});
    }
    if (config) return createWithConfig(*config);
    AssetReport::missing(config.error());
    ParticleSystem* empty = createWithConfig({});
    empty->m_active = false;
    return empty;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    return createAutoreleased<ParticleSystem>(config);
}

bool ParticleSystem::init(const ParticleConfig& config) {
    m_config = config;
    // Emission stops at the total, so the list never outgrows this reservation. A negative total
    // counts as zero.
    m_particles.reserve(static_cast<std::size_t>(std::max(0, config.total)));
    return true;
}

// Drops the live particles and starts emission over; with a total of zero the system stays
// inactive.
void ParticleSystem::resetSystem() {
    m_particles.clear();
    m_elapsed = 0;
    m_emitCounter = 0;
    m_active = m_config.total > 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Returns a value from -variance to +variance: with variance 10, a unit of 0.75 gives 5. The seed
// must not be zero, since xorshift would then stay at zero.
float ParticleSystem::spread(float variance) {
    // xorshift32: enough for looks, and independent of the game's generators.
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    float unit = static_cast<float>(m_seed) / 4294967295.0f;  // 0..1
    return variance * (unit * 2 - 1);
}

void ParticleSystem::emit() {
    const ParticleConfig& c = m_config;
    float angle = (c.angle + spread(c.angleVariance)) * std::numbers::pi_v<float> / 180;
    float speed = c.speed + spread(c.speedVariance);
    // The floor matters when the variance exceeds the life, and keeps the age / life division in
    // update valid.
    double life = std::max(0.01f, c.life + spread(c.lifeVariance));
    m_particles.push_back(
        {{0, 0}, {std::cos(angle) * speed, std::sin(angle) * speed}, c.startSize, c.startColor, 0, life});
}

void ParticleSystem::update(float dt) {
    const ParticleConfig& c = m_config;
    if (m_active && c.total > 0 && c.duration == 0) {
        // A burst: everything at once.
        while (m_particles.size() < static_cast<std::size_t>(c.total)) emit();
        m_active = false;
    } else if (m_active && c.total > 0) {
        // Emission rate keeps `total` alive on average lives.
        double rate = c.total / static_cast<double>(c.life);
        // Fractions carry over between frames. A total of 100 with life 2 gives 50 a second, so at
        // dt 0.016 the counter reaches 0.8, then 1.6, which emits one and keeps 0.6.
        m_emitCounter += dt * rate;
        while (m_emitCounter >= 1 && m_particles.size() < static_cast<std::size_t>(c.total)) {
            emit();
            m_emitCounter -= 1;
        }
        // While the list is full the counter would keep growing; the cap prevents a sudden burst
        // when places come free.
        m_emitCounter = std::min(m_emitCounter, 1.0);
        m_elapsed += dt;
        // A duration of -1 never gets here, so emission goes on until something else stops it.
        if (c.duration >= 0 && m_elapsed >= c.duration) m_active = false;
    }
    auto mix = [](std::uint8_t a, std::uint8_t b, float t) {
        // The bytes are promoted to int, so a falling channel works too: 200 to 100 at t 0.25
        // gives 175.
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
    };
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity += c.gravity * dt;
        p.position += p.velocity * dt;
        // Age can pass life in a particle's last step; the clamp keeps size and colour from
        // overshooting their end values.
        float t = static_cast<float>(std::min(1.0, p.age / p.life));
        p.size = c.startSize + (c.endSize - c.startSize) * t;
        p.color = {mix(c.startColor.r, c.endColor.r, t), mix(c.startColor.g, c.endColor.g, t),
                   mix(c.startColor.b, c.endColor.b, t), mix(c.startColor.a, c.endColor.a, t)};
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.life; });
    // Must stay the last statement: removal may release the final reference and free this object.
    if (m_autoRemove && !m_active && m_particles.empty()) removeFromParent();
}

}  // namespace engine
