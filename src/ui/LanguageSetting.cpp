/*
 * Looks up the game's texts by key in a CSV table, in the player's language, and puts numbers into
 * them. The first getInstance call loads and checks the table, then settles the language if the
 * game was never opened before; Translate and TranslateFormat both go through it. The profile and
 * the device language source are file-level and replaceable, and a change to them applies from the
 * next use. A missing table or key gives an empty text, not an error to the caller.
 */
#include "ui/LanguageSetting.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "profile/UserZindo.h"

namespace {

// The player's profile, where the language and the first-start flag are stored.
class PlayerLanguage final : public LanguageProfile {
public:
    int getLanguage() const override { return UserZindo::inst()->getLanguage(); }
    void setLanguage(int language) override { UserZindo::inst()->setLanguage(language); }
    bool getIsOpened() const override { return UserZindo::inst()->getIsOpened(); }
    void setIsOpened(bool opened) override { UserZindo::inst()->setIsOpened(opened); }
};

PlayerLanguage g_playerLanguage;
// Never null, because setProfile puts the default back when given nullptr; profile() relies on
// that.
LanguageProfile* g_profile = &g_playerLanguage;
std::unique_ptr<LanguageSetting> g_instance;

int localeLanguage() {
    return LanguageSetting::deviceLanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                                     std::getenv("LANG"));
}

std::function<int()> g_deviceLanguage = localeLanguage;

// One integer conversion of a format text: "%[-0][width][.precision]d" (or i).
struct IntPlaceholder {
    bool leftAlign = false;
    bool zeroPad = false;
    int width = 0;
    // -1 means none was given, which differs from 0: a precision of 0 prints the value 0 as no
    // digits, and any precision turns zero padding off.
    int precision = -1;
};

// Reads up to two decimal digits at `pos`; -1 when there is none.
int readSmallNumber(const std::string& text, std::size_t& pos) {
    // Starts at -1 to tell "no digits" from a real 0. The limit of two digits caps widths at 99; a
    // third digit stays unread, so "%100d" is not accepted as a placeholder.
    int value = -1;
    for (int taken = 0; taken < 2 && pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++taken, ++pos) {
        value = (value < 0 ? 0 : value * 10) + (text[pos] - '0');
    }
    return value;
}

// The sequence starting with the '%' at `begin`: a placeholder, or nothing when it is "%%" or not
// an integer conversion (then `end` is where plain text resumes and `valid` says which it was).
std::optional<IntPlaceholder> readPlaceholder(const std::string& text, std::size_t begin, std::size_t& end,
                                              bool& valid) {
    std::size_t pos = begin + 1;
    if (pos < text.size() && text[pos] == '%') {
        end = pos + 1;
        valid = true;
        return std::nullopt;
    }
    IntPlaceholder p;
    // Flags come before the width, so the 0 in "%05d" is read as zero padding and the 5 as the
    // width.
    for (; pos < text.size() && (text[pos] == '-' || text[pos] == '0'); ++pos) {
        (text[pos] == '-' ? p.leftAlign : p.zeroPad) = true;
    }
    p.width = std::max(readSmallNumber(text, pos), 0);
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        // A dot without digits counts as precision 0, as in printf.
        p.precision = std::max(readSmallNumber(text, pos), 0);
    }
    if (pos < text.size() && (text[pos] == 'd' || text[pos] == 'i')) {
        end = pos + 1;
        valid = true;
        return p;
    }
    // Only the '%' is consumed, so the characters after it are scanned again as plain text and
    // "%s" comes out unchanged.
    end = begin + 1;
    valid = false;
    return std::nullopt;
}

