#pragma once
// A picture widget (not touchable unless enabled); sized by its picture.
#include <string>

#include "engine/Widget.h"

namespace engine {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& imageName);
    // Sprite frame first, else a picture file; a missing one is reported.
    void loadTexture(const std::string& imageName);
    const std::string& getImageName() const { return m_image; }

private:
    std::string m_image;
};

// A horizontal progress bar filled to a percentage (0 to 100).
class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& imageName, float percent = 0);
    void loadTexture(const std::string& imageName);
    const std::string& getImageName() const { return m_image; }
    // Clamped to [0, 100].
    void setPercent(float percent);
    float getPercent() const { return m_percent; }
    // LEFT fills from the left edge.
    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }

private:
    std::string m_image;
    float m_percent = 0;
    Direction m_direction = Direction::LEFT;
};

}  // namespace engine
