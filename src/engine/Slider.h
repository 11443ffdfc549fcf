#pragma once
// A horizontal slider: a track picture, a fill (LoadingBar) over it up to the
// percentage, and a thumb picture at the fill's end. A finger that touches the
// slider moves the thumb to it and drags it; each change of the percentage by
// touch calls the change callback, and lifting the finger reports ENDED (or
// CANCELED outside the box) through the touch callback, so a caller can apply
// a value at once and store it once.
#include <functional>
#include <string>

#include "engine/Widget.h"

namespace engine {

class ImageView;
class LoadingBar;

class Slider : public Widget {
public:
    using PercentCallback = std::function<void(Slider*, float percent)>;

    static Slider* create();
    bool init() override;

    // The track sets the slider's size; the fill and the thumb sit centred on it.
    void loadBarTexture(const std::string& name);
    void loadProgressBarTexture(const std::string& name);
    void loadSlidBallTexture(const std::string& name);

    // Clamped to [0, 100]; not a touch, so the change callback is not called.
    void setPercent(float percent);
    float getPercent() const { return m_percent; }
    void addPercentChangedListener(PercentCallback callback) { m_changed = std::move(callback); }

    // The percentage a world point stands for: the fill's left end is 0, its right end 100.
    float percentAt(const Vec2& worldPoint) const;

    const LoadingBar* getProgressBar() const { return m_fill; }
    const ImageView* getSlidBall() const { return m_thumb; }

protected:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;

private:
    void layoutParts();
    void slideTo(const Vec2& worldPoint);

    ImageView* m_track = nullptr;
    LoadingBar* m_fill = nullptr;
    ImageView* m_thumb = nullptr;
    float m_percent = 0;
    PercentCallback m_changed;
};

}  // namespace engine
