// Runs the picture generator itself: how it treats bad arguments and what it
// does with files an earlier run left behind.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct GeneratorResult {
    int status;
    std::string output;
};

GeneratorResult runGenerator(const std::string& arguments) {
    const std::string command = std::string("'") + PINDORA_ARTGEN_PICTURES + "' " + arguments + " 2>&1";
    GeneratorResult run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    run.status = pclose(pipe);
    return run;
}

fs::path freshDirectory(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("pindora-artgen-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct BadArguments {
    std::string arguments;
    std::string message;
};

TEST(GeneratorRun, BadArgumentsFailWithAMessage) {
    const fs::path dir = freshDirectory("args");
    std::ofstream(dir / "file") << "not a directory";
    const BadArguments cases[] = {
        {"", "--out DIR is required"},
        {"--colour red", "unknown argument '--colour'"},
        {"--out", "unknown argument '--out'"},
        {"--out '" + (dir / "file" / "assets").string() + "'", (dir / "file").string()},
    };
    for (const BadArguments& c : cases) {
        const GeneratorResult run = runGenerator(c.arguments);
        EXPECT_NE(run.status, 0) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
    fs::remove_all(dir);
}

TEST(GeneratorRun, RemovesOnlyTheFilesAnEarlierRunMadeAndThisOneDidNot) {
    const fs::path dir = freshDirectory("stale");
    const fs::path out = dir / "assets";
    fs::create_directories(out / "ui");
    // As an earlier run would leave it: a picture since renamed, listed in the manifest; a file the
    // generator never made; and a manifest line pointing outside the asset root.
    std::ofstream(out / "ui" / "renamed.webp") << "old";
    std::ofstream(out / "ui" / "notes.txt") << "someone else's";
    std::ofstream(dir / "outside.txt") << "not ours";
    std::ofstream(out / "artgen-pictures.manifest")
        << "ui/renamed.webp\n../outside.txt\n" << (dir / "outside.txt").string() << "\n";

    const GeneratorResult run = runGenerator("--out '" + out.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(fs::exists(out / "ui" / "renamed.webp"));
    EXPECT_TRUE(fs::exists(out / "ui" / "notes.txt"));
    EXPECT_TRUE(fs::exists(dir / "outside.txt"));
    EXPECT_TRUE(fs::exists(out / "ui" / "yellow.webp"));
    fs::remove_all(dir);
}

}  // namespace
