// Screen layouts are JSON node trees read at run time: any text must build
// a tree or give a message naming the file, and a failed build must free
// every node it made.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/AssetReport.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LayoutLoader.h"
#include "engine/SpriteFrameCache.h"

namespace {

const std::string kSource = "fuzz.json";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The engine fixtures give the pictures, fonts and armature a layout may name.
    engine::FileUtils::getInstance().setAssetRoots({PINDORA_FIXTURE_DIR "/engine"});
    engine::FileUtils::getInstance().setSearchPaths({"ui"});
    engine::Director::getInstance();
    if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist")) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Result<engine::Node*> root = engine::LayoutLoader::loadFromText(text, kSource);
    if (root) {
        if (*root == nullptr || (*root)->getParent() != nullptr) std::abort();
    } else if (!root.error().starts_with(kSource + ":")) {
        std::abort();
    }
    // The frame's end: autoreleased nodes nobody kept are freed here.
    engine::AutoreleasePool::drain();
    engine::AssetReport::clear();
    return 0;
}
