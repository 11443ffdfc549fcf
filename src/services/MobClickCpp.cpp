/*
 * Records analytics calls in one shared in-memory state and logs each as a line. The public calls
 * turn their arguments into text and go through record(), while starting, ending and background
 * changes also set flags. The delegate adds a frame counter driven by the engine's scheduler,
 * which advances only between start and end.
 */
#include "services/MobClickCpp.h"

#include <cctype>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

MobClickCpp::State& MobClickCpp::state() {
    static State s;
    return s;
}

void MobClickCpp::record(const std::string& name, const std::string& args) {
    engine::logMessage(engine::LogLevel::Debug, "analytics (local only): %s %s\n", name.c_str(), args.c_str());
    state().reports.push_back({name, args});
}

bool MobClickCpp::isValidAppKey(const std::string& key) {
    if (key.size() != 24) return false;
    // The unsigned type matters: std::isxdigit is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes. Upper and lower case digits both pass.
    for (unsigned char c : key)
        if (!std::isxdigit(c)) return false;
    return true;
}

void MobClickCpp::doNotCallItFromYourCode(const std::string& appKey, const std::string& channel) {
    State& s = state();
    s.started = true;
    s.channel = channel;
    if (isValidAppKey(appKey)) {
        s.appKey = appKey;
    } else {
        // Clears a key left by an earlier start, so a refused key does not leave the old one in
        // use.
        s.appKey.clear();
        engine::logMessage(engine::LogLevel::Info,
                           "analytics: no valid application key (24 hexadecimal digits); reporting without one\n");
    }
    // The key itself is never logged.
    record("start", "channel=" + channel + (s.appKey.empty() ? " key=none" : " key=set"));
}

void MobClickCpp::end() {
    record("end", "");
    state().started = false;
}

void MobClickCpp::applicationDidEnterBackground() {
    state().background = true;
    record("background", "");
}

void MobClickCpp::applicationWillEnterForeground() {
    state().background = false;
    record("foreground", "");
}

void MobClickCpp::startLevel(const std::string& level) { record("startLevel", level); }
void MobClickCpp::finishLevel(const std::string& level) { record("finishLevel", level); }
void MobClickCpp::failLevel(const std::string& level) { record("failLevel", level); }

void MobClickCpp::use(const std::string& item, int count, double price) {
    // std::to_string writes six decimals, so 2 items at 1.5 end in "2 1.500000".
    record("use", item + " " + std::to_string(count) + " " + std::to_string(price));
}

void MobClickCpp::buy(const std::string& item, int count, double unitPrice) {
    record("buy", item + " " + std::to_string(count) + " " + std::to_string(unitPrice));
}

void MobClickCppDelegate::schedule() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // Only the address is used, to identify the callback; being static it is the same on every
    // call, so the unschedule below finds the earlier entry and repeated calls do not count frames
    // twice.
    static const int target = 0;
    scheduler->unschedule(ScheduleKey, &target);
    scheduler->schedule(&MobClickCppDelegate::update, &target, 0, false, ScheduleKey);
}

void MobClickCppDelegate::update(float) {
    if (MobClickCpp::state().started) ++MobClickCpp::state().frames;
}
