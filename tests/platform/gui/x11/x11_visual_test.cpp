// A display without a 24 or 32-bit TrueColor visual: the editor does not
// open there and the process goes on. The test starts an 8-bit virtual X
// server of its own for three seconds. Skipped where Xvfb is not found or no
// display is being tested.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/gui/aeff_gui_editor.h"
#include "platform/gui/x11/x11_host_window.h"
#include "platform/os/clock.h"
#include "platform/os/process.h"

namespace {

using namespace vintrel;
using namespace vintrel::gui;

class SizedEditor : public AEffGUIEditor {
public:
    SizedEditor() : AEffGUIEditor(nullptr) { rect_.right = rect_.bottom = 40; }
};

// A display number no server uses now.
int freeDisplayNumber() {
    for (int number = 200 + int(getpid() % 50); number < 400; ++number) {
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) &&
            !std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
            return number;
        }
    }
    return -1;
}

TEST(X11VisualTest, ADisplayWithoutTrueColourOpensNoEditorAndTheProcessGoesOn) {
    const std::string xvfb = os::findProgram("Xvfb");
    const std::string timeout = os::findProgram("timeout");
    const char* tested = std::getenv("DISPLAY");
    const int number = freeDisplayNumber();
    if (xvfb.empty() || timeout.empty() || tested == nullptr || number < 0) {
        GTEST_SKIP() << "no Xvfb, or no display under test";
    }
    const std::string name = ":" + std::to_string(number);
    std::thread server([&] {
        os::runProgram({timeout, "3", xvfb, name, "-screen", "0", "320x240x8", "-nolisten", "tcp"});
    });
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    const uint32_t start = os::clockMs();
    while (!std::filesystem::exists(socket) && os::clockMs() - start < 2500) os::sleepMs(10);
    const bool serverUp = std::filesystem::exists(socket);
    const std::string restore = tested;
    setenv("DISPLAY", name.c_str(), 1);
    SizedEditor editor;
    const bool hostWindow = X11HostWindow::open(40, 40, "8-bit") != nullptr;
    const bool opened = editor.open(reinterpret_cast<void*>(uintptr_t{1}));
    setenv("DISPLAY", restore.c_str(), 1);
    server.join();
    ASSERT_TRUE(serverUp);
    EXPECT_FALSE(hostWindow);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(editor.isOpen());
    // The display under test still serves as before.
    EXPECT_NE(X11HostWindow::open(40, 40, "24-bit"), nullptr);
}

}  // namespace
