/*
 * Loads a button's pictures and picks the one to show from the widget's enabled and highlighted
 * state.
 */
#include "engine/Button.h"


namespace engine {

Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Button* button = create();
    button->loadTextures(normal, pressed, disabled);
    return button;
}

bool Button::init() {
    Widget::init();
    // The title accessors dereference this label unchecked, so it must exist before the first of
    // them runs.
    m_title = Label::createWithTTF("", "", 14);
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& name) {
    m_normalImage = name;
    sizeToPicture(name);
}

// Disabled outranks pressed, and an empty name falls through: a disabled, unhighlighted button
// with no disabled picture shows the normal one.
const std::string& Button::getShownImage() const {
    if (!isEnabled() && !m_disabledImage.empty()) return m_disabledImage;
    if (isHighlighted() && !m_pressedImage.empty()) return m_pressedImage;
    return m_normalImage;
}

Color3B Button::getTitleColor() const {
    const Color4B& c = m_title->getTextColor();
    return {c.r, c.g, c.b};
}

}  // namespace engine
