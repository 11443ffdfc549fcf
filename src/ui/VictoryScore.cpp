/*
 * Builds the score banner as a node whose children run their own timed actions. The ribbon grows
 * from the start, the side stars slide in from 0.4 s, and the rays and glow rise from 0.6 s, so
 * stars, rays and glow are all in place at 0.8 s. With autoClose, one more sequence on the banner
 * itself drives the capture, the callback and the removal. Without it the banner stays until its
 * owner removes it, and onDone is dropped uncalled.
 */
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
#include "ui/ShareScoreDialog.h"

namespace {

constexpr int sparkleCount = 14;

// Hidden until `delay`, then slides from `from` to where it was placed while fading in.
engine::FiniteTimeAction* slideInAfter(engine::Node* node, float delay, float duration, const engine::Vec2& from) {
    // The resting place is read here, so the node must be positioned before this call. The left
    // star, placed at (-250, 105) with an offset of (-260, 0), jumps to (-510, 105) and later
    // slides back.
    const engine::Vec2 place = node->getPosition();
    node->setPosition(place + from);
    // Hiding happens at once, not when the action starts; the caller has to run the returned
    // action or the node stays hidden and offset.
    node->setVisible(false);
    node->setOpacity(0);
    return engine::Sequence::create(
        engine::DelayTime::create(delay), engine::Show::create(),
        engine::Spawn::create(engine::EaseOut::create(engine::MoveTo::create(duration, place), 2),
                              engine::FadeIn::create(duration)));
}

// The two stars beside the ribbon slide in from the sides.
const struct {
    const char* picture;
    engine::Vec2 place;
    engine::Vec2 from;
} sideStars[] = {
    {"vic/huangji.webp", {-250, 105}, {-260, 0}},
    {"vic/ziji.webp", {250, 105}, {260, 0}},
};
// Nine rays 40 degrees apart close the circle (9 * 40 = 360), so the two values change together.
constexpr int rayCount = 9;
constexpr float rayAngle = 40;
const engine::Vec2 raySlide{0, -120};

}  // namespace

VictoryScore* VictoryScore::create(int score, int best, bool threeStars, bool autoClose,
                                   std::function<void()> onDone) {
    return engine::createAutoreleased<VictoryScore>(score, best, threeStars, autoClose, std::move(onDone));
}

std::string VictoryScore::scoreLine(int score, int best) {
    // The comparison is strict: 500 against a best of 400 takes "Highest", while equalling a best
    // of 500 still takes "Score:".
    return LanguageSetting::Translate(best < score ? "Highest" : "Score:") + std::to_string(score);
}

bool VictoryScore::init(int score, int best, bool threeStars, bool autoClose, std::function<void()> onDone) {
    auto* ribbon = engine::Sprite::create("vic/sidai.webp");
    ribbon->setScale(0);
    ribbon->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.6f, 1)));
    addChild(ribbon, 2);
    ribbon->setVisible(autoClose);

    for (const auto& star : sideStars) {
        auto* piece = engine::Sprite::create(star.picture);
        piece->setName(star.picture);
        piece->setPosition(star.place);
        piece->runAction(slideInAfter(piece, 0.4f, 0.4f, star.from));
        addChild(piece, 1);
    }
    // The rays fan out from the ribbon's centre; with the glow they rise into place.
    for (int i = 0; i < rayCount; ++i) {
        auto* ray = engine::Sprite::create("vic/guangshu.webp");
        ray->setName("ray");
        // Anchored at the middle of its bottom edge, each ray turns about its foot.
        ray->setAnchorPoint({0.5f, 0});
        ray->setRotation(static_cast<float>(i) * rayAngle);
        ray->runAction(slideInAfter(ray, 0.6f, 0.2f, raySlide));
        addChild(ray, 0);
    }
    auto* glow = engine::Sprite::create("vic/guang.webp");
    glow->setName("glow");
    // The endless pulse is started by a callback once the slide is over, so it begins from full
    // opacity and does not fight the fade-in.
    glow->runAction(engine::Sequence::create(
        slideInAfter(glow, 0.6f, 0.2f, raySlide), engine::CallFunc::create([glow] {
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
        // Halfway, a perfect score's screen is captured for sharing (the capture lands in a later frame).
        runAction(engine::Sequence::create(engine::DelayTime::create(captureTime),
                                           engine::CallFunc::create([threeStars] {
                                               if (threeStars) ShareScoreDialog::captureScreen();
                                           }),
                                           engine::DelayTime::create(showTime - captureTime),
                                           engine::CallFunc::create([this, onDone = std::move(onDone)] {
                                               // onDone may drop the last other reference to the
                                               // banner, so this one keeps it alive until
                                               // removeFromParent has returned.
                                               engine::RefPtr<VictoryScore> keep(this);
                                               if (onDone) onDone();
                                               removeFromParent();
                                           })));
    }
    return true;
}
