#pragma once
// The analytics facade. There is no analytics service on the desktop build, so
// every report stays on this machine: it is logged as one line on standard error
// and kept in memory (tests and tools read it back). Nothing goes on the network.
#include <string>
#include <vector>

class MobClickCpp {
public:
    struct Report {
        std::string name;  // "start", "startLevel", "use", ...
        std::string args;  // the arguments as one text, for the log line
    };

    // Starts reporting with the application key and the channel name. The key is
    // a setting, never built in: a key that is not 24 hexadecimal digits is
    // refused (logged) and reporting starts without one.
    static void doNotCallItFromYourCode(const std::string& appKey, const std::string& channel);
    static void end();
    static void applicationDidEnterBackground();
    static void applicationWillEnterForeground();
    static void startLevel(const std::string& level);
    static void finishLevel(const std::string& level);
    static void failLevel(const std::string& level);
    static void use(const std::string& item, int count, double price);
    static void buy(const std::string& item, int count, double unitPrice);

    static bool isStarted() { return state().started; }
    static const std::string& getAppKey() { return state().appKey; }
    static const std::string& getChannel() { return state().channel; }
    static bool isInBackground() { return state().background; }
    // Frames the delegate has reported since start.
    static long getFrameCount() { return state().frames; }
    static const std::vector<Report>& reports() { return state().reports; }
    static void reset() { state() = State{}; }

    static bool isValidAppKey(const std::string& key);

private:
    friend class MobClickCppDelegate;
    struct State {
        bool started = false;
        bool background = false;
        std::string appKey;
        std::string channel;
        long frames = 0;
        std::vector<Report> reports;
    };
    static State& state();
    static void record(const std::string& name, const std::string& args);
};

// The per-frame callback the service wants; start-up schedules it on the
// engine's scheduler every frame.
class MobClickCppDelegate {
public:
    static inline const std::string ScheduleKey = "MobClickCppDelegate::update";
    static void schedule();
    static void update(float dt);
};
