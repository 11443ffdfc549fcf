#pragma once
// The scene shown between screens: it loads the next screen's pictures into
// the texture cache, with a background, a tip and a wave of jumping birds,
// and switches to the map or the level once every picture is there.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/LoadTarget.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace engine {
class Texture2D;
}

struct LevelSnapshot;

class LoadingLayer : public engine::Layer {
public:
    static inline const std::string layoutName = "LoadingLayerPlus.csb";
    // The pictures each screen needs, in loading order.
    static const std::map<LoadTarget, std::vector<std::string>> texturePaths;
    // How many of them must be in the cache before the switch.
    static const std::map<LoadTarget, int> totalTextureNum;

    // Builds the scene and starts loading at once.
    static engine::Scene* createScene(LoadTarget target, int fromLevel, int toLevel, bool starsImproved,
                                      bool autoEnter);
    bool init(LoadTarget target, int fromLevel, int toLevel, bool starsImproved, bool autoEnter);
    // Towards the saved attempt's level, which then plays on from the snapshot.
    static engine::Scene* createResumeScene(const LevelSnapshot& snapshot);
    bool init(const LevelSnapshot& snapshot);

    // Levels cycle through the five backgrounds in blocks of ten, every fifty levels.
    static int backgroundIndexFor(int level) { return level % 50 / 10; }

    void loadTextures();
    void loadedCallBack(engine::Texture2D* texture);
    void checkLoadingFinished();

    LoadTarget getTarget() const { return target; }
    int getFromLevel() const { return fromLevel; }
    int getToLevel() const { return toLevel; }
    int getLoadedCount() const { return loadedCount; }
    int getBackgroundIndex() const { return backgroundIndex; }
    const std::string& getTipKey() const { return tipKey; }
    // The next scene was built (the switch was asked for or is waiting for entry).
    bool hasSwitched() const { return switched; }
    // Building the next scene failed; the loading scene stays and says why.
    const std::string& getFailure() const { return failure; }

    // The next scene when it was ready before this one was shown (everything
    // was cached); whoever shows scenes then shows that one instead, so this
    // one is never seen. nullptr otherwise.
    engine::Scene* takeWaitingScene();
    static LoadingLayer* fromScene(engine::Scene* scene);

    void onEnter() override;
    void onExit() override;

private:
    void addBirdWave(engine::Node* animationRoot);
    void switchTo(engine::Scene* next);

    LoadTarget target = LoadTarget::Map;
    int fromLevel = 0;
    int toLevel = 0;
    int loadedCount = 0;
    int backgroundIndex = 0;
    bool starsImproved = false;
    bool autoEnter = false;
    engine::Node* rootNode = nullptr;
    std::string tipKey;
    bool switched = false;
    bool left = false;
    std::string failure;
    // Pending loads hold it weakly, so they neither keep the layer alive nor
    // reach it once it is gone.
    std::shared_ptr<LoadingLayer*> aliveToken = std::make_shared<LoadingLayer*>(this);
    // A scene finished while this one was still being built waits for our entry.
    engine::RefPtr<engine::Scene> waitingScene;
    std::shared_ptr<const LevelSnapshot> resume;
};
