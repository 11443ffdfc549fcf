#pragma once
// Every text the player reads, looked up by key in the localisation table in the player's language.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ui/GCCsvHelper.h"

namespace engine {
class Node;
}

// What the localisation needs from the player's profile: the chosen language and whether the
// program has been started before (the device language is consulted only on the very first start).
class LanguageProfile {
public:
    virtual ~LanguageProfile() = default;
    virtual int getLanguage() const = 0;
    virtual void setLanguage(int language) = 0;
    virtual bool getIsOpened() const = 0;
    virtual void setIsOpened(bool opened) = 0;
};

class LanguageSetting {
public:
    // Language numbers as the profile stores them.
    enum Language : int { English = 0, Chinese = 1, OtherLanguage = 2 };
    static constexpr const char* tablePath = "res/Localization/localization.csv";
    // The font English screens switch to; layouts are drawn for the Chinese one.
    static constexpr const char* englishFont = "FRADMCN.ttf";

    // Created on first use: reads the table once and applies the first-start language rule.
    static LanguageSetting* getInstance();
    // Drops the singleton so the next use reads the table again (tests, tools).
    static void destroyInstance();

    // The text of `key` in the profile's current language; "" for an empty or unknown key.
    static std::string Translate(const std::string& key);
    // A translated format text with its integer placeholders filled in order.
    static std::string TranslateFormat(const std::string& key, std::initializer_list<int> values);

    // Fills "%d", "%i" (with optional '-' or '0' flags, width and precision up to two digits) and
    // "%%". The pattern comes from a data file, so it never reaches printf as it stands: anything
    // else, and placeholders beyond the values given, are kept as plain text.
    static std::string formatInts(const std::string& pattern, std::initializer_list<int> values);
    // The number of integer placeholders in a pattern, or -1 if it holds any other '%' sequence.
    static int countIntPlaceholders(const std::string& pattern);

    // Where the language and the first-start flag live: the player's profile (UserZindo) unless
    // replaced (tests, tools); nullptr returns to the player's profile.
    static void setProfile(LanguageProfile* profile);
    static LanguageProfile& profile();

    // The device language on Linux comes from the locale (LC_ALL, then LC_MESSAGES, then LANG);
    // tests replace the source.
    static void setDeviceLanguageSource(std::function<int()> source);
    static int deviceLanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);

    // The device language read at first start (-1 when it was not the first start).
    int getDeviceLanguage() const { return m_deviceLanguage; }
    // The text column of the last lookup: 1 English, 2 Chinese; 0 until first set.
    int getColumn() const { return m_column; }
    bool isTableLoaded() const { return m_tableLoaded; }
    // Faults found in the table when it was read, one "file:line: what" each.
    const std::vector<std::string>& getProblems() const { return m_problems; }
    GCCsvHelper& getTable() { return m_table; }

private:
    LanguageSetting();
    void loadTable();
    void applyFirstStart();
    std::string lookup(const std::string& key);

    GCCsvHelper m_table;
    std::vector<std::string> m_problems;
    bool m_tableLoaded = false;
    int m_deviceLanguage = -1;
    int m_column = 0;
};

// Switches a freshly built screen to the English font: button titles and TrueType labels in the
// whole tree; bitmap-font labels keep their font. Callers apply it only when the language is English.
void ReplaceFont(engine::Node* node);
