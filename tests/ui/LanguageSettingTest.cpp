/*
 * Checks how LanguageSetting picks a language, looks up texts in the localization table and fills
 * numbers into them. A lookup reads the language from the profile, turns it into a table column
 * and returns the cell of the first row with that key. Creating the singleton loads the table and,
 * for a profile not yet opened, asks once for the device language. So the asset root, profile and
 * device source must be set before the first getInstance or Translate. Locale parsing and number
 * formatting are static functions, tested without the singleton.
 */
#include "ui/LanguageSetting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "CaseName.h"
#include "engine/FileUtils.h"

namespace {

// Holds the profile in memory. The fields are public so that a test can set a starting state or
// read the outcome directly; opened set to true means the first start is already settled.
class FakeProfile : public LanguageProfile {
public:
    FakeProfile(int language, bool opened) : language(language), opened(opened) {}
    int getLanguage() const override { return language; }
    void setLanguage(int value) override { language = value; }
    bool getIsOpened() const override { return opened; }
    void setIsOpened(bool value) override { opened = value; }

    int language;
    bool opened;
};

// Each test starts with no singleton, a table root of its choice and a device language it sets.
class L10nSetting : public ::testing::Test {
protected:
    // The old instance goes first, because a surviving one would keep its loaded table and settled
    // language. Nothing here creates a new one, so a test can still replace the root, the
    // profile's content or the device source before its first lookup.
    void SetUp() override {
        LanguageSetting::destroyInstance();
        engine::FileUtils::resetInstance();
        useTable("translate");
        LanguageSetting::setProfile(&player);
        setDevice(LanguageSetting::English);
    }
    // The profile and the device source both point into this fixture object, so they are detached
    // before it is destroyed.
    void TearDown() override {
        LanguageSetting::destroyInstance();
        LanguageSetting::setProfile(nullptr);
        LanguageSetting::setDeviceLanguageSource(nullptr);
        engine::FileUtils::resetInstance();
    }
    static void useTable(const std::string& root) {
        engine::FileUtils::getInstance().setAssetRoots({std::string(PINDORA_FIXTURE_DIR) + "/l10n/" + root});
    }
    void setDevice(int language) {
        // The language is copied into the lambda, while the counter is reached through this.
        // Counting the calls lets a test prove that the device was not asked at all.
        LanguageSetting::setDeviceLanguageSource([this, language] {
            ++deviceReads;
            return language;
        });
    }

    FakeProfile player{LanguageSetting::English, true};
    int deviceReads = 0;
};

struct LookupCase {
    const char* key;
    int language;
    const char* text;
};

std::string languageName(int language) {
    if (language == LanguageSetting::English) return "English";
    if (language == LanguageSetting::Chinese) return "Chinese";
    return "language " + std::to_string(language);
}

std::string lookupWhat(const LookupCase& c) {
    return (*c.key ? std::string(c.key) : "empty key") + " in " + languageName(c.language);
}

// What ctest shows beside the case's name.
void PrintTo(const LookupCase& c, std::ostream* out) { *out << lookupWhat(c); }

// L10nSetting already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class L10nLookup : public L10nSetting, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(L10nLookup, TranslatesInTheProfilesLanguage) {
    player.language = GetParam().language;
    EXPECT_EQ(LanguageSetting::Translate(GetParam().key), GetParam().text);
}

TEST_F(L10nSetting, ColumnFollowsTheLanguageOfTheLastLookup) {
    // No lookup has run yet, so the column is still 0, which is the key column.
    EXPECT_EQ(LanguageSetting::getInstance()->getColumn(), 0);
    LanguageSetting::Translate("Hello");
    EXPECT_EQ(LanguageSetting::getInstance()->getColumn(), 1);
    player.language = LanguageSetting::Chinese;
    // An empty key returns without working out the column, so it stays at 1 although the profile
    // is now Chinese.
    LanguageSetting::Translate("");
    EXPECT_EQ(LanguageSetting::getInstance()->getColumn(), 1);
    // An unknown key finds no text but does refresh the column, which moves to 2.
    LanguageSetting::Translate("Missing");
    EXPECT_EQ(LanguageSetting::getInstance()->getColumn(), 2);
}

