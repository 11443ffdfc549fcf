#pragma once
// A push button: normal / pressed / disabled pictures and a title. Touch is
// enabled from the start; see Widget for the click rules.
#include <string>

#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Widget.h"

namespace engine {

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init() override;

    // Picture names (sprite frames or files); the normal one sets the size.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = "");
    void loadTextureNormal(const std::string& name);
    void loadTexturePressed(const std::string& name) { m_pressedImage = name; }
    void loadTextureDisabled(const std::string& name) { m_disabledImage = name; }
    const std::string& getNormalImage() const { return m_normalImage; }
    const std::string& getPressedImage() const { return m_pressedImage; }
    const std::string& getDisabledImage() const { return m_disabledImage; }
    // The picture the current state shows.
    const std::string& getShownImage() const;

    void setTitleText(const std::string& text) { m_title->setString(text); }
    const std::string& getTitleText() const { return m_title->getString(); }
    void setTitleFontName(const std::string& font) { m_title->setTTFFont(font); }
    const std::string& getTitleFontName() const { return m_title->getFontName(); }
    void setTitleFontSize(float size) { m_title->setFontSize(size); }
    float getTitleFontSize() const { return m_title->getFontSize(); }
    void setTitleColor(const Color3B& color) { m_title->setTextColor(Color4B(color)); }
    Color3B getTitleColor() const;
    // The title's label, for shadows and outlines; drawn centred on the button.
    Label* getTitleRenderer() const { return m_title.get(); }

private:
    std::string m_normalImage;
    std::string m_pressedImage;
    std::string m_disabledImage;
    RefPtr<Label> m_title;
};

}  // namespace engine
