/*
 * Sets up, draws and animates one board cell. A new cell and a transformed one both pass through
 * initStarProperties, which stores the rule values first and then builds the label, the arrows and
 * the armature, because the look is chosen from the stored kind and hit points. An armature the
 * cell stops showing goes to a pool and is later taken back by name, so it has to be reset before
 * reuse. Animations start through playAnimation, and resetStarStates brings a moving cell back to
 * rest. All cells draw random colours from one shared generator.
 */
#include "fx/StarSprite.h"

#include <cassert>
#include <chrono>
#include <optional>
#include <random>

#include "core/GlobalNames.h"
#include "core/GlobalStarTables.h"
#include "core/Random.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/Armature.h"
#include "engine/Label.h"
#include "fx/AnimationManager.h"
#include "fx/CellArmaturePool.h"

namespace {

const std::string thresholdFont = "combo_threshold.fnt";
const std::string bridgeArrowFrame = "bridgeArrow.webp";
// A fraction of the cell width: at a width of about 97.07 an arrow's centre lies about 40.8 units
// from the middle, inside the half width of 48.5.
constexpr float arrowOffset = 0.42f;
constexpr float arrowHoverDistance = 6;
constexpr float arrowHoverPeriod = 0.8f;
// Higher than thresholdZOrder, so arrows are drawn over any label.
constexpr int arrowZOrder = 100;
constexpr int thresholdZOrder = 10;

// The generator is built on the first call and lives until the program ends, so the clock is read
// once. The cast keeps the low 32 bits of the nanosecond count, the part that changes fastest.
std::mt19937& colorGenerator() {
    static std::mt19937 generator(static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count()));
    return generator;
}

// What initialisation sets for a kind; the parameter list fills the rest.
struct KindProperties {
    bool selectable;
    bool passable;
    bool droppable;
    bool idle;
};

// The switch has no default, so a compiler that checks enum switches can point out a kind without
// a row. Only a value outside the enum reaches the assert; with asserts disabled it gets all flags
// false.
KindProperties kindProperties(StarType type) {
    switch (type) {
        case StarType::None: return {false, false, false, false};
        case StarType::Empty: return {false, true, false, false};
        case StarType::Normal: return {true, false, true, true};
        case StarType::Grass: return {false, true, false, false};
        case StarType::Eagle: return {false, false, true, true};
        case StarType::Egg: return {false, false, true, true};
        case StarType::Rabbit: return {true, false, true, true};
        case StarType::Cage: return {false, false, false, false};
        case StarType::SnowBlock: return {false, false, false, true};
        case StarType::BridgeHorizontal:
        case StarType::BridgeVertical:
        case StarType::BridgeFourWay: return {true, false, true, true};
        case StarType::Hatchery: return {false, false, false, false};
        case StarType::FeatherCrown: return {true, false, false, false};
        case StarType::IceBird1:
        case StarType::IceBird2:
        case StarType::IceBird3: return {false, false, true, true};
        case StarType::Owl: return {false, false, false, true};
        case StarType::WoodBird: return {true, false, true, false};
    }
    assert(false && "not a StarType");
    return {false, false, false, false};
}

// Colour of a bird-like kind: the first parameter, or random when absent or -1.
int colourFromParams(const std::vector<int>& params, const std::vector<int>& dropRates) {
    // With {-1, 3} a normal bird gets a random colour while the 3 stays its threshold, so -1 holds
    // the colour's place in the list.
    if (params.empty() || params[0] == -1) return StarSprite::randomColorIndex(dropRates);
    return StarSprite::colorParamToColorIndex(params[0]);
}

// Cages and crowns skip a leading -1 before their own number.
std::optional<int> coverParam(const std::vector<int>& params) {
    // {-1, 2} and {2} both give 2. {-1} and {} give nothing, and the caller's default applies: 1
    // hit point for a cage, state 0 for a crown.
    const std::size_t k = (!params.empty() && params[0] == -1) ? 1 : 0;
    if (k < params.size()) return params[k];
    return std::nullopt;
}

}  // namespace