// Keys are case-sensitive, so "hello" finds nothing. A cell missing from a row reads as empty: "k"
// has only two cells, which leaves nothing in column 2 for Chinese.
INSTANTIATE_TEST_SUITE_P(
    Cases, L10nLookup,
    ::testing::Values(LookupCase{"Hello", LanguageSetting::English, "Hi there"},
                      LookupCase{"Hello", LanguageSetting::Chinese, "你好"},
                      LookupCase{"Tap", LanguageSetting::English, "Tap, then drop"},
                      LookupCase{"Tap", LanguageSetting::Chinese, "点击后放下"},
                      // The empty English cell is dropped, so the Chinese text stands in column 1.
                      LookupCase{"k", LanguageSetting::English, "中文"},
                      LookupCase{"k", LanguageSetting::Chinese, ""},
                      LookupCase{"Multi", LanguageSetting::English, "Line one \nLine two"},
                      LookupCase{"Multi", LanguageSetting::Chinese, "第一行 \n第二行"},
                      LookupCase{"Missing", LanguageSetting::English, ""},
                      LookupCase{"hello", LanguageSetting::English, ""},
                      LookupCase{"", LanguageSetting::Chinese, ""},
                      // Any number but Chinese reads the English column.
                      LookupCase{"Hello", 7, "Hi there"}),
    [](const auto& info) { return testnames::caseName(lookupWhat(info.param)); });

TEST_F(L10nSetting, FirstRowOfARepeatedKeyWins) {
    EXPECT_EQ(LanguageSetting::Translate("Hello"), "Hi there");
    player.language = LanguageSetting::Chinese;
    EXPECT_EQ(LanguageSetting::Translate("Hello"), "你好");
}

// The same instance serves both lookups, so the language has to be read from the profile every
// time and not remembered from creation.
TEST_F(L10nSetting, LanguageChangeAppliesToTheNextLookup) {
    EXPECT_EQ(LanguageSetting::Translate("Hello"), "Hi there");
    player.setLanguage(LanguageSetting::Chinese);
    EXPECT_EQ(LanguageSetting::Translate("Hello"), "你好");
}

TEST_F(L10nSetting, TableFaultsAreReportedWithFileAndLine) {
    // This refers to a list inside the singleton and stays valid only while the instance lives.
    const auto& problems = LanguageSetting::getInstance()->getProblems();
    const std::string file = std::string(PINDORA_FIXTURE_DIR) + "/l10n/translate/res/Localization/localization.csv";
    ASSERT_EQ(problems.size(), 4u);
    // rfind with position 0 compares only the beginning, which leaves the rest of the message free
    // to change.
    EXPECT_EQ(problems[0].rfind(file + ":3: key \"k\" has 2 cell(s)", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1], file + ":5: key \"Hello\" repeats line 1; only the first row is used");
    EXPECT_EQ(problems[2].rfind(file + ":7: a quoted cell has no closing quote", 0), 0u) << problems[2];
    EXPECT_EQ(problems[3].rfind(file + ":7: key \"Lost\" has 2 cell(s)", 0), 0u) << problems[3];
}

TEST_F(L10nSetting, MissingTableGivesEmptyTextsAndStillSettlesTheFirstStart) {
    // The root can still be swapped here because SetUp has not created the instance.
    useTable("no-such-root");
    // Assigning replaces the values inside player but keeps its address, so the pointer given to
    // setProfile remains valid.
    player = FakeProfile(LanguageSetting::English, false);
    setDevice(LanguageSetting::Chinese);
    EXPECT_EQ(LanguageSetting::Translate("Hello"), "");
    EXPECT_FALSE(LanguageSetting::getInstance()->isTableLoaded());
    // An absent table is signalled by isTableLoaded alone; the problem list is for faults inside a
    // table that was read.
    EXPECT_TRUE(LanguageSetting::getInstance()->getProblems().empty());
    EXPECT_EQ(player.language, LanguageSetting::Chinese);
    EXPECT_TRUE(player.opened);
}

// The pattern is itself a translated text, so each language places the numbers in its own wording.
// 4 and 9 are padded to two digits as 04:09.
TEST_F(L10nSetting, TranslatedFormatsAreFilled) {
    EXPECT_EQ(LanguageSetting::TranslateFormat("Wait", {4, 9}), "04:09 left");
    player.language = LanguageSetting::Chinese;
    EXPECT_EQ(LanguageSetting::TranslateFormat("Wait", {12, 30}), "12:30后");
}

// stored is the profile's language before the start and languageAfter the one expected once the
// instance exists. hello then confirms that lookups use it.
struct FirstStartCase {
    const char* what;
    bool opened;
    int stored;
    int device;
    int languageAfter;
    const char* hello;
};

void PrintTo(const FirstStartCase& c, std::ostream* out) { *out << c.what; }

class L10nFirstStart : public L10nSetting, public ::testing::WithParamInterface<FirstStartCase> {};

