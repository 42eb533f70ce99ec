// Driving an editor window through the X server as a user would, for tests:
// xdotool runs one after another on another thread while the test's thread
// idles the editor, as a host's window thread does.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/clock.h"
#include "platform/os/process.h"

namespace x11_test {

// One xdotool run (its arguments, without the program), started once
// `ready` holds (or after 10 s).
struct Phase {
    std::vector<std::string> arguments;
    std::function<bool()> ready = [] { return true; };
};

// Runs the phases with `xdotool` while this thread calls `idle`, until the
// last is done, and a few idle calls more for what it left queued.
inline void driveWhileIdling(const std::string& xdotool, std::vector<Phase> phases,
                             const std::function<void()>& idle) {
    using namespace vintrel;
    std::atomic<bool> done{false};
    std::thread driver([&] {
        for (Phase& phase : phases) {
            const uint32_t start = os::clockMs();
            while (!phase.ready() && os::clockMs() - start < 10000) os::sleepMs(2);
            phase.arguments.insert(phase.arguments.begin(), xdotool);
            os::runProgram(phase.arguments);
        }
        done = true;
    });
    while (!done) {
        idle();
        os::sleepMs(5);
    }
    driver.join();
    for (int i = 0; i < 5; ++i) idle();
}

}  // namespace x11_test
