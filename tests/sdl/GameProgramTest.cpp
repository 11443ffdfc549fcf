// The pindora program as a player or a script starts it, with no display.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "TestTemp.h"
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// What one run leaves to check: its exit code, -1 if it did not exit by itself, and all it wrote
// to stderr. Its stdout is thrown away.
struct ProgramRun {
    int exitCode;
    std::string errors;
};

// `prefix` runs before the program in the same shell ("cd DIR && ").
ProgramRun runGame(const std::string& args, const std::string& prefix = {}) {
    // The shell empties this file when a run starts, so the text is read back into the result
    // before another run can replace it.
    const std::string errFile = testTempPath("stderr.txt");
    // env takes both display variables away for the program only, so a desktop machine behaves
    // like one with no display. args is pasted in as shell text: callers put single quotes round
    // paths and tap lists, since a bare ';' as in 2,1;9,0 would end the command.
    const std::string command = prefix + "env -u DISPLAY -u WAYLAND_DISPLAY '" + std::string(PINDORA_GAME_BINARY) + "' " +
                                args + " >/dev/null 2>'" + errFile + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(errFile);
    std::stringstream errors;
    errors << in.rdbuf();
    // std::system returns a wait status, not the exit code (on Linux exit code 2 comes back as
    // 512), so the macros take it apart. A crash gives -1, or 128 plus the signal if the shell
    // passes it on; neither is one of the codes 0, 1 and 2 the tests expect.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors.str()};
}

TEST(GameProgram, ScreenshotNeedsNoDisplayAndWritesAPng) {
    const std::string dir = testTempPath("shot");
    std::filesystem::create_directories(dir);
    const std::string png = dir + "/start.png";
    // A picture left by an earlier run would let the test pass without a new one being written.
    std::filesystem::remove(png);
    const ProgramRun run = runGame("--screenshot '" + png + "' --frames 3 --data-dir '" + dir + "'");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Reading the picture back shows that it is a real image, not just that a file is there. With
    // no --size given it has to be 540 x 960.
    SDL_Surface* picture = IMG_Load(png.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);
    SDL_FreeSurface(picture);
}

// A screenshot of level 1 on a fresh profile, its pixels as ARGB8888.
struct Shot {
    ProgramRun run;
    // Row after row with no padding: pixel (x, y) is at y * width + x. Empty if the run left no
    // picture that loads.
    std::vector<std::uint32_t> pixels;
    int width = 0;
};

Shot levelOneShot(const std::string& name, const std::string& taps, int frames) {
    const std::string dir = testTempPath(name);
    // Progress saved by an earlier run would change what the level shows or accepts, so the
    // profile directory is emptied first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string png = dir + "/shot.png";
    Shot shot;
    shot.run = runGame("--screenshot '" + png + "' --level 1 --taps '" + taps + "' --frames " + std::to_string(frames) +
                       " --data-dir '" + dir + "'");
    // A missing picture is no failure here: the shot goes back with empty pixels, and callers
    // check the exit code and the pixel count.
    if (SDL_Surface* loaded = IMG_Load(png.c_str())) {
        // One fixed format whatever the PNG loads as, so differingShare can rely on blue, green
        // and red being at shifts 0, 8 and 16.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        shot.width = argb->w;
        for (int y = 0; y < argb->h; ++y) {
            // pitch is the length of a row in bytes and may include padding, so the row is found
            // by byte offset and only then read as 32-bit pixels.
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(argb->pixels) + y * argb->pitch);
            shot.pixels.insert(shot.pixels.end(), row, row + argb->w);
        }
        SDL_FreeSurface(argb);
        SDL_FreeSurface(loaded);
    }
    return shot;
}