TEST_P(L10nFirstStart, DeviceLanguageDecidesOnlyOnce) {
    const FirstStartCase& c = GetParam();
    player = FakeProfile(c.stored, c.opened);
    setDevice(c.device);
    // Creating the instance is enough to settle the language; the checks up to the last one run
    // before any lookup.
    LanguageSetting* setting = LanguageSetting::getInstance();
    EXPECT_EQ(player.language, c.languageAfter) << c.what;
    EXPECT_TRUE(player.opened) << c.what;
    EXPECT_EQ(deviceReads, c.opened ? 0 : 1) << c.what;
    // The value -1 stands for a device that was never asked, which is the case when the profile
    // was already opened.
    EXPECT_EQ(setting->getDeviceLanguage(), c.opened ? -1 : c.device) << c.what;
    EXPECT_EQ(LanguageSetting::Translate("Hello"), c.hello) << c.what;
}

// A device language that is neither English nor Chinese leaves the stored one in place, but the
// profile is still marked as opened.
INSTANTIATE_TEST_SUITE_P(
    Cases, L10nFirstStart,
    ::testing::Values(
        FirstStartCase{"English device", false, LanguageSetting::Chinese, LanguageSetting::English,
                       LanguageSetting::English, "Hi there"},
        FirstStartCase{"Chinese device", false, LanguageSetting::English, LanguageSetting::Chinese,
                       LanguageSetting::Chinese, "你好"},
        FirstStartCase{"French device keeps a stored English", false, LanguageSetting::English,
                       LanguageSetting::OtherLanguage, LanguageSetting::English, "Hi there"},
        FirstStartCase{"French device keeps a stored Chinese", false, LanguageSetting::Chinese,
                       LanguageSetting::OtherLanguage, LanguageSetting::Chinese, "你好"},
        FirstStartCase{"later start ignores the device", true, LanguageSetting::English, LanguageSetting::Chinese,
                       LanguageSetting::English, "Hi there"}),
    testnames::ByWhat());

TEST_F(L10nSetting, ALaterChangeOfTheDeviceLanguageHasNoEffect) {
    player = FakeProfile(LanguageSetting::English, false);
    setDevice(LanguageSetting::Chinese);
    EXPECT_EQ(LanguageSetting::Translate("Hello"), "你好");

    // Destroying the instance acts as a restart of the game. The profile survives with opened set,
    // so the English device is ignored and Chinese stays.
    LanguageSetting::destroyInstance();
    setDevice(LanguageSetting::English);
    EXPECT_EQ(LanguageSetting::Translate("Hello"), "你好");
    EXPECT_EQ(player.language, LanguageSetting::Chinese);
}

// Sets or clears one environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied into a string because changing the variable may invalidate the
        // pointer from getenv. An empty optional records that the variable was not set, which
        // differs from set but empty.
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // Only the name's pointer is kept, so the name must outlive this object, as a string literal
    // does.
    ~ScopedEnv() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }
    // A copy would restore the variable a second time, possibly over a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST_F(L10nSetting, FirstStartReadsTheLocaleFromTheEnvironment) {
    // With no source installed, the language comes from the environment variables.
    LanguageSetting::setDeviceLanguageSource(nullptr);
    // LC_ALL outranks the other two, so a value on the machine running the test would decide the
    // result. Clearing it lets LC_MESSAGES win over LANG.
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", "zh_CN.UTF-8");
    ScopedEnv lang("LANG", "en_GB.UTF-8");
    player = FakeProfile(LanguageSetting::English, false);
    EXPECT_EQ(LanguageSetting::Translate("Hello"), "你好");
    EXPECT_EQ(player.language, LanguageSetting::Chinese);
}

// A null pointer means the variable is not set, and "" means it is set but empty.
struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    int language;
};

