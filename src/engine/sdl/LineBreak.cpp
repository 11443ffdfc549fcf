/*
 * Wraps text by cutting each paragraph into pieces that must stay whole and laying those pieces
 * into lines. breakLines() splits at the line feeds already present; breakParagraph() decodes the
 * characters, starts a new piece wherever a break is allowed, and calls fill() at the full width
 * to learn the line count, then at narrower widths to even the lines out. Widths come only from
 * the caller's measure function.
 */
#include "engine/sdl/LineBreak.h"

#include <string_view>
#include <vector>

namespace engine::sdl {

namespace {

// One UTF-8 character: its bytes and code point.
struct Char {
    std::string_view bytes;
    char32_t code = 0;
};

std::vector<Char> characters(std::string_view text) {
    std::vector<Char> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A byte that cannot start a character counts as one of its own, so the loop moves on even
        // through malformed text.
        const std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xe ? 3 : lead >> 3 == 0x1e ? 4 : 1;
        const std::size_t n = std::min(length, text.size() - i);
        // The mask strips the length bits: for three bytes 0x7f >> 3 is 0x0f, so E3 80 82 becomes
        // 0x3002.
        char32_t code = n == 1 ? lead : lead & (0x7f >> n);
        for (std::size_t k = 1; k < n; ++k) code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        out.push_back({text.substr(i, n), code});
        i += n;
    }
    return out;
}

bool isWide(char32_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef);
}

bool isClosing(char32_t c) {
    static constexpr std::u32string_view marks = U"。，、．！？：；）」』】》〉〕…—～％,.!?:;)]}%";
    return marks.find(c) != std::u32string_view::npos;
}

bool isOpening(char32_t c) {
    static constexpr std::u32string_view marks = U"（「『【《〈〔([{";
    return marks.find(c) != std::u32string_view::npos;
}

bool breakableBetween(const Char& before, const Char& after) {
    if (isClosing(after.code) || isOpening(before.code)) return false;
    // Only the last space of a run allows a break, so spaces stay with the piece before them and
    // are trimmed at the line's end.
    if (before.code == U' ') return after.code != U' ';
    return isWide(before.code) || isWide(after.code);
}

std::string trimEnd(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string trimStart(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// Fills lines greedily: each takes as many pieces as fit `width`.
std::vector<std::string> fill(const std::vector<std::string>& pieces, int width,
                              const std::function<int(const std::string&)>& measure) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& piece : pieces) {
        const std::string longer = line + piece;
        // The empty-line test lets a piece wider than `width` start its own line without a blank
        // one before it.
        if (!trimEnd(line).empty() && measure(trimEnd(longer)) > width) {
            lines.push_back(trimEnd(line));
            line = trimStart(piece);
        } else {
            line = longer;
        }
    }
    lines.push_back(trimEnd(line));
    return lines;
}

void breakParagraph(std::string_view paragraph, int width, const std::function<int(const std::string&)>& measure,
                    std::string& out) {
    const std::vector<Char> chars = characters(paragraph);
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (i == 0 || breakableBetween(chars[i - 1], chars[i])) pieces.emplace_back();
        pieces.back() += chars[i].bytes;
    }
    std::vector<std::string> lines = fill(pieces, width, measure);
    // As many lines, as even as they come: the narrowest width that needs no
    // more of them, so a last line is not left with a character or a word.
    for (int low = 1, high = width; lines.size() > 1 && low < high;) {
        // Four pieces, each 10 wide, at width 30 first fill as 3 + 1. Widths 15 and 19 need four
        // lines and are refused; 23, 21 and 20 keep two, so the result is 2 + 2.
        const int middle = low + (high - low) / 2;
        std::vector<std::string> narrower = fill(pieces, middle, measure);
        if (narrower.size() > lines.size()) {
            low = middle + 1;
        } else {
            high = middle;
            lines = std::move(narrower);
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
}

}  // namespace

std::string breakLines(const std::string& text, int width, const std::function<int(const std::string&)>& measure) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        breakParagraph(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start),
                       width, measure, out);
        // Text ending in a line feed gets here after an empty last paragraph, so that line feed is
        // kept.
        if (end == std::string::npos) return out;
        out += '\n';
        start = end + 1;
    }
}

}  // namespace engine::sdl