// The share of pixels that differ clearly between two shots over board
// cells [row0, row1] x [col0, col1] of the 540 x 960 picture (cells of 54.6
// pixels, the board's bottom left corner at 25, 777).
double differingShare(const Shot& a, const Shot& b, int row0, int row1, int col0, int col1) {
    constexpr float kCell = 54.56f, kLeft = 25, kBottom = 777;
    // Rows count up from the bottom while the picture's y grows downwards, so row1 gives the top
    // edge. Rows 2 to 3 and columns 1 to 2 become x from 79 to 188 and y from 558 to 667, the ends
    // not included.
    const int x0 = static_cast<int>(kLeft + col0 * kCell), x1 = static_cast<int>(kLeft + (col1 + 1) * kCell);
    const int y0 = static_cast<int>(kBottom - (row1 + 1) * kCell), y1 = static_cast<int>(kBottom - row0 * kCell);
    int differing = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Nothing checks the index, so callers must first make sure that both shots hold the
            // full 540 x 960 pixels.
            const std::uint32_t p = a.pixels[y * a.width + x], q = b.pixels[y * b.width + x];
            int most = 0;
            // The largest difference among blue, green and red decides, alpha left out: a pixel 41
            // apart in one channel counts, one 40 apart in all three does not.
            for (int shift : {0, 8, 16}) most = std::max(most, std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)));
            differing += most > 40;
        }
    return static_cast<double>(differing) / ((x1 - x0) * (y1 - y0));
}

TEST(GameProgram, TapsShowTheBoardMidExplosion) {
    // Level 1's fixed bottom rows hold a yellow group at (2,1), (2,2), (3,1).
    const Shot justTapped = levelOneShot("tap1", "2,1", 1);
    // The same tap on another fresh profile; only the number of frames differs between the two
    // shots.
    const Shot exploding = levelOneShot("tap10", "2,1", 10);
    ASSERT_EQ(justTapped.run.exitCode, 0) << justTapped.run.errors;
    ASSERT_EQ(exploding.run.exitCode, 0) << exploding.run.errors;
    ASSERT_EQ(justTapped.pixels.size(), 540u * 960u);
    ASSERT_EQ(exploding.pixels.size(), 540u * 960u);
    // A refused tap still exits with 0, as the next test shows, so the exit code alone does not
    // prove that the tap was played.
    EXPECT_EQ(exploding.run.errors.find("refused"), std::string::npos) << exploding.run.errors;
    // Nine frames on, the group has burst and the columns above it are falling...
    EXPECT_GT(differingShare(justTapped, exploding, 2, 3, 1, 2), 0.25);
    // ...while the fixed cells far from it stay as they were.
    EXPECT_LT(differingShare(justTapped, exploding, 0, 1, 5, 8), 0.05);
}

TEST(GameProgram, RefusedTapIsReportedAndTheShotStillTaken) {
    // (0,0) has no neighbour of its colour.
    const Shot shot = levelOneShot("refused", "0,0", 1);
    EXPECT_EQ(shot.run.exitCode, 0) << shot.run.errors;
    EXPECT_NE(shot.run.errors.find("pindora: tap 0,0 refused by the level"), std::string::npos) << shot.run.errors;
    EXPECT_EQ(shot.pixels.size(), 540u * 960u);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GameProgram, PressOpensADialogAndTheDumpListsItsButtons) {
    const std::string dir = testTempPath("press");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The good press comes first and the bad one second: the refusal must neither stop the run nor
    // keep the dump from showing the dialog that the first press opened.
    const ProgramRun run = runGame("--screenshot '" + dir + "/shot.png' --level 1 --frames 5 --taps "
                                   "'press:buttonPause;press:noSuchButton' --dump-nodes '" + dir + "/nodes.json'" +
                                   " --data-dir '" + dir + "'");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("pindora: press:noSuchButton refused: no visible node of that name takes touches"),
              std::string::npos) << run.errors;
    const std::string nodes = readFile(dir + "/nodes.json");
    // One node a line: the pause dialog's resume button, touchable, where it is drawn.
    std::istringstream lines(nodes);
    std::string resume;
    // This search relies on the dump having one node a line; the checks below then all look at the
    // same node and not at pieces of different ones.
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"name\":\"buttonResume\"") != std::string::npos) resume = line;
    ASSERT_FALSE(resume.empty()) << nodes.substr(0, 2000);
    EXPECT_NE(resume.find("\"class\":\"Button\""), std::string::npos) << resume;
    EXPECT_NE(resume.find("PauseDialog/"), std::string::npos) << resume;
    EXPECT_NE(resume.find("\"touchable\":true"), std::string::npos) << resume;
    EXPECT_NE(resume.find("\"rect\":["), std::string::npos) << resume;
    EXPECT_NE(nodes.find("\"window\":[540,960]"), std::string::npos);
}

