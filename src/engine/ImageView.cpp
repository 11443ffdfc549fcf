/*
 * Creates picture and progress bar widgets that keep their image name and take their size from the
 * picture.
 */
#include "engine/ImageView.h"

#include <algorithm>
#include <cmath>


namespace engine {

ImageView* ImageView::create() { return createAutoreleased<ImageView>(); }

ImageView* ImageView::create(const std::string& imageName) {
    ImageView* view = create();
    view->loadTexture(imageName);
    return view;
}

void ImageView::loadTexture(const std::string& imageName) {
    m_image = imageName;
    sizeToPicture(imageName);
}

LoadingBar* LoadingBar::create() { return createAutoreleased<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& imageName, float percent) {
    LoadingBar* bar = create();
    bar->loadTexture(imageName);
    bar->setPercent(percent);
    return bar;
}

void LoadingBar::loadTexture(const std::string& imageName) {
    m_image = imageName;
    sizeToPicture(imageName);
}

void LoadingBar::setPercent(float percent) {
    // NaN is tested first because clamp would let it through, every comparison with it being
    // false; 150 becomes 100 and NaN becomes 0.
    m_percent = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
}

}  // namespace engine
