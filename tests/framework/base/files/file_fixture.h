// FileFixture: a fresh folder per test for the file and folder tests, with
// helpers to make files and subfolders in it; removed with its contents after
// the test. Each test also gets its own TMPDIR below it, so private temporary
// files of parallel test processes never meet.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>

#include "framework/base/text/text_string.h"
#include "platform/os/scoped_test_env.h"

// Readable failure messages for texts.
inline void PrintTo(const TextString& text, std::ostream* out) {
    *out << '"' << text << '"';
}

// Caps the size of any file this process writes while it lives, so that a
// write fails part way as on a full disk (the signal of an overrun is ignored,
// the write then reports the error).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return active_; }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
    bool active_ = false;
};

class FileFixture : public ::testing::Test {
protected:
    FileFixture() { std::filesystem::create_directories(folder_ / "tmp"); }

    std::string at(const std::string& relative) const { return folder_ / relative; }
    std::string root() const { return folder_.path(); }

    std::string makeFile(const std::string& relative, const std::string& bytes = "x") const {
        const std::string path = at(relative);
        vintrel::testing::writeFileText(path, bytes);
        return path;
    }
    std::string makeFolder(const std::string& relative) const {
        std::filesystem::create_directories(at(relative));
        return at(relative);
    }
    // A folder path below the root exactly `length` characters long, made of names
    // short enough for any file system (one long name would pass its name limit).
    std::string longFolderPath(size_t length) const {
        std::string path = root();
        while (path.size() < length) {
            const size_t room = length - path.size() - 1;
            path += "/" + std::string(room > 101 ? 100 : room, 'd');
        }
        return path;
    }
    static std::string readFile(const std::string& path) {
        return vintrel::testing::readFileText(path);
    }
    static bool present(const std::string& path) {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
    }
    // Number of entries in a folder.
    static int entryCount(const std::string& folder) {
        return static_cast<int>(vintrel::testing::folderNames(folder).size());
    }

private:
    vintrel::testing::TempFolder folder_;
    vintrel::testing::ScopedEnv tmpDir_{"TMPDIR", folder_ / "tmp"};
};