// Prop taps go through the same driver as the sim's: the prop's button first,
// then the cell. A fresh profile holds no hammer, so the level does not take it up.
TEST(GameProgram, APropTapPressesThePropsButtonFirst) {
    const Shot shot = levelOneShot("prop", "bombone@1,1", 1);
    EXPECT_EQ(shot.run.exitCode, 0) << shot.run.errors;
    EXPECT_NE(shot.run.errors.find("pindora: tap bombone@1,1 refused: the level did not take up bombone"),
              std::string::npos)
        << shot.run.errors;
}

TEST(GameProgram, BadArgumentsExitWithTwoAndSayWhy) {
    // 9,0 is one past the last row. The messages are searched for, not compared whole, because the
    // usage text must be in the same output.
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--level nine", "pindora: --level needs a whole number of at least 1, not 'nine'"},
        {"--bogus", "pindora: unknown argument '--bogus'"},
        {"--frames 3", "pindora: --frames only goes with --screenshot FILE"},
        {"--level 1 --taps 2,1", "pindora: --taps only goes with --screenshot FILE"},
        {"--screenshot x.png --taps 2,1", "pindora: --taps with board cells needs --level N, or a press: or key: entry before them"},
        {"--screenshot x.png --level 1 --taps '2,1;9,0'", "pindora: --taps: '9,0' is not row,col with both from 0 to 8"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runGame(c.args);
        // 2 stands for a command line that cannot be run, apart from the 1 that a failed write of
        // the picture gives.
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("usage: pindora"), std::string::npos) << run.errors;
    }
}

TEST(GameProgram, ALevelWithNoFileIsRefusedBeforeAnythingIsDrawn) {
    const std::string dir = testTempPath("nolevel");
    std::filesystem::create_directories(dir);
    const std::string png = dir + "/shot.png";
    for (const char* level : {"201", "99999"}) {
        // Both levels use the same path, so a picture from an earlier run must be gone before its
        // absence can mean anything.
        std::filesystem::remove(png);
        const ProgramRun run = runGame("--screenshot '" + png + "' --level " + level + " --data-dir '" + dir + "'");
        EXPECT_EQ(run.exitCode, 2) << level;
        EXPECT_NE(run.errors.find("pindora: levels/" + std::string(level) + ".json: file not found"), std::string::npos)
            << run.errors;
        EXPECT_FALSE(std::filesystem::exists(png)) << level;
    }
}

// The game reads assets/fonts/fontmap.txt and the rest under a root given relative to where it starts.
TEST(GameProgram, ARelativeAssetRootWorksLikeTheSameRootGivenInFull) {
    const std::string dir = testTempPath("relative");
    std::filesystem::create_directories(dir);
    const std::filesystem::path assets = std::filesystem::path(PINDORA_SOURCE_ASSET_DIR);
    // The cd happens in the shell that std::system starts, so the test's own directory stays as it
    // is. The root is split in two: cd to the parent, then pass the last name alone. This needs a
    // path with no slash at its end, for which filename() would be empty.
    const std::string command = "cd '" + assets.parent_path().string() + "' && ";
    const ProgramRun run =
        runGame("--screenshot '" + dir + "/shot.png' --frames 2 --assets " + assets.filename().string() +
                " --data-dir '" + dir + "'", command);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // Files that were not found would be named on stderr, so this is checked as well as the exit
    // code.
    EXPECT_EQ(run.errors.find("file not found"), std::string::npos) << run.errors;
}

TEST(GameProgram, UnwritableScreenshotIsAnErrorNotASilentSuccess) {
    const ProgramRun run = runGame("--screenshot /no/such/dir/shot.png --frames 1 --data-dir '" + ::testing::TempDir() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("/no/such/dir/shot.png"), std::string::npos) << run.errors;
}

}  // namespace
