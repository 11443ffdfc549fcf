/*
 * Checks the language setting together with the real player profile, through the store on disk and
 * not a fake. Each test gets its own data directory, and restart drops the singletons while
 * keeping that directory, so a value seen afterwards must have been stored. startOnDevice then
 * plays the first use of the language setting on a device with a given language.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "profile/StaminaDaemon.h"
#include "profile/UserZindo.h"
#include "ui/LanguageSetting.h"

namespace {

// The player's real profile on a fresh store in a temporary data directory.
class L10nPlayerProfile : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together make the path unique among tests running at once. An
        // old folder of that name is removed first, since a leftover profile would no longer count
        // as a first start.
        dir = std::filesystem::temp_directory_path() /
              ("pindora_l10n_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        engine::FileUtils::resetInstance();
        // Must come before restart, which loads the profile from the store under this path.
        engine::FileUtils::getInstance().setWritablePath(dir.string());
        restart();
    }
    void TearDown() override {
        // Does the work of restart without loading a profile again, and also drops the device
        // language source and the file layer before the folder is deleted.
        LanguageSetting::destroyInstance();
        LanguageSetting::setDeviceLanguageSource(nullptr);
        StaminaDaemon::resetInstance();
        UserZindo::resetInstance();
        engine::Director::resetInstance();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::resetInstance();
        std::filesystem::remove_all(dir);
    }
    // The program quits and starts again: only what reached the store comes back.
    void restart() {
        LanguageSetting::destroyInstance();
        StaminaDaemon::resetInstance();
        UserZindo::resetInstance();
        engine::Director::resetInstance();
        engine::UserDefault::destroyInstance();
        // FileUtils is left alone above, so this load finds the same writable path as before.
        UserZindo::inst()->loadLocalUser("");
    }
    void startOnDevice(int language) {
        // The source is set before getInstance, because creating the setting is what reads the
        // device language on a first start.
        LanguageSetting::setDeviceLanguageSource([language] { return language; });
        LanguageSetting::getInstance();
    }

    std::filesystem::path dir;
};

TEST_F(L10nPlayerProfile, FirstStartOnAChineseDeviceIsStoredInTheProfile) {
    ASSERT_FALSE(UserZindo::inst()->getIsOpened());
    startOnDevice(LanguageSetting::Chinese);
    EXPECT_EQ(LanguageSetting::Translate("StartGame"), "开始游戏");

    restart();
    EXPECT_TRUE(UserZindo::inst()->getIsOpened());
    EXPECT_EQ(UserZindo::inst()->getLanguage(), LanguageSetting::Chinese);
    // The device now says English, so Chinese text can come only from the stored choice.
    startOnDevice(LanguageSetting::English);
    EXPECT_EQ(LanguageSetting::Translate("StartGame"), "开始游戏");
}

TEST_F(L10nPlayerProfile, ALanguageChosenInTheProfileAppliesAtOnce) {
    startOnDevice(LanguageSetting::English);
    EXPECT_EQ(LanguageSetting::Translate("StartGame"), "Start");
    // The change goes to the profile alone; the existing setting picks it up at the next lookup,
    // with no restart or notification from the test.
    UserZindo::inst()->setLanguage(LanguageSetting::Chinese);
    EXPECT_EQ(LanguageSetting::Translate("StartGame"), "开始游戏");
}

}  // namespace
