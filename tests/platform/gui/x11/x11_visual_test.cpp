// A display without a 24 or 32-bit TrueColor visual: the editor does not
// open there and the process goes on. The test starts an 8-bit virtual X
// server of its own, kept until the checks are done. Skipped where Xvfb is not
// found or no display is being tested.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// A virtual X server of 8-bit colour on display `number`, from start until
// this ends.
class EightBitServer {
public:
    EightBitServer(const std::string& xvfb, int number)
        : socket_("/tmp/.X11-unix/X" + std::to_string(number)) {
        std::vector<std::string> arguments{
            xvfb, ":" + std::to_string(number), "-screen", "0", "320x240x8", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, xvfb.c_str(), &quiet, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&quiet);
    }
    ~EightBitServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    EightBitServer(const EightBitServer&) = delete;
    EightBitServer& operator=(const EightBitServer&) = delete;
    // Waits until the server listens, at most 10 s: true when it does.
    bool waitUntilUp() const {
        const uint32_t start = os::clockMs();
        while (pid_ > 0 && !std::filesystem::exists(socket_) && os::clockMs() - start < 10000) {
            os::sleepMs(10);
        }
        return pid_ > 0 && std::filesystem::exists(socket_);
    }

private:
    std::string socket_;
    pid_t pid_ = -1;
};

TEST(X11VisualTest, ADisplayWithoutTrueColourOpensNoEditorAndTheProcessGoesOn) {
    const std::string xvfb = os::findProgram("Xvfb");
    const char* tested = std::getenv("DISPLAY");
    const int number = freeDisplayNumber();
    if (xvfb.empty() || tested == nullptr || number < 0) {
        GTEST_SKIP() << "no Xvfb, or no display under test";
    }
    const std::string name = ":" + std::to_string(number);
    bool serverUp = false;
    bool hostWindow = false;
    bool opened = false;
    SizedEditor editor;
    {
        EightBitServer server(xvfb, number);
        serverUp = server.waitUntilUp();
        const std::string restore = tested;
        setenv("DISPLAY", name.c_str(), 1);
        hostWindow = X11HostWindow::open(40, 40, "8-bit") != nullptr;
        opened = editor.open(reinterpret_cast<void*>(uintptr_t{1}));
        setenv("DISPLAY", restore.c_str(), 1);
    }
    ASSERT_TRUE(serverUp);
    EXPECT_FALSE(hostWindow);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(editor.isOpen());
    // The display under test still serves as before.
    EXPECT_NE(X11HostWindow::open(40, 40, "24-bit"), nullptr);
}

}  // namespace
