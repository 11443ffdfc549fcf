#include "ui/VictoryScore.h"

#include <string>

#include "engine/ActionComposite.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "fx/AnimationManager.h"
#include "ui/LanguageSetting.h"

namespace {

constexpr int sparkleCount = 14;

engine::FiniteTimeAction* appearAfter(float delay, float duration) {
    return engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create(),
                                    engine::FadeIn::create(duration));
}

}  // namespace

VictoryScore* VictoryScore::create(int score, int best, bool threeStars, bool autoClose,
                                   std::function<void()> onDone) {
    return engine::createAutoreleased<VictoryScore>(score, best, threeStars, autoClose, std::move(onDone));
}

std::string VictoryScore::scoreLine(int score, int best) {
    return LanguageSetting::Translate(best < score ? "Highest" : "Score:") + std::to_string(score);
}

bool VictoryScore::init(int score, int best, bool threeStars, bool autoClose, std::function<void()> onDone) {
    auto* ribbon = engine::Sprite::create("vic/sidai.webp");
    ribbon->setScale(0);
    ribbon->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.6f, 1)));
    addChild(ribbon, 2);
    ribbon->setVisible(autoClose);

    for (const char* picture : {"vic/huangji.webp", "vic/ziji.webp"}) {
        auto* piece = engine::Sprite::create(picture);
        piece->setVisible(false);
        piece->runAction(appearAfter(0.4f, 0.4f));
        addChild(piece, 1);
    }
    for (int i = 0; i < 9; ++i) {
        auto* ray = engine::Sprite::create("vic/guangshu.webp");
        ray->setRotation(static_cast<float>(i) * 40);
        ray->setVisible(false);
        ray->runAction(appearAfter(0.6f, 0.2f));
        addChild(ray, 0);
    }
    auto* glow = engine::Sprite::create("vic/guang.webp");
    glow->setVisible(false);
    glow->runAction(engine::Sequence::create(
        appearAfter(0.6f, 0.2f), engine::CallFunc::create([glow] {
            glow->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::FadeTo::create(0.5f, 150), engine::FadeTo::create(0.5f, 255))));
        })));
    addChild(glow, 0);
    AnimationManager::runVictorySparkles(this, {720, 420}, sparkleCount, 0.6f);

    // The texts lie over the red ribbon and the pale glow at once: white with a dark red rim reads on both.
    const engine::Color4B rim{110, 20, 20, 255};
    auto* scoreText = engine::Label::createWithTTF(std::to_string(score), "HYRunYuanJ.ttf", 100);
    scoreText->setPosition(0, 50);
    scoreText->enableOutline(rim, 6);
    addChild(scoreText, 3);
    auto* bestText = engine::Label::createWithTTF(scoreLine(score, best), "HYRunYuanJ.ttf", 48);
    bestText->setTextColor(engine::Color4B::WHITE);
    bestText->enableOutline(rim, 4);
    bestText->setPosition(0, -30);
    addChild(bestText, 3);

    if (autoClose) {
        // The share capture needs a renderer; without one it is simply skipped.
        (void)threeStars;
        runAction(engine::Sequence::create(engine::DelayTime::create(showTime),
                                           engine::CallFunc::create([this, onDone = std::move(onDone)] {
                                               engine::RefPtr<VictoryScore> keep(this);
                                               if (onDone) onDone();
                                               removeFromParent();
                                           })));
    }
    return true;
}
