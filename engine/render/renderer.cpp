/*
 * Turns a screenshot request into a frame capture whose callback writes the PNG and reports the
 * result. A headless run answers false at once, since its captures never call back.
 */
#include "engine/render/renderer.h"

#include "engine/app/log.h"

namespace engine {

void Renderer::requestScreenshot(const std::filesystem::path& file, std::function<void(bool)> done) {
    if (headless()) {
        logLine("render: no screenshot " + file.string() + " (headless: nothing is drawn)");
        if (done) done(false);
        return;
    }
    requestCapture([file, done](const Image& image) {
        const bool ok = writePng(file, image);
        logLine(ok ? "render: screenshot " + file.string() : "render: cannot write the screenshot " + file.string());
        if (done) done(ok);
    });
}

}  // namespace engine
