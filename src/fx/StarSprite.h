#pragma once
// One board cell: a bird, a special block, an empty board cell or a hole. It
// carries what the rules read (kind, colour, flags, hit points, explode
// threshold, animation state) and draws itself as an armature.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Enums.h"
#include "engine/Sprite.h"

namespace engine {
class Action;
class Armature;
class FiniteTimeAction;
class Label;
}  // namespace engine

class CellArmaturePool;

// Final, so the group search's many property reads on StarSprite pointers
// are direct calls.
class StarSprite final : public engine::Sprite {
public:
    static constexpr float CellScale = 0.8f;
    // Width of the 9-column board in design units; a cell is a ninth of it.
    static constexpr float BoardWidth = 873.6f;

    // A cell of `type` at (row, col), its properties set from the level's
    // cumulative drop rates and its parameter list. The board width is not used.
    static StarSprite* create(int row, int col, float boardWidth, StarType type, const std::vector<int>& dropRates,
                              const std::vector<int>& params);
    // A look-alike of `source` (kind, colour, flags, points, position) for effects.
    static StarSprite* create(const StarSprite* source);

    static void initStarProperties(StarSprite* cell, StarType type, const std::vector<int>& dropRates,
                                   const std::vector<int>& params);
    // Turns the cell into another kind in place; row, column, position,
    // removal mark and parent stay.
    void transformStar(StarType type, const std::vector<int>& dropRates, const std::vector<int>& params);

    // A colour drawn by the cumulative drop rates from the cell generator,
    // an MT19937 of its own seeded from the clock. All weights 0 gives yellow.
    static int randomColorIndex(const std::vector<int>& dropRates);
    // Test and simulator hook: restarts the cell generator from `seed`.
    static void seedColorGenerator(std::uint32_t seed);
    // The cell generator's state as text, and back (false for another text), for a saved attempt.
    static std::string colorGeneratorText();
    static bool restoreColorGenerator(const std::string& text);

    // Stops the cell's actions (only its star animation when keepOtherActions
    // and the cell is not still) and its armature, and puts it back at
    // `position` as a still, upright cell of its original scale.
    void resetStarStates(const engine::Vec2& position, bool keepOtherActions);
    void remainStill();
    // Shows the look of the cell's kind in another colour, for a flicker;
    // the colour the rules read stays until the cell is recoloured.
    void showColourLook(int colorIndex);
    void playIdleAnimation();
    void playExplodeAnimation();
    void playAnimation(const std::string& name, bool loop, std::function<void()> onComplete, float timeScale);
    void addAnimationEventListener(const std::string& eventName, std::function<void()> callback);
    // Fades the cell and its armature from one opacity to another.
    engine::FiniteTimeAction* getFadeAction(float duration, std::uint8_t fromOpacity, std::uint8_t toOpacity);

    // The cell size: computed once from the first board width (boardWidth / 9)
    // and returned unchanged afterwards.
    static float getContentWidth(float boardWidth);

    static int colorParamToColorIndex(int param) { return ::colorParamToColorIndex(param); }
    static int colorIndexToColorParam(int index) { return ::colorIndexToColorParam(index); }
    static int hitPointsToFeatherStateIndex(int hitPoints) { return ::hitPointsToFeatherStateIndex(hitPoints); }
    static int featherStateIndexToHitPoints(int index) { return ::featherStateIndexToHitPoints(index); }

    // The armature name and atlas a kind and colour are drawn with.
    static const std::string& armatureName(StarType type, int colorIndex);

    virtual StarType getStarType() const { return starType; }
    virtual int getRow() const { return row; }
    virtual void setRow(int value) { row = value; }
    virtual int getCol() const { return col; }
    virtual void setCol(int value) { col = value; }
    virtual float getOriginalScale() const { return originalScale; }
    virtual int getColorIndex() const { return colorIndex; }
    virtual void setColorIndex(int value) { colorIndex = value; }
    virtual int getHitPoints() const { return hitPoints; }
    virtual void setHitPoints(int value) { hitPoints = value; }
    virtual int getExplodeThreshold() const { return explodeThreshold; }
    virtual void setExplodeThreshold(int value) { explodeThreshold = value; }
    virtual bool getIsNeedRemove() const { return isNeedRemove; }
    virtual void setIsNeedRemove(bool value) { isNeedRemove = value; }
    virtual bool getIsSelectable() const { return isSelectable; }
    virtual void setIsSelectable(bool value) { isSelectable = value; }
    virtual bool getIsPassable() const { return isPassable; }
    virtual void setIsPassable(bool value) { isPassable = value; }
    virtual bool getIsDroppable() const { return isDroppable; }
    virtual void setIsDroppable(bool value) { isDroppable = value; }
    virtual bool getHasIdleAnimation() const { return hasIdleAnimation; }
    virtual engine::Label* getExplodeThresholdLabel() const { return explodeThresholdLabel; }
    virtual void setExplodeThresholdLabel(engine::Label* label) { explodeThresholdLabel = label; }
    virtual AnimationState getAnimationState() const { return animationState; }
    virtual void setAnimationState(AnimationState state) { animationState = state; }
    virtual engine::Action* getStarAnimation() const { return starAnimation; }
    virtual void setStarAnimation(engine::Action* action) { starAnimation = action; }
    virtual int getInactiveSteps() const { return inactiveSteps; }
    virtual void setInactiveSteps(int steps) { inactiveSteps = steps; }

    // The armature the cell shows (an empty cell's blank one is built on the first call).
    engine::Armature* getArmature() const;
    // Armatures the cell stops showing go to `pool`, and it takes the ones it
    // shows from there; by default a cell keeps a pool of its own.
    void shareArmaturePool(std::shared_ptr<CellArmaturePool> pool) { armaturePool = std::move(pool); }
    // The bridge arrows in the order left, right, up, down; null where the kind has none.
    const std::array<engine::Sprite*, 4>& getArrows() const { return arrows; }

    StarSprite() = default;
    using engine::Sprite::init;
    bool init(int row, int col, StarType type, const std::vector<int>& dropRates, const std::vector<int>& params);

private:
    void updateThresholdLabel(const std::vector<int>& params);
    void addBridgeArrows();
    void removeArrows();
    void buildArmature(const std::string& name);
    void showArmature(const std::string& name);
    // Puts the shown armature in the pool.
    void parkArmature();
    // Where the shown armature sits in the cell.
    engine::Vec2 lookOffset() const;

    StarType starType = StarType::None;
    int row = 0;
    int col = 0;
    float originalScale = 0;
    int colorIndex = 0;
    int hitPoints = 0;
    int explodeThreshold = 0;
    bool isNeedRemove = false;
    bool isSelectable = false;
    bool isPassable = false;
    bool isDroppable = false;
    bool hasIdleAnimation = false;
    engine::Label* explodeThresholdLabel = nullptr;
    AnimationState animationState = AnimationState::Still;
    engine::Action* starAnimation = nullptr;
    int inactiveSteps = -1;
    // Held here as well as by the tree: an empty cell's armature is off the tree.
    // Null only for an empty cell whose blank armature nobody has asked for.
    engine::RefPtr<engine::Armature> armature;
    // Armatures of kinds left, off the tree, for when a cell turns into one of
    // them again (a hole refilled with a bird).
    std::shared_ptr<CellArmaturePool> armaturePool;
    std::array<engine::Sprite*, 4> arrows{};
    std::vector<std::pair<std::string, std::function<void()>>> eventListeners;
};
