/*
 * Writes a node tree or the running scene to a picture file through one backend function shared by
 * the whole process. Saving a texture and capturing the screen both end in capture(), which checks
 * the name, builds the full path and then calls the backend. A texture is saved within the call,
 * while a screen capture is queued on the scheduler and reports through its callback.
 */
#include "engine/RenderTexture.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {

CaptureBackend& backend() {
    static CaptureBackend installed;
    return installed;
}

Status capture(Node* root, const Size& size, const std::string& fileName, std::string& path) {
    // Only a bare name passes: "shot.png" is taken, "a/shot.png" and "..shot" are refused with
    // `path` left untouched.
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName.find("..") != std::string::npos)
        return fail(fileName + ": capture file name must be a plain file name");
    // Set before the backend is tried, so a failed capture still tells the caller the full path.
    path = FileUtils::getInstance().getWritablePath() + fileName;
    if (!backend()) return fail(path + ": no renderer in headless mode, nothing was captured");
    return backend()(root, size, path);
}

}  // namespace

void setCaptureBackend(CaptureBackend b) { backend() = std::move(b); }
bool hasCaptureBackend() { return static_cast<bool>(backend()); }

RenderTexture* RenderTexture::create(int width, int height) {
    return createAutoreleased<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    m_width = width;
    m_height = height;
    setContentSize({static_cast<float>(width), static_cast<float>(height)});
    return true;
}

Status RenderTexture::saveToFile(const std::string& fileName) {
    std::string path;
    return capture(m_source, getContentSize(), fileName, path);
}

void captureScreen(std::function<void(bool ok, const std::string& path)> callback, const std::string& fileName) {
    Director* director = Director::getInstance();
    director->getScheduler()->performFunctionInMainThread([callback = std::move(callback), fileName] {
        // The scene is looked up when the queued function runs, so the picture shows the scene
        // running then, not the one at the time of the request.
        Director* d = Director::getInstance();
        std::string path;
        Status status = capture(d->getRunningScene(), d->getVisibleSize(), fileName, path);
        if (!status) engine::logMessage(engine::LogLevel::Error, "%s\n", status.error().c_str());
        if (callback) callback(status.ok(), path);
    });
}

}  // namespace engine
