/*
 * Holds a label's text and style and estimates its content size without real glyphs. Each setter
 * that changes text, font, font size or dimensions ends in measure, which sets the content size
 * anew; colour, shadow and outline leave it alone.
 */
#include "engine/Label.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bitmap fonts carry their own size; this is the nominal line height used
// for estimates.
constexpr float kBitmapLineHeight = 32;

// Width in ems of the UTF-8 code point starting at byte `lead`.
float glyphEms(unsigned char lead) {
    // Only lead bytes arrive here, as measure skips the others: 0xc3 (as in é) gives 0.6 and 0xe4
    // (as in 中) gives 1.0.
    if (lead < 0x80) return 0.6f;
    return lead >= 0xe0 ? 1.0f : 0.6f;  // three- and four-byte points are mostly CJK
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
    Label* label = createAutoreleased<Label>();
    label->m_font = fontFile;
    label->m_fontSize = fontSize;
    // The text is set last, so the one measurement sees the font and size.
    label->setString(text);
    return label;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text) {
    Label* label = createAutoreleased<Label>();
    label->m_type = Type::BMFONT;
    label->m_font = fntFile;
    label->m_fontSize = kBitmapLineHeight;
    label->setString(text);
    return label;
}

bool Label::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

void Label::setString(const std::string& text) {
    m_text = text;
    measure();
}

void Label::setTTFFont(const std::string& fontFile) {
    m_type = Type::TTF;
    m_font = fontFile;
    measure();
}

void Label::setBMFontFilePath(const std::string& fntFile) {
    m_type = Type::BMFONT;
    m_font = fntFile;
    measure();
}

void Label::setFontSize(float size) {
    m_fontSize = size;
    measure();
}

void Label::enableShadow(const Color4B& color, const Size& offset) {
    m_shadow = true;
    m_shadowColor = color;
    m_shadowOffset = offset;
}

void Label::enableOutline(const Color4B& color, int size) {
    m_outlineColor = color;
    // A negative size becomes 0, the same state disableOutline leaves.
    m_outlineSize = std::max(0, size);
}

void Label::setDimensions(float width, float height) {
    m_dimensions = {width, height};
    measure();
}

// Walks the text once, tracking the current line's width, the widest line and the line count.
// Empty text has no lines, while "a\n" has two.
void Label::measure() {
    float em = m_fontSize;
    float widest = 0, line = 0;
    int lines = m_text.empty() ? 0 : 1;
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        auto c = static_cast<unsigned char>(m_text[i]);
        if ((c & 0xc0) == 0x80) continue;  // continuation byte
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        float w = glyphEms(c) * em;
        // At size 10 a Latin letter is 6 wide, so in a width of 20 "abcd" breaks before the d.
        // Testing line > 0 keeps a glyph wider than the limit from leaving an empty line before
        // it.
        if (m_dimensions.width > 0 && line + w > m_dimensions.width && line > 0) {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        }
        line += w;
    }
    widest = std::max(widest, line);
    // A dimension above 0 replaces the estimate on its own axis; the other axis is still
    // estimated.
    Size size{m_dimensions.width > 0 ? m_dimensions.width : std::ceil(widest),
              m_dimensions.height > 0 ? m_dimensions.height : std::ceil(lines * em * 1.2f)};
    setContentSize(size);
}

}  // namespace engine
