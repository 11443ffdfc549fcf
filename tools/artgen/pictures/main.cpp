// pindora-artgen-pictures: draws every picture, atlas and armature the game
// names and writes them under an asset root.
//   pindora-artgen-pictures --out DIR [--contact-sheet FILE.png]
//   pindora-artgen-pictures --icons DIR --app-id ID   (the launcher icons only)
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fontconfig/fontconfig.h>

#include "Art.h"
#include "Atlas.h"
#include "Canvas.h"
#include "ContactSheet.h"
#include "Formats.h"
#include "RequiredNames.h"

namespace fs = std::filesystem;
using namespace artgen;

namespace {

// Runs job(i) for i in [0, count) on all cores; the first error wins.
template <class Job>
std::string parallelFor(size_t count, Job job) {
    std::atomic<size_t> next{0};
    std::mutex lock;
    std::string firstError;
    const unsigned workers = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w) {
        pool.emplace_back([&] {
            for (size_t i = next++; i < count; i = next++) {
                std::string error = job(i);
                if (!error.empty()) {
                    std::lock_guard<std::mutex> guard(lock);
                    if (firstError.empty()) firstError = std::move(error);
                }
            }
        });
    }
    for (auto& t : pool) t.join();
    return firstError;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string writeImage(const Canvas& canvas, const fs::path& path, bool lossless) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) return path.parent_path().string() + ": " + ec.message();
    const std::string p = path.string();
    if (endsWith(p, ".png")) return writePng(canvas, p);
    if (endsWith(p, ".webp")) return writeWebp(canvas, p, lossless);
    return p + ": unknown picture format";
}

std::string writeText(const std::string& text, const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) return path.parent_path().string() + ": " + ec.message();
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary);
        out << text;
        if (!out) return temp.string() + ": cannot write file";
    }
    fs::rename(temp, path, ec);
    return ec ? path.string() + ": " + ec.message() : std::string();
}


struct Outputs {
    std::set<std::string> frames;     // sprite-frame names in any .plist atlas
    std::set<std::string> files;      // paths under the asset root
    std::map<std::string, std::set<std::string>> animations;  // armature -> animation names
    std::map<std::string, std::map<std::string, std::set<std::string>>> events;
};

// Files an earlier run wrote but this one did not (a renamed picture, say) would still be found
// by name and hide a missing one, so they go. Only files listed in our own manifest are touched.
std::string removeStaleFiles(const fs::path& out, const std::set<std::string>& written) {
    const fs::path manifest = out / "artgen-pictures.manifest";
    std::ifstream previous(manifest);
    for (std::string line; std::getline(previous, line);) {
        // Only relative paths below the root: a damaged manifest must not reach outside it.
        if (line.empty() || written.count(line) || line.find("..") != std::string::npos || fs::path(line).is_absolute())
            continue;
        std::error_code ec;
        fs::remove(out / line, ec);
    }
    std::string listing;
    for (const std::string& file : written) listing += file + "\n";
    return writeText(listing, manifest);
}

// Frame names are global in the engine's cache and animation names unique per armature, so a name used
// twice would silently hide one picture; the catalogue must not do that.
std::string firstDuplicate(const std::vector<Picture>& pictures, const std::vector<ArmatureArt>& armatures) {
    std::set<std::string> seen;
    for (const Picture& p : pictures)
        if (!seen.insert(p.name).second) return "picture '" + p.name + "' is drawn twice";
    std::set<std::string> armatureNames;
    for (const ArmatureArt& a : armatures) {
        if (!armatureNames.insert(a.name).second) return "armature '" + a.name + "' is defined twice";
        std::set<std::string> animationNames;
        for (const Animation& anim : a.animations)
            if (!animationNames.insert(anim.name).second)
                return "animation '" + anim.name + "' of armature '" + a.name + "' is defined twice";
    }
    return {};
}

int fail(const std::string& message) {
    std::fprintf(stderr, "pindora-artgen-pictures: %s\n", message.c_str());
    return 1;
}

}  // namespace