StarSprite* StarSprite::create(int row, int col, float boardWidth, StarType type, const std::vector<int>& dropRates,
                               const std::vector<int>& params) {
    (void)boardWidth;
    return engine::createAutoreleased<StarSprite>(row, col, type, dropRates, params);
}

bool StarSprite::init(int rowIndex, int colIndex, StarType type, const std::vector<int>& dropRates,
                      const std::vector<int>& params) {
    if (!Sprite::init()) return false;
    row = rowIndex;
    col = colIndex;
    // Runs after the base initialisation because it adds children to this node.
    initStarProperties(this, type, dropRates, params);
    setScale(CellScale);
    originalScale = CellScale;
    return true;
}

StarSprite* StarSprite::create(const StarSprite* source) {
    // No kind or parameters are passed and initStarProperties is not called, so the copy gets no
    // threshold label or bridge arrows, and no colour is drawn from the generator.
    auto* copy = engine::createAutoreleased<StarSprite>();
    if (!copy) return nullptr;
    copy->row = source->row;
    copy->col = source->col;
    copy->starType = source->starType;
    copy->colorIndex = source->colorIndex;
    copy->isSelectable = source->isSelectable;
    copy->isPassable = source->isPassable;
    copy->isDroppable = source->isDroppable;
    copy->hasIdleAnimation = source->hasIdleAnimation;
    // Hit points and kind must be in place before buildArmature below, which picks the still
    // animation from them.
    copy->hitPoints = source->hitPoints;
    copy->explodeThreshold = source->explodeThreshold;
    copy->setPosition(source->getPosition());
    const auto& names = Global::starArmatures.at(source->starType);
    const int colour = source->colorIndex;
    copy->buildArmature(colour >= 0 && colour < static_cast<int>(names.size()) && colour != ColorIndex::Rainbow
                            ? names[static_cast<std::size_t>(colour)]
                            : names.front());
    copy->setScale(CellScale);
    copy->originalScale = CellScale;
    return copy;
}

// Works on a new cell and on one that already has a look. Every rule value is stored before
// anything is drawn; row, column, position and removal mark are left alone.
void StarSprite::initStarProperties(StarSprite* cell, StarType type, const std::vector<int>& dropRates,
                                    const std::vector<int>& params) {
    cell->starType = type;
    cell->inactiveSteps = -1;
    // Only forgets the action. Stopping it is the work of resetStarStates.
    cell->starAnimation = nullptr;
    cell->animationState = AnimationState::Still;

    const KindProperties kind = kindProperties(type);
    cell->isSelectable = kind.selectable;
    cell->isPassable = kind.passable;
    cell->isDroppable = kind.droppable;
    cell->hasIdleAnimation = kind.idle;

    // Kinds without a case of their own, such as Grass and Egg, keep these three values, and a
    // hatchery keeps the last two.
    int colour = ColorIndex::None;
    int points = -1;
    int threshold = -1;
    switch (type) {
        case StarType::Normal:
            colour = colourFromParams(params, dropRates);
            points = 1;
            // {2, 3} gives threshold 3; a list with the colour alone, or an empty one, gives 1.
            threshold = params.size() >= 2 ? params[1] : 1;
            break;
        case StarType::Rabbit:
            colour = colourFromParams(params, dropRates);
            points = 1;
            threshold = 0;
            break;
        case StarType::WoodBird:
            colour = colourFromParams(params, dropRates);
            points = 1;
            threshold = 1;
            break;
        case StarType::Eagle:
            colour = ColorIndex::Rainbow;
            points = 3;
            threshold = 0;
            break;
        case StarType::Cage:
            points = coverParam(params).value_or(1);
            threshold = 0;
            break;
        case StarType::SnowBlock:
            colour = ColorIndex::Rainbow;
            // The first number is taken as it stands; the leading -1 that coverParam skips has no
            // special meaning here.
            points = params.empty() ? 1 : params[0];
            threshold = 0;
            break;
        case StarType::BridgeHorizontal:
        case StarType::BridgeVertical:
        case StarType::BridgeFourWay:
            colour = ColorIndex::Rainbow;
            points = 1;
            threshold = 0;
            break;
        case StarType::Hatchery:
            // The loader refuses a hatchery without its colour; a bare one stays colourless.
            colour = params.empty() ? ColorIndex::None : colorParamToColorIndex(params[0]);
            break;
        case StarType::FeatherCrown:
            // The parameter is a state index, while the cell stores hit points. remainStill
            // converts back to choose the animation.
            points = featherStateIndexToHitPoints(coverParam(params).value_or(0));
            threshold = 0;
            break;
        case StarType::Owl:
            points = 1;
            threshold = 1;
            break;
        default:
            break;
    }
    cell->colorIndex = colour;
    cell->hitPoints = points;
    cell->explodeThreshold = threshold;

    if (type == StarType::Normal) {
        cell->updateThresholdLabel(params);
    } else if (cell->explodeThresholdLabel) {
        // A bird that turns into another kind loses its label. The tree owns the label and the
        // member is a plain pointer, so it must be cleared once the label is removed.
        cell->explodeThresholdLabel->removeFromParent();
        cell->explodeThresholdLabel = nullptr;
    }
    cell->addBridgeArrows();
    // Comes last because it reads the kind and hit points stored above.
    cell->buildArmature(armatureName(type, colour));
}

