#pragma once
// An off-screen picture of a given size, and screen capture. Drawing needs a
// renderer: the SDL backend installs one; headless there is none, so saving
// reports that nothing can be captured instead of writing a blank file.
#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Result.h"

namespace engine {

// Renders `root` (the running scene when null) into a picture file at `path`.
using CaptureBackend = std::function<Status(Node* root, const Size& size, const std::string& path)>;
void setCaptureBackend(CaptureBackend backend);
// False headless: nothing can be captured there.
bool hasCaptureBackend();

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    using Node::init;
    bool init(int width, int height);

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    // What is drawn between begin() and end() goes into the texture.
    void begin() { m_drawing = true; }
    void end() { m_drawing = false; }
    bool isDrawing() const { return m_drawing; }
    void visit(Node* node) { m_source = node; }

    // Writes the captured picture to the writable directory under fileName.
    Status saveToFile(const std::string& fileName);

private:
    int m_width = 0;
    int m_height = 0;
    bool m_drawing = false;
    Node* m_source = nullptr;  // not owned; what visit() asked to draw
};

// Captures the running scene into the writable directory; the callback gets
// whether it worked and the file's full path. It runs in a later frame.
void captureScreen(std::function<void(bool ok, const std::string& path)> callback, const std::string& fileName);

}  // namespace engine