std::string formatInt(const IntPlaceholder& p, int value) {
    // Widened before negating, because the smallest int has no positive counterpart in int.
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    std::string digits = (p.precision == 0 && value == 0) ? "" : std::to_string(magnitude);
    // Precision counts digits without the sign: with "%.3d", -7 becomes "-007".
    if (p.precision > 0 && digits.size() < static_cast<std::size_t>(p.precision)) {
        digits.insert(0, static_cast<std::size_t>(p.precision) - digits.size(), '0');
    }
    const std::string sign = value < 0 ? "-" : "";
    const std::size_t length = sign.size() + digits.size();
    const std::size_t width = static_cast<std::size_t>(p.width);
    if (length >= width) {
        return sign + digits;
    }
    const std::size_t fill = width - length;
    if (p.leftAlign) {
        return sign + digits + std::string(fill, ' ');
    }
    // Zeros go between sign and digits: "%05d" with -42 has length 3 and fill 2, giving "-0042".
    // Left alignment was handled above and so wins over zero padding.
    if (p.zeroPad && p.precision < 0) {
        return sign + std::string(fill, '0') + digits;
    }
    return std::string(fill, ' ') + sign + digits;
}

}  // namespace

LanguageSetting::LanguageSetting() = default;

LanguageSetting* LanguageSetting::getInstance() {
    // After destroyInstance the next call lands here again, so the table is read afresh.
    if (!g_instance) {
        g_instance.reset(new LanguageSetting());
        g_instance->loadTable();
        g_instance->applyFirstStart();
    }
    return g_instance.get();
}

void LanguageSetting::destroyInstance() { g_instance.reset(); }

void LanguageSetting::loadTable() {
    const engine::Status status = m_table.openAndResolveFile(tablePath);
    m_tableLoaded = status.ok();
    if (!m_tableLoaded) {
        engine::logMessage(engine::LogLevel::Error, "%s (localisation table; every text will be empty)\n",
                           status.error().c_str());
        return;
    }
    const std::string& path = m_table.getPath();
    std::map<std::string, unsigned> firstLineOfKey;
    for (unsigned row = 0; row < m_table.getRowCount(); ++row) {
        const std::string where = path + ":" + std::to_string(m_table.getLine(row)) + ": ";
        if (m_table.hasUnterminatedQuote(row)) {
            m_problems.push_back(where + "a quoted cell has no closing quote, so its last character is lost");
        }
        // Read through getData so that the key is checked in the post-processed form that lookup
        // compares.
        const std::string key = m_table.getData(row, 0);
        const std::size_t cells = m_table.getRows()[row].size();
        // A line "key,,text" is stored as two cells, so its Chinese text would sit in the English
        // column.
        if (cells < 3) {
            m_problems.push_back(where + "key \"" + key + "\" has " + std::to_string(cells) +
                                 " cell(s); a row needs a key, an English and a Chinese text (empty cells are "
                                 "dropped, moving later texts left)");
        }
        const auto [first, inserted] = firstLineOfKey.emplace(key, m_table.getLine(row));
        if (!inserted) {
            m_problems.push_back(where + "key \"" + key + "\" repeats line " + std::to_string(first->second) +
                                 "; only the first row is used");
        }
    }
    // Problems are only logged and kept in m_problems; the table stays in use.
    for (const std::string& problem : m_problems) {
        engine::logMessage(engine::LogLevel::Warning, "%s\n", problem.c_str());
    }
}

void LanguageSetting::applyFirstStart() {
    LanguageProfile& player = profile();
    if (player.getIsOpened()) {
        return;
    }
    m_deviceLanguage = g_deviceLanguage();
    // With any other device language, the language already in the profile is left alone.
    if (m_deviceLanguage == English || m_deviceLanguage == Chinese) {
        player.setLanguage(m_deviceLanguage);
    }
    m_column = m_deviceLanguage == Chinese ? 2 : 1;
    // From now on the check above returns early, so the device language never overrides the
    // player's later choice.
    player.setIsOpened(true);
}

std::string LanguageSetting::Translate(const std::string& key) { return getInstance()->lookup(key); }

std::string LanguageSetting::lookup(const std::string& key) {
    if (key.empty()) {
        return {};
    }
    // Worked out on every lookup, so a language switch needs no reload. Column 0 is the key, 1
    // English and 2 Chinese; any language but Chinese reads English.
    m_column = profile().getLanguage() == Chinese ? 2 : 1;
    // Searches from the top and stops at the first match, which is why a repeated key has no
    // effect. A row without the wanted column gives an empty text.
    for (unsigned row = 0; row < m_table.getRowCount(); ++row) {
        if (m_table.getData(row, 0) == key) {
            return m_table.getData(row, static_cast<unsigned>(m_column));
        }
    }
    return {};
}

