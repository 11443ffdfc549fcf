#pragma once
// The level map scene.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Result.h"
#include "engine/Scene.h"
#include "services/AdManager.h"

namespace engine {
class Button;
class FiniteTimeAction;
class Label;
class Sprite;
class Touch;
class Event;
}  // namespace engine
class LevelManager;
class StarSprite;

class MapLayer : public engine::Layer {
public:
    static constexpr int segmentCount = 5;
    static constexpr int buttonsPerSegment = 10;
    static constexpr int levelsPerGroup = 50;
    static constexpr int groupCount = 4;
    static constexpr std::array<float, segmentCount> segmentHeights = {1282, 1279, 1278, 1282, 1279};
    static inline const std::string mapButtonPrefix = "mapButton";
    static inline const std::string mapStarPrefix = "mapStar";
    static inline const std::string adCacheTimer = "MapLayerAdCache";
    static inline const std::string buttonCheckTimer = "MapLayerButtonCheck";
    // How many maps were built since the program started.
    static inline int entryTimes = 0;

    struct Segment {
        int group = 0;
        int type = 0;
        bool operator==(const Segment&) const = default;
    };
    using SegmentChoice = std::array<Segment, segmentCount>;

    // The map with the camera starting at fromLevel and moving to toLevel;
    // starsImproved: the last win raised toLevel's star record; autoEnter: open
    // toLevel's goals dialog on arrival. Only the loading scene builds it.
    static engine::Result<engine::Scene*> createScene(int fromLevel, int toLevel, bool starsImproved, bool autoEnter);
    // The login (start) scene; afterLanguageChange is true when it is rebuilt
    // after the player picked a language.
    static engine::Scene* createSceneLogin(bool afterLanguageChange);

    // The five segments, bottom to top, around the zero-based level index.
    static SegmentChoice chooseSegments(int cameraLevel);
    // The segment that comes below (or above) a neighbour when recycling.
    static Segment segmentBelow(Segment above);
    static Segment segmentAbove(Segment below);
    static int levelOf(Segment segment, int button) {
        return segment.group * levelsPerGroup + segment.type * buttonsPerSegment + button;
    }
    // The node of icon number (1..count) in "ItemBlocksLayer.csb": odd and even counts have layouts of their own.
    static std::string itemBlockName(std::size_t count, int number);
    static int entryStaminaCost(int boosterCharges);
    static bool isResetVisible(int nextLevel);
    static bool staminaMaskTwinkles(int stamina, int shareQuota);
    // The hidden statistics panel: "(level, t1, t2, t3)\t" per tried level, four to a line.
    static std::string tryStatisticsText();
    // "mm:ss +1" in English, "mm:ss后+1" in Chinese.
    static std::string countdownText(int secondsLeft, bool english);

    ~MapLayer() override;
    bool init(int fromLevel, int toLevel, bool starsImproved, bool autoEnter);
    void update(float dt) override;
    void onExit() override;

    void enterLevelCallback(engine::Label* label);
    void setSegmentPosByCurrLevel(bool immediate);
    void updateSegments();
    void updateButtonLevelNums();
    void bindButtonEvents(engine::Node* segment);
    void initButtonArmatures();
    engine::Node* generateGoalBlocks();
    // The goal icons of those goals (GoalType order) in "ItemBlocksLayer.csb".
    static engine::Node* goalBlocksFor(const std::map<GoalType, int>& goals);
    void updateUserNums();
    void updateCountdown();
    void updateBoosterDisplay();
    void initLeftBoardsDisplay();
    void initRightBoardsDisplay();
    void triggerLeftBoardsSwing();
    bool isFreeDiamondVideoReady() const;
    // A free-diamond video was watched to the end: the free-diamond dialog opens.
    void onVideoAdReward();
    // Six diamonds fly up from below the screen to the diamond counter.
    void playFloatDiamond();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // For tests and tools.
    engine::Node* getSegmentsRoot() const { return segmentsRoot; }
    engine::Node* getInfoLayer() const { return infoLayer; }
    engine::Node* getSegmentNode(int index) const { return segments[index]; }
    SegmentChoice getSegmentChoice() const;
    int getCameraLevel() const { return cameraLevel; }
    int getPendingUnlocks() const { return pendingUnlocks; }
    float getScrollVelocity() const { return scrollVelocity; }
    bool isPaddingShown() const;
    engine::Node* getNextLevelMarker() const { return nextLevelMarker; }
    int getLastStaminaCost() const { return staminaCost; }
    // The button node showing that level, or nullptr when it is not on the map now.
    engine::Node* findButtonNode(int level) const;

private:
    void loadSegments();
    void setCameraLevel(int level);
    void bindOverlayButtons();
    // Overlay dialogs open over the map at one z-order; nullptr (a layout that
    // did not load) opens nothing.
    void openDialog(engine::Node* dialog);
    void openShop();
    // After a progress reset the map starts again at level 1.
    void showResetProgress();
    void updateButton(engine::Node* buttonNode, int segmentIndex, int level);
    void scheduleUnlock(engine::Node* buttonNode, engine::Button* button, engine::Label* label);
    void playNewStarsOn(engine::Node* buttonNode, int stars);
    void placeNextLevelMarker(engine::Node* buttonNode, int segmentIndex, int level);
    // The feedback of a tap (in world space) on a locked level's button, if it hit one.
    void answerLockedTap(const engine::Vec2& point);
    void openStaminaDialog(std::function<void()> onRefilled);
    void startLevel(int level);
    void runButtonCheck();
    // The free-diamond video silences the game while it plays; its reward
    // reaches the map shown when it ends.
    static AdManager::VideoListener videoListener();
    void leaveMap();

    engine::Node* segmentsRoot = nullptr;
    engine::Node* infoLayer = nullptr;
    float designHeight = 0;
    std::array<engine::Node*, segmentCount> segments{};
    std::array<int, segmentCount> segmentGroups{};
    std::array<int, segmentCount> segmentTypes{};
    int cameraLevel = 0;
    int targetLevel = 0;
    bool playNewStars = false;
    bool autoEnter = false;
    bool enterQueued = false;
    engine::Label* enterLabel = nullptr;
    std::vector<engine::FiniteTimeAction*> cameraActions;
    float lastCameraShift = 0;
    int pendingUnlocks = -1;
    engine::Node* paddingImage = nullptr;
    engine::Node* nextLevelMarker = nullptr;
    std::unique_ptr<LevelManager> levelManager;
    std::array<StarSprite*, 2> leafEmitters{};
    engine::Button* freeDiamondButton = nullptr;
    // Held, not borrowed: a language change removes every listener before the map leaves.
    engine::RefPtr<engine::EventListenerCustom> userDataListener;
    engine::RefPtr<engine::EventListenerCustom> staminaTickListener;
    bool boardsBusy = false;
    bool boardsRaised = false;
    float ropeTravel = 0;
    // Rope ends (by node name) as the layout hangs them, with the boards down.
    std::map<std::string, float> ropeRestY;
    int staminaCost = 0;
    bool left = false;

    // Scrolling: while a finger is down the landscape follows it; after a
    // release it glides at scrollVelocity (800 units a second per unit) and brakes.
    float elapsed = 0;
    bool touching = false;
    float lastMoveTime = -1;
    float scrollVelocity = 0;
    float dragDistance = 0;       // the finger's travel in this touch
    float frameDrag = 0;          // its travel since the last frame
    float fingerVelocity = 0;     // its recent speed, in scrollVelocity's units
    bool touchScrolled = false;   // this touch dragged the map or caught a glide: no button press
};
