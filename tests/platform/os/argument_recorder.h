// Test support: a tiny program that records how it was started. It writes its working
// folder and then each argument on a line of its own to a file beside itself, put in
// place whole, so a test that started it detached waits for the file and reads it.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/scoped_test_env.h"

namespace vintrel::testing {

class ArgumentRecorder {
public:
    explicit ArgumentRecorder(const std::string& program) : program_(program) {
        writeFileText(program_,
                      "#!/bin/sh\n"
                      "out=\"$0.args\"\n"
                      "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.part\"\n"
                      "mv \"$out.part\" \"$out\"\n");
        ::chmod(program_.c_str(), 0755);
    }
    const std::string& program() const { return program_; }
    std::string recordFile() const { return program_ + ".args"; }

    // The working folder, then the arguments; empty when nothing was recorded within
    // a generous bound.
    std::vector<std::string> waitForRecord() const {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(recordFile())) {
            if (std::chrono::steady_clock::now() > giveUp) return {};
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::vector<std::string> lines;
        const std::string text = readFileText(recordFile());
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }

private:
    std::string program_;
};

}  // namespace vintrel::testing