// {2, 3} shows "3". A later {2} only hides the label, ready for reuse, and an empty list removes
// it altogether.
void StarSprite::updateThresholdLabel(const std::vector<int>& params) {
    // Every bird has a threshold of at least 1 (a recolour hands it on), but
    // only a real one, above 1, is a mechanic the player needs to read.
    if (params.size() >= 2 && params[1] > 1) {
        const std::string text = std::to_string(params[1]);
        if (explodeThresholdLabel) {
            explodeThresholdLabel->setString(text);
            explodeThresholdLabel->setVisible(true);
        } else {
            // 873.6 / 9 is about 97.07, which puts the label about 34 units right of and below the
            // cell's origin, before the cell's own scale of 0.8 applies.
            const float w = getContentWidth(BoardWidth);
            explodeThresholdLabel = engine::Label::createWithBMFont(thresholdFont, text);
            explodeThresholdLabel->setPosition(0.35f * w, -0.35f * w);
            addChild(explodeThresholdLabel, thresholdZOrder);
        }
    } else if (!params.empty()) {
        if (explodeThresholdLabel) explodeThresholdLabel->setVisible(false);
    } else if (explodeThresholdLabel) {
        explodeThresholdLabel->removeFromParent();
        explodeThresholdLabel = nullptr;
    }
}

void StarSprite::addBridgeArrows() {
    struct ArrowPlace {
        float dx;
        float dy;
        float rotation;
        HoverMode hover;
    };
    // Left, right, up, down: the slots of `arrows`.
    static const std::array<ArrowPlace, 4> places = {{
        {-arrowOffset, 0, 0, HoverMode::Left},
        {arrowOffset, 0, 180, HoverMode::Right},
        {0, arrowOffset, 90, HoverMode::Up},
        {0, -arrowOffset, -90, HoverMode::Down},
    }};
    const bool horizontal = starType == StarType::BridgeHorizontal || starType == StarType::BridgeFourWay;
    const bool vertical = starType == StarType::BridgeVertical || starType == StarType::BridgeFourWay;
    if (!horizontal && !vertical) return;
    const float w = getContentWidth(BoardWidth);
    for (std::size_t slot = 0; slot < places.size(); ++slot) {
        // Slots 0 and 1 belong to horizontal bridges, 2 and 3 to vertical ones; a four-way bridge
        // passes for all four. Skipped slots are not written, so they must already be null.
        if (!(slot < 2 ? horizontal : vertical)) continue;
        const ArrowPlace& place = places[slot];
        auto* arrow = engine::Sprite::createWithSpriteFrameName(bridgeArrowFrame);
        arrow->setPosition(place.dx * w, place.dy * w);
        arrow->setRotation(place.rotation);
        addChild(arrow, arrowZOrder);
        AnimationManager::applyHover(arrow, place.hover, arrowHoverDistance, arrowHoverPeriod);
        arrows[slot] = arrow;
    }
}