// The variables that are set, as a shell would list them.
std::string localeWhat(const LocaleCase& c) {
    // Unset variables are left out and empty ones are spelt "empty", so "", "zh_CN.UTF-8" and
    // "en_US" give LC_ALL=empty LC_MESSAGES=zh_CN.UTF-8 LANG=en_US.
    std::string what;
    for (const auto& [name, value] : {std::pair{"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}})
        if (value) what += std::string(what.empty() ? "" : " ") + name + "=" + (*value ? value : "empty");
    return what.empty() ? "nothing set" : what;
}

void PrintTo(const LocaleCase& c, std::ostream* out) { *out << localeWhat(c); }

class L10nDeviceLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(L10nDeviceLocale, NamesTheDeviceLanguage) {
    const LocaleCase& c = GetParam();
    EXPECT_EQ(LanguageSetting::deviceLanguageFromLocale(c.lcAll, c.lcMessages, c.lang), c.language)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
}

// The first non-empty value decides, in the order LC_ALL, LC_MESSAGES, LANG. LC_ALL=fr_FR
// therefore hides a Chinese LANG, while an empty LC_ALL is passed over. The C and POSIX locales,
// or no variable at all, count as English.
INSTANTIATE_TEST_SUITE_P(Cases, L10nDeviceLocale,
                         ::testing::Values(LocaleCase{nullptr, nullptr, "en_US.UTF-8", LanguageSetting::English},
                                           LocaleCase{nullptr, nullptr, "zh_CN.UTF-8", LanguageSetting::Chinese},
                                           LocaleCase{nullptr, nullptr, "zh_TW", LanguageSetting::Chinese},
                                           LocaleCase{nullptr, nullptr, "fr_FR.UTF-8", LanguageSetting::OtherLanguage},
                                           LocaleCase{nullptr, nullptr, "de_DE@euro", LanguageSetting::OtherLanguage},
                                           LocaleCase{"fr_FR", nullptr, "zh_CN", LanguageSetting::OtherLanguage},
                                           LocaleCase{"", "zh_CN.UTF-8", "en_US", LanguageSetting::Chinese},
                                           LocaleCase{nullptr, nullptr, "C.UTF-8", LanguageSetting::English},
                                           LocaleCase{nullptr, nullptr, "POSIX", LanguageSetting::English},
                                           LocaleCase{nullptr, nullptr, nullptr, LanguageSetting::English}),
                         [](const auto& info) { return testnames::caseName(localeWhat(info.param)); });

struct FormatCase {
    const char* pattern;
    std::vector<int> values;
    const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.pattern; }

// The pattern spelt out, '%' as "pct", since a test name keeps only letters and digits.
std::string formatName(const FormatCase& c) {
    std::string spelt;
    // Without this, the percent signs would vanish from the test name. "%i min" becomes " pct i
    // min" before caseName tidies it.
    for (const char* at = c.pattern; *at; ++at) spelt += *at == '%' ? std::string(" pct ") : std::string(1, *at);
    return testnames::caseName(spelt);
}

class L10nFormat : public ::testing::TestWithParam<FormatCase> {};

// The number of values in the braces is fixed where the call is written, so each vector size needs
// its own call. The default branch reads two elements, and a third would be ignored.
std::string formatWith(const std::string& pattern, const std::vector<int>& v) {
    switch (v.size()) {
        case 0: return LanguageSetting::formatInts(pattern, {});
        case 1: return LanguageSetting::formatInts(pattern, {v[0]});
        default: return LanguageSetting::formatInts(pattern, {v[0], v[1]});
    }
}

TEST_P(L10nFormat, FillsIntegerPlaceholdersOnly) {
    EXPECT_EQ(formatWith(GetParam().pattern, GetParam().values), GetParam().text) << GetParam().pattern;
}

// Values are used up from left to right by integer placeholders only. In "%-3d|%3d|%05d" with 7
// and -7, the first gives "7  ", the second " -7", and the third has no value left and stays as
// written. "%n" and "%s" stay too and use up no value. A minus sign counts towards the width, so
// -42 in "%05d" is "-0042".
INSTANTIATE_TEST_SUITE_P(Cases, L10nFormat,
                         ::testing::Values(FormatCase{"%02d:%02d", {5, 7}, "05:07"},
                                           FormatCase{"%.2d:%.2d后+1", {11, 40}, "11:40后+1"},
                                           FormatCase{"+1 in %d:%02d", {0, 5}, "+1 in 0:05"},
                                           FormatCase{"%i min", {3}, "3 min"},
                                           FormatCase{"100%% and %d", {3}, "100% and 3"},
                                           FormatCase{"%-3d|%3d|%05d", {7, -7}, "7  | -7|%05d"},
                                           FormatCase{"%05d", {-42}, "-0042"},
                                           FormatCase{"%s and %d", {4}, "%s and 4"},
                                           FormatCase{"%n%d", {1}, "%n1"},
                                           FormatCase{"%d then %d", {1}, "1 then %d"},
                                           FormatCase{"ends with %", {1}, "ends with %"},
                                           FormatCase{"no placeholder", {1, 2}, "no placeholder"}),
                         [](const auto& info) { return formatName(info.param); });

// A single unsupported placeholder makes the whole result -1: "%d and %" is rejected for its lone
// percent sign despite the valid %d. "%%" is plain text and adds nothing. This is stricter than
// formatInts, which leaves such parts in the text.
TEST(L10nFormatCount, CountsIntegerPlaceholdersAndRejectsOthers) {
    EXPECT_EQ(LanguageSetting::countIntPlaceholders("%02d:%02d"), 2);
    EXPECT_EQ(LanguageSetting::countIntPlaceholders("%.2d后+1"), 1);
    EXPECT_EQ(LanguageSetting::countIntPlaceholders("plain 100%%"), 0);
    EXPECT_EQ(LanguageSetting::countIntPlaceholders("plain"), 0);
    EXPECT_EQ(LanguageSetting::countIntPlaceholders("%s"), -1);
    EXPECT_EQ(LanguageSetting::countIntPlaceholders("%d and %"), -1);
    EXPECT_EQ(LanguageSetting::countIntPlaceholders("%2$d"), -1);
}

}  // namespace
