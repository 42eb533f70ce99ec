// FileFixture: a fresh folder per test for the file and folder tests, with
// helpers to make files and subfolders in it; removed with its contents after
// the test. Each test also gets its own TMPDIR below it, so private temporary
// files of parallel test processes never meet.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "framework/base/text_string.h"

// Readable failure messages for texts.
inline void PrintTo(const TextString& text, std::ostream* out) {
    *out << '"' << text << '"';
}

class FileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("vintrel-files-" + std::string(info->name()) + "-" + std::to_string(ticks));
        std::filesystem::create_directories(root_ / "tmp");
        savedTmp_ = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        hadTmp_ = std::getenv("TMPDIR") != nullptr;
        ::setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
    }
    void TearDown() override {
        if (hadTmp_) {
            ::setenv("TMPDIR", savedTmp_.c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::string at(const std::string& relative) const { return (root_ / relative).string(); }
    std::string root() const { return root_.string(); }

    std::string makeFile(const std::string& relative, const std::string& bytes = "x") const {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::string makeFolder(const std::string& relative) const {
        std::filesystem::create_directories(root_ / relative);
        return at(relative);
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static bool present(const std::string& path) {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
    }
    // Number of entries in a folder.
    static int entryCount(const std::string& folder) {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            (void)entry;
            ++count;
        }
        return count;
    }

private:
    std::filesystem::path root_;
    std::string savedTmp_;
    bool hadTmp_ = false;
};
