#pragma once
// Text in a TrueType font (by font file name and size) or a bitmap font
// (by ".fnt" name). Headless there is no rasteriser, so the content size is
// an estimate from the text (about 0.6 em per Latin character, 1 em per
// wide one, 1.2 em per line); the SDL backend measures real glyphs.
#include <string>

#include "engine/Node.h"

namespace engine {

class Label : public Node {
public:
    enum class Type { TTF, BMFONT };
    enum class HAlign { LEFT, CENTER, RIGHT };

    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text);
    // System fonts are TrueType files looked up by name.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize) {
        return createWithTTF(text, font, fontSize);
    }
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    Type getLabelType() const { return m_type; }
    bool isBitmapFont() const { return m_type == Type::BMFONT; }

    // Switches to a TrueType font (keeps the size).
    void setTTFFont(const std::string& fontFile);
    void setBMFontFilePath(const std::string& fntFile);
    const std::string& getFontName() const { return m_font; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }

    void setTextColor(const Color4B& color) { m_textColor = color; }
    const Color4B& getTextColor() const { return m_textColor; }
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = {2, -2});
    void disableShadow() { m_shadow = false; }
    bool isShadowEnabled() const { return m_shadow; }
    const Color4B& getShadowColor() const { return m_shadowColor; }
    const Size& getShadowOffset() const { return m_shadowOffset; }
    void enableOutline(const Color4B& color, int size);
    void disableOutline() { m_outlineSize = 0; }
    int getOutlineSize() const { return m_outlineSize; }
    const Color4B& getOutlineColor() const { return m_outlineColor; }

    void setHorizontalAlignment(HAlign align) { m_align = align; }
    HAlign getHorizontalAlignment() const { return m_align; }
    // 0 means unbounded; with a width the estimate wraps lines.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return m_dimensions; }

private:
    void measure();

    Type m_type = Type::TTF;
    std::string m_text;
    std::string m_font;
    float m_fontSize = 24;
    Color4B m_textColor = Color4B::WHITE;
    bool m_shadow = false;
    Color4B m_shadowColor = Color4B::BLACK;
    Size m_shadowOffset{2, -2};
    int m_outlineSize = 0;
    Color4B m_outlineColor = Color4B::BLACK;
    HAlign m_align = HAlign::CENTER;
    Size m_dimensions;
};

}  // namespace engine