void StarSprite::removeArrows() {
    for (auto& arrow : arrows) {
        if (arrow) arrow->removeFromParent();
        // Cleared because the tree owned the arrow. It also makes a second call harmless and keeps
        // the null slots that getArrows describes.
        arrow = nullptr;
    }
}

void StarSprite::transformStar(StarType type, const std::vector<int>& dropRates, const std::vector<int>& params) {
    // Must come before initStarProperties: addBridgeArrows fills the slots without looking at
    // them, so old arrows would stay on the cell with nothing pointing to them.
    removeArrows();
    initStarProperties(this, type, dropRates, params);
    setScale(CellScale);
    originalScale = CellScale;
}

// Falls back to the kind's first name when the colour has no entry of its own. A snow block
// carries Rainbow but still gets its first name, as only a normal bird has a rainbow entry. A kind
// missing from the table makes at() throw.
const std::string& StarSprite::armatureName(StarType type, int colorIndex) {
    const auto& names = Global::starArmatures.at(type);
    if (colorIndex >= 0 && colorIndex < ColorIndex::Rainbow && static_cast<std::size_t>(colorIndex) < names.size()) {
        return names[static_cast<std::size_t>(colorIndex)];
    }
    if (colorIndex == ColorIndex::Rainbow && type == StarType::Normal) return names.at(ColorIndex::Rainbow);
    return names.front();
}

// Weights 10, 20, 0, 0, 10 arrive as running totals 10, 30, 30, 30, 40. A drawn value of 12 is not
// below 10 but is below 30, so index 1 is returned; 35 passes all four tests and gives Red.
// Indexes 2 and 3 can't come up, because anything below 30 has already matched.
int StarSprite::randomColorIndex(const std::vector<int>& dropRates) {
    assert(dropRates.size() == 5);
    const std::uint64_t total = dropRates[4] > 0 ? static_cast<std::uint64_t>(dropRates[4]) : 0;
    if (total == 0) return ColorIndex::Yellow;
    // Exact rejection sampling on the 32-bit output, so every weight counts exactly.
    const std::uint64_t bucket = std::uint64_t{0xFFFFFFFFu} / total;
    std::uint64_t output = 0;
    do {
        output = colorGenerator()();
    } while (output >= bucket * total);
    const std::uint64_t value = output / bucket;
    for (int i = 0; i < 4; ++i) {
        if (value < static_cast<std::uint64_t>(dropRates[static_cast<std::size_t>(i)])) return i;
    }
    return ColorIndex::Red;
}

// Restarts the sequence for all cells, since they share the generator.
void StarSprite::seedColorGenerator(std::uint32_t seed) { colorGenerator().seed(seed); }

std::string StarSprite::colorGeneratorText() { return Utils::engineText(colorGenerator()); }

bool StarSprite::restoreColorGenerator(const std::string& text) { return Utils::readEngineText(text, colorGenerator()); }

float StarSprite::getContentWidth(float boardWidth) {
    static const float width = boardWidth / 9;
    return width;
}

engine::FiniteTimeAction* StarSprite::getFadeAction(float duration, std::uint8_t fromOpacity, std::uint8_t toOpacity) {
    // Opacity cascades from the cell to its armature.
    setCascadeOpacityEnabled(true);
    // The first step lasts no time: it sets the starting opacity when the action runs, whatever
    // the cell had before. The action is only returned, so the caller has to run it.
    return engine::Sequence::create(engine::FadeTo::create(0, fromOpacity), engine::FadeTo::create(duration, toOpacity));
}

