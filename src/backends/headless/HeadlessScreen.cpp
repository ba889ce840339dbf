/*
 * Passes a fixed output size to the render system and input, and hands screenshots to a
 * replaceable writer function that all instances share.
 */
#include "backends/headless/HeadlessScreen.h"

#include "backends/sdl/SdlVideo.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace peekaro {
namespace {

// A function-local static is built on first use, so the writer can be replaced at any time without
// depending on initialization order.
HeadlessScreen::ScreenshotWriter& Writer() {
    static HeadlessScreen::ScreenshotWriter writer = SdlRenderScreenshot;
    return writer;
}

}  // namespace

void HeadlessScreen::Attach() {
    // Cameras and the interface layout read the render system's size, touches the input's.
    RenderSystem::Get().SetScreenSize(size_);
    Input::SetScreenSize(size_);
}

void HeadlessScreen::SetScreenshotWriter(ScreenshotWriter writer) {
    Writer() = std::move(writer);
}

HeadlessScreen::ScreenshotWriter HeadlessScreen::GetScreenshotWriter() {
    return Writer();
}

bool HeadlessScreen::HasScreenshotWriter() {
    return static_cast<bool>(Writer());
}

bool HeadlessScreen::SaveScreenshot(const std::string& path, std::string& error) const {
    // Calling an empty std::function would throw, so a null writer becomes an error message.
    if (!Writer()) {
        error = "screenshots need the renderer, which this build does not have";
        return false;
    }
    return Writer()(path, size_, error);
}

}  // namespace peekaro