int run(int argc, char** argv) {
    fs::path out;
    fs::path contactSheet;
    std::string icons;
    std::string appId;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--icons" && i + 1 < argc) {
            icons = argv[++i];
        } else if (arg == "--app-id" && i + 1 < argc) {
            appId = argv[++i];
        } else if (arg == "--contact-sheet" && i + 1 < argc) {
            contactSheet = argv[++i];
        } else {
            return fail("unknown argument '" + arg +
                        "'\nusage: pindora-artgen-pictures --out DIR [--contact-sheet FILE.png]\n"
                        "       pindora-artgen-pictures --icons DIR --app-id ID");
        }
    }
    if (!icons.empty()) {
        if (appId.empty()) return fail("--icons needs --app-id ID");
        const std::string error = writeAppIcons(icons, appId);
        return error.empty() ? 0 : fail(error);
    }
    if (out.empty()) return fail("--out DIR is required");

    const std::vector<Picture> pictures = allPictures();
    const std::vector<ArmatureArt> armatures = allArmatures();
    if (std::string duplicate = firstDuplicate(pictures, armatures); !duplicate.empty()) return fail(duplicate);
    Outputs made;

    std::vector<Canvas> rendered;
    rendered.reserve(pictures.size());
    for (const Picture& p : pictures) rendered.emplace_back(p.width, p.height);
    std::string error = parallelFor(pictures.size(), [&](size_t i) {
        pictures[i].draw(rendered[i].cr(), pictures[i].width, pictures[i].height);
        // Every picture is also a file of its own, so it loads by file name as well as by frame name.
        return writeImage(rendered[i], out / "ui" / pictures[i].name, pictures[i].lossless);
    });
    if (!error.empty()) return fail(error);
    for (const Picture& p : pictures) made.files.insert("ui/" + p.name);

    std::map<std::string, std::vector<FrameSource>> sheets;
    for (size_t i = 0; i < pictures.size(); ++i)
        if (!pictures[i].sheet.empty()) sheets[pictures[i].sheet].push_back({pictures[i].name, &rendered[i]});
    for (const auto& [name, sources] : sheets) {
        const Sheet sheet = packSheet(sources);
        const std::string texture = name + ".webp";
        if (!(error = writeImage(sheet.texture, out / "ui" / texture, true)).empty()) return fail(error);
        if (!(error = writeText(atlasText(sheet, texture), out / "ui" / (name + ".plist"))).empty()) return fail(error);
        made.files.insert("ui/" + texture);
        made.files.insert("ui/" + name + ".plist");
        for (const FrameSource& s : sources) made.frames.insert(s.name);
    }

    for (const TextAsset& particles : allParticleFiles()) {
        if (!(error = writeText(particles.text, out / "ui" / particles.path)).empty()) return fail(error);
        made.files.insert("ui/" + particles.path);
    }

    // Armature frames, grouped by the atlas that holds them.
    struct ArmFrame {
        std::string name;
        const ArmatureArt* armature;
        const Animation* animation;
        int index;
    };
    std::map<std::string, std::vector<ArmFrame>> atlases;
    for (const ArmatureArt& a : armatures) {
        const std::string atlas = a.atlas.empty() ? a.name : a.atlas;
        for (const Animation& anim : a.animations) {
            for (int f = 0; f < anim.frames; ++f) atlases[atlas].push_back({armatureFrameName(a, anim, f), &a, &anim, f});
            made.animations[a.name].insert(anim.name);
            for (const FrameEvent& e : anim.events) made.events[a.name][anim.name].insert(e.name);
        }
        if (!(error = writeText(skeletonXmlText(a, atlas), out / "armatures" / a.name / "skeleton.xml")).empty())
            return fail(error);
        made.files.insert("armatures/" + a.name + "/skeleton.xml");
    }
    for (const auto& [atlas, frames] : atlases) {
        std::vector<Canvas> canvases;
        canvases.reserve(frames.size());
        for (const ArmFrame& f : frames) canvases.emplace_back(f.armature->frameWidth, f.armature->frameHeight);
        error = parallelFor(frames.size(), [&](size_t i) {
            cairo_t* cr = canvases[i].cr();
            cairo_translate(cr, frames[i].armature->frameWidth / 2.0, frames[i].armature->frameHeight / 2.0);
            frames[i].animation->draw(cr, frames[i].index);
            canvases[i] = canvases[i].trimmedAboutCentre();
            return std::string();
        });
        std::vector<FrameSource> sources;
        for (size_t i = 0; i < frames.size(); ++i) sources.push_back({frames[i].name, &canvases[i]});
        const Sheet sheet = packSheet(sources);
        const fs::path folder = out / "armatures" / atlas;
        if (!(error = writeImage(sheet.texture, folder / "texture.webp", true)).empty()) return fail(error);
        if (!(error = writeText(atlasText(sheet, "texture.webp", atlas), folder / "texture.xml")).empty())
            return fail(error);
        made.files.insert("armatures/" + atlas + "/texture.webp");
        made.files.insert("armatures/" + atlas + "/texture.xml");
    }

    if (!(error = removeStaleFiles(out, made.files)).empty()) return fail(error);

    // The sheet comes first so a failed check can still be looked at.
    if (!contactSheet.empty()) {
        const Canvas sheet = drawContactSheet(pictures, rendered, armatures);
        if (!(error = writeImage(sheet, contactSheet, true)).empty()) return fail(error);
    }

    const std::vector<std::string> missing = missingNames(made.frames, made.files, made.animations, made.events);
    for (const std::string& m : missing) std::fprintf(stderr, "pindora-artgen-pictures: missing %s\n", m.c_str());
    if (!missing.empty()) return 1;

    return 0;
}

int main(int argc, char** argv) {
    const int status = run(argc, argv);
    // Every surface is gone by now; release cairo's and fontconfig's caches so leak checkers see only our own.
    cairo_debug_reset_static_data();
    FcFini();
    return status;
}