namespace {

// A reused armature starts as a newly built one would: still, at normal speed,
// with nothing waiting on it. (Its first picture is put back once the cell
// has chosen its still animation, which shows a picture of its own.)
void resetArmature(engine::Armature* shown) {
    shown->stopAllActions();
    engine::ArmatureAnimation* animation = shown->getAnimation();
    animation->stop();
    // Lifts a pause left from the earlier use, which could otherwise hold up the next animation.
    animation->resume();
    animation->setSpeedScale(1);
    // The old callback may refer to things its earlier user has finished with.
    animation->setMovementEventCallFunc(nullptr);
    shown->setVisible(true);
    shown->setOpacity(255);
    shown->setColor(engine::Color3B::WHITE);
    shown->setScale(1);
    shown->setRotation(0);
}

// Leaves the picture alone if the armature has no animations. The first animation must hold at
// least one frame.
void showFirstPicture(engine::Armature* shown) {
    const auto& animations = shown->getArmatureData()->animations;
    if (!animations.empty()) shown->setSpriteFrame(animations.front().frames.front().image);
}

bool isBlank(StarType type) { return type == StarType::None || type == StarType::Empty; }

}  // namespace

void StarSprite::buildArmature(const std::string& name) {
    // Listeners were added for the old look. showColourLook goes straight to showArmature, so a
    // flicker keeps them.
    eventListeners.clear();
    // A hole or an empty board cell shows one blank picture that never
    // changes: its armature is built only when asked for, and kept off the
    // tree, so it is neither drawn nor updated every frame.
    if (isBlank(starType)) {
        parkArmature();
        return;
    }
    showArmature(name);
}

engine::Armature* StarSprite::getArmature() const {
    // A blank cell reaches this on its first request. The build changes the cell from a const
    // method, so the object itself must not have been declared const.
    if (!armature) const_cast<StarSprite*>(this)->showArmature(armatureName(starType, colorIndex));
    return armature.get();
}

void StarSprite::parkArmature() {
    if (!armature) return;
    if (!armaturePool) armaturePool = std::make_shared<CellArmaturePool>();
    armaturePool->put(armature);
    armature->removeFromParent();
    // Released last, so the cell's own reference keeps the armature alive while it leaves the
    // tree.
    armature.reset();
}

// Looks for the armature in three places, in order: the one already shown, the pool, and a new
// one. The kind and hit points must be current, because remainStill below reads them.
void StarSprite::showArmature(const std::string& name) {
    // Only armatures that loaded are reused, so a missing one is still reported each time.
    const auto reusable = [&](const engine::Armature* a) {
        return a->getArmatureData() && a->getArmatureName() == name;
    };
    bool reused = true;
    if (armature && reusable(armature)) {
        resetArmature(armature);
        // It goes behind the others, in the draw order and the order of updates,
        // where a newly built armature would go.
        reorderChild(armature, armature->getLocalZOrder());
        if (armature->isRunning()) {
            armature->unscheduleUpdate();
            armature->scheduleUpdate();
        }
    } else {
        // Taken before the current armature is parked, so the search cannot meet the one being
        // replaced. A cell that has not parked anything and shares no pool has none to search.
        engine::RefPtr<engine::Armature> next = armaturePool ? armaturePool->take(name) : nullptr;
        if (next) resetArmature(next);
        parkArmature();
        reused = next.get() != nullptr;
        armature = next ? next : engine::RefPtr<engine::Armature>(engine::Armature::create(name));
        // A blank armature stays off the tree and is kept alive by the member alone. Whatever the
        // source, it then gets a dispatcher bound to this cell, as a pooled one may still call its
        // former cell.
        if (!isBlank(starType)) addChild(armature);
        // One dispatcher serves every listener, so several can share a frame event.
        armature->getAnimation()->setFrameEventCallFunc([this](engine::Armature*, const std::string& event, int) {
            // Loops over a copy because a callback may add listeners or clear them through
            // resetStarStates. One added during the loop first hears the next event.
            const auto listeners = eventListeners;
            for (const auto& [listener, callback] : listeners) {
                if (listener == event) callback();
            }
        });
    }
    // resetArmature leaves the position alone, so an armature could otherwise keep an offset from
    // its earlier use.
    armature->setPosition(lookOffset());
    remainStill();
    // With 0 hit points, for example, a bird starts no still animation, and a reused armature
    // would go on showing the last picture of its earlier use.
    if (reused && armature->getAnimation()->getCurrentMovementID().empty()) showFirstPicture(armature);
}