std::string LanguageSetting::TranslateFormat(const std::string& key, std::initializer_list<int> values) {
    return formatInts(Translate(key), values);
}

std::string LanguageSetting::formatInts(const std::string& pattern, std::initializer_list<int> values) {
    std::string out;
    const int* next = values.begin();
    std::size_t plain = 0;
    // plain marks where uncopied text begins, and each round copies up to the '%' and then deals
    // with the sequence there. "%d/%02d" with {3, 7} gives "3/07".
    for (std::size_t pos = pattern.find('%'); pos != std::string::npos; pos = pattern.find('%', plain)) {
        out.append(pattern, plain, pos - plain);
        std::size_t end = pos;
        bool valid = false;
        const auto placeholder = readPlaceholder(pattern, pos, end, valid);
        // Checking next keeps a translation with too many placeholders from reading past the
        // values; the extra ones are copied as written, and surplus values are ignored.
        if (placeholder && next != values.end()) {
            out += formatInt(*placeholder, *next++);
        } else if (!placeholder && valid) {
            out += '%';
        } else {
            out.append(pattern, pos, end - pos);
        }
        plain = end;
    }
    out.append(pattern, plain, std::string::npos);
    return out;
}

int LanguageSetting::countIntPlaceholders(const std::string& pattern) {
    int count = 0;
    for (std::size_t pos = pattern.find('%'); pos != std::string::npos; ) {
        std::size_t end = pos;
        bool valid = false;
        if (readPlaceholder(pattern, pos, end, valid)) {
            ++count;
        } else if (!valid) {
            // One unsupported sequence decides the result for the whole text: "%d of %d" gives 2,
            // "%%" gives 0 and "%s" gives -1.
            return -1;
        }
        pos = pattern.find('%', end);
    }
    return count;
}

// The pointer is kept without ownership, so the given profile must live until another one is set.
void LanguageSetting::setProfile(LanguageProfile* player) { g_profile = player ? player : &g_playerLanguage; }

LanguageProfile& LanguageSetting::profile() { return *g_profile; }

void LanguageSetting::setDeviceLanguageSource(std::function<int()> source) {
    // An empty function restores the locale lookup, so applyFirstStart can call the source without
    // a check.
    g_deviceLanguage = source ? std::move(source) : std::function<int()>(localeLanguage);
}

int LanguageSetting::deviceLanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    std::string_view locale;
    // The first variable that is set and not empty decides: an empty LC_ALL falls through to
    // LC_MESSAGES, then to LANG.
    for (const char* candidate : {lcAll, lcMessages, lang}) {
        if (candidate && *candidate) {
            locale = candidate;
            break;
        }
    }
    // "zh_CN.UTF-8" -> "zh"; the C and POSIX locales name no language and read as English.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    if (code.empty() || code == "C" || code == "POSIX" || code == "en") {
        return English;
    }
    if (code == "zh") {
        return Chinese;
    }
    // Kept apart from English so that applyFirstStart does not overwrite the profile's language
    // for, say, "fr_FR".
    return OtherLanguage;
}

void ReplaceFont(engine::Node* node) {
    // Labels with a bitmap font keep it, and other node types are passed over, but the walk still
    // goes down into the children of every node. A null node matches neither cast and ends the
    // call below.
    if (auto* button = dynamic_cast<engine::Button*>(node)) {
        button->setTitleFontName(LanguageSetting::englishFont);
    } else if (auto* label = dynamic_cast<engine::Label*>(node); label && !label->isBitmapFont()) {
        label->setTTFFont(LanguageSetting::englishFont);
    }
    if (!node) {
        return;
    }
    // A copy, so that a child list changing under a font switch cannot upset the walk.
    const std::vector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) {
        ReplaceFont(child);
    }
}
