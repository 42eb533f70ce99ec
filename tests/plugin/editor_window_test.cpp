// The built plug-in's editor in our own host's window on a real X server: a
// screenshot taken by another client shows exactly the frame the kit renders
// offscreen. Skipped where no X display is reachable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "gui/editor/install_editor.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/skin/skin.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/x11/x11_host_window.h"
#include "platform/os/process.h"
#include "platform/vst2/aeffect.h"
#include "platform/vst2/owned_effect.h"
#include "plugin/plugin_paths.h"
#include "tools/editor_session.h"

namespace {

using namespace vintrel;

bool displayReachable() {
    return gui::X11HostWindow::open(1, 1, "probe") != nullptr;
}

// The window's pixels as ImageMagick's import reads them from the server:
// 8-bit red, green, blue per pixel.
std::vector<uint8_t> screenshot(uintptr_t window, const std::string& program) {
    const std::string file = testing::TempDir() + "editor_window_shot.rgb";
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(window));
    const os::ProgramResult r =
        os::runProgram({program, "-window", id, "-depth", "8", "rgb:" + file});
    if (!r.started || r.exitCode != 0) return {};
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    std::remove(file.c_str());
    return bytes;
}

intptr_t quietHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst2::audioMasterVersion ? vst2::kVstVersion : 0;
}

// The same build's first page, drawn into memory by an instance of this
// process: a fresh instrument with its editor, opened headless and idled as
// often as the host idles before its picture is taken.
std::vector<uint8_t> offscreenRender(int32_t width, int32_t height) {
    skin::installSkin();
    const auto instrument = vst2::ownEffect(createVintrel(&quietHost, 8, 8));
    instrument->open();
    gui::VintrelEditor_c* editor = gui::installVintrelEditor(*instrument);
    std::vector<uint8_t> rgb;
    if (!editor || !editor->open(nullptr)) return rgb;
    for (int i = 0; i < 5; ++i) editor->idle();
    const gui::PixelBuffer& buffer = editor->getFrame()->backBuffer();
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = buffer.at(x, y);
            rgb.insert(rgb.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        }
    }
    return rgb;
}

TEST(X11EditorWindowTest, ScreenshotOfTheOpenEditorEqualsTheOffscreenRender) {
    const std::string import = os::findProgram("import");
    if (!displayReachable() || import.empty()) {
        GTEST_SKIP() << "no X display or no import";
    }
    std::vector<uint8_t> shot;
    const tools::EditorRun run = tools::runEditor(
        plugin_test::pluginPath("s8m8"), 400,
        [&](const tools::EditorRun& shown) { shot = screenshot(shown.window, import); });
    ASSERT_TRUE(run.opened) << run.error;
    EXPECT_EQ(run.width, 950);
    EXPECT_EQ(run.height, 610);
    ASSERT_EQ(shot.size(), size_t(950 * 610 * 3));
    bool oneColour = true;
    for (size_t i = 3; i < shot.size() && oneColour; ++i) oneColour = shot[i] == shot[i % 3];
    EXPECT_FALSE(oneColour);
    const std::vector<uint8_t> render = offscreenRender(950, 610);
    ASSERT_EQ(render.size(), shot.size());
    // Where the pictures differ, if they do: the count and the bounding box.
    int count = 0, left = 950, top = 610, right = -1, bottom = -1;
    for (size_t i = 0; i < shot.size(); ++i) {
        if (shot[i] == render[i]) continue;
        const int x = int(i / 3 % 950), y = int(i / 3 / 950);
        ++count;
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x), bottom = std::max(bottom, y);
    }
    EXPECT_EQ(count, 0) << "differing in (" << left << ", " << top << ") - (" << right << ", "
                        << bottom << ")";
}

}  // namespace
