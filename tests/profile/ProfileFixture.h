/*
 * Gives each test a profile whose store, clock and singletons start from a known state and are put
 * back afterwards. Tests call load() to build the profile, act on it, then call restartAfter() to
 * see what survived in the store, while two listeners count change and tick events. The Director
 * outlives such a restart, so its listeners and both counters go on working across it.
 */
#pragma once
// A profile on a fresh store in a temporary data directory, with the wall
// clock fixed and local time in UTC.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/GlobalNames.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "profile/LocalUserZindoStorage.h"
#include "profile/StaminaDaemon.h"
#include "profile/UserZindo.h"

// Records which keys the profile writes, then passes them on to the store.
class RecordingStorage : public LocalUserZindoStorage {
public:
    // The key is noted before the write, with repeats kept, so the list shows the exact order of
    // writes.
    void setInt(const std::string& key, int value) override {
        written.push_back(key);
        LocalUserZindoStorage::setInt(key, value);
    }
    void setStr(const std::string& key, const std::string& value) override {
        written.push_back(key);
        LocalUserZindoStorage::setStr(key, value);
    }
    std::vector<std::string> written;
};

class ProfileTest : public ::testing::Test {
protected:
    // 2024-01-02 12:00:00 UTC.
    static constexpr std::int64_t T0 = 1704196800;

    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        dir = std::filesystem::temp_directory_path() /
              ("pindora_profile_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        engine::FileUtils::resetInstance();
        // The path has to be set before anything opens the store again, or the profile would come
        // from another directory.
        engine::FileUtils::getInstance().setWritablePath(dir.string());
        engine::UserDefault::destroyInstance();
        engine::Director::resetInstance();
        StaminaDaemon::resetInstance();
        UserZindo::resetInstance();
        engine::Clock::setNow(T0);
        // Must follow the Director reset, because the listeners are registered on the new
        // Director's dispatcher.
        listenForEvents();
    }

    void TearDown() override {
        StaminaDaemon::resetInstance();
        UserZindo::resetInstance();
        engine::Director::resetInstance();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::resetInstance();
        engine::Clock::useSystemTime();
        std::filesystem::remove_all(dir);
    }

    void listenForEvents() {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->addCustomEventListener(Global::EVENT_USER_DATA_CHANGED, [this](engine::EventCustom*) { ++changes; });
        dispatcher->addCustomEventListener(Global::EVENT_STAMINA_TIME_TICK, [this](engine::EventCustom*) { ++ticks; });
    }

    UserZindo* load() {
        UserZindo::inst()->loadLocalUser("");
        return UserZindo::inst();
    }

    // The program quits and starts again `seconds` later: only what reached
    // the store comes back.
    UserZindo* restartAfter(std::int64_t seconds) {
        // The store object is destroyed too, so that load() reads what was flushed and not what
        // was cached. Negative seconds stand for a clock set back. Pointers from before the
        // restart are stale; use the returned one.
        StaminaDaemon::resetInstance();
        UserZindo::resetInstance();
        engine::UserDefault::destroyInstance();
        engine::Clock::advance(seconds);
        return load();
    }

    engine::UserDefault& store() { return engine::UserDefault::getInstance(); }

    std::filesystem::path dir;
    int changes = 0;
    int ticks = 0;
};