// Holds one completion callback at a time: a new call replaces the earlier one without running it.
// Speed stays on the armature, so it is set on every call. On a blank cell this builds the
// armature.
void StarSprite::playAnimation(const std::string& name, bool loop, std::function<void()> onComplete, float timeScale) {
    engine::ArmatureAnimation* animation = getArmature()->getAnimation();
    animation->setSpeedScale(timeScale);
    if (onComplete) {
        // With loop set, onComplete runs at the end of every round, not just once.
        const engine::MovementEventType awaited =
            loop ? engine::MovementEventType::LOOP_COMPLETE : engine::MovementEventType::COMPLETE;
        animation->setMovementEventCallFunc(
            [awaited, onComplete = std::move(onComplete)](engine::Armature*, engine::MovementEventType type,
                                                          const std::string&) {
                if (type == awaited) onComplete();
            });
    } else {
        animation->setMovementEventCallFunc(nullptr);
    }
    animation->play(name, loop);
}

void StarSprite::addAnimationEventListener(const std::string& eventName, std::function<void()> callback) {
    // The same event name may be added twice; both callbacks then run, in the order added, each
    // time the event fires, until the list is cleared.
    eventListeners.emplace_back(eventName, std::move(callback));
}

void StarSprite::remainStill() {
    if (!armature) return;  // a blank armature starts still once it is built
    // Tested before the hit points, as a crown picks its animation by state index, even at 0 hit
    // points. Other kinds append the number itself, so an eagle with 3 plays the still animation
    // ending in 3.
    if (starType == StarType::FeatherCrown) {
        playAnimation(Global::featherStatePrefix + std::to_string(hitPointsToFeatherStateIndex(hitPoints)), false,
                      nullptr, 1);
    } else if (hitPoints != 0) {
        playAnimation(Global::starStillPrefix + std::to_string(hitPoints), false, nullptr, 1);
    }
}

engine::Vec2 StarSprite::lookOffset() const {
    return starType == StarType::FeatherCrown ? Global::featherCrownPosOffset : engine::Vec2::ZERO;
}

void StarSprite::showColourLook(int colorIndex) {
    // The parameter hides the member of the same name, which keeps its value. Calling again with
    // the cell's own colour brings the usual look back.
    if (!isBlank(starType)) showArmature(armatureName(starType, colorIndex));
}

void StarSprite::playIdleAnimation() {
    if (hitPoints != 0 && hasIdleAnimation) {
        playAnimation(Global::starIdlePrefix + std::to_string(hitPoints), false, nullptr, 1);
    }
}

void StarSprite::playExplodeAnimation() { playAnimation(Global::starExplodeArmName, false, nullptr, 1); }

void StarSprite::resetStarStates(const engine::Vec2& position, bool keepOtherActions) {
    if (keepOtherActions && animationState != AnimationState::Still) {
        // Stops this one action so that others on the cell, such as a fade, run on.
        if (starAnimation) stopAction(starAnimation);
    } else {
        stopAllActions();
    }
    // The member does not own the action, which may be gone once stopped.
    starAnimation = nullptr;
    if (armature) {
        armature->getAnimation()->stop();
        // The interrupted animation's callback is dropped without being run. Clearing it here
        // matters when remainStill plays nothing and so does not replace it.
        armature->getAnimation()->setMovementEventCallFunc(nullptr);
    }
    eventListeners.clear();
    // The offset is passed so that a crown returns to its own place in the cell and not to the
    // origin.
    if (armature) AnimationManager::stopStarIdleAnimation(armature.get(), lookOffset());
    setOpacity(255);
    remainStill();
    // A revolve, a wiggle or a sway stopped half way would leave the cell tilted.
    setRotation(0);
    setSkewX(0);
    setSkewY(0);
    setScale(originalScale);
    setPosition(position);
    // Changed only at the end, since the choice at the top depends on the old state.
    animationState = AnimationState::Still;
}
