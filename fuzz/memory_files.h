// Where the fuzz targets keep the files they read and write: in memory. A
// file on disk written again per input, or synced by a writer before its
// rename, took most of a target's time; the same files in memory cost
// little beside the code under test.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzzing {

// A file in memory that holds the input, under a path the readers open as
// any file's.
class MemoryFile {
public:
    MemoryFile()
        : descriptor_(memfd_create("fuzz-input", 0)),
          path_("/proc/self/fd/" + std::to_string(descriptor_)) {}
    ~MemoryFile() {
        if (descriptor_ >= 0) close(descriptor_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool hold(const void* data, size_t size) {
        return descriptor_ >= 0 && ftruncate(descriptor_, 0) == 0 &&
               pwrite(descriptor_, data, size, 0) == static_cast<ssize_t>(size);
    }
    const char* path() const { return path_.c_str(); }

private:
    int descriptor_;
    std::string path_;
};

// A folder of the run's own for what a writer saves by name (a file written
// through a temporary and renamed, the settings store): in memory where the
// system offers it, so that a sync before a rename waits for no disk.
// Removed with its files when the run ends.
class MemoryFolder {
public:
    MemoryFolder() {
        for (const char* parent : {"/dev/shm", "/tmp"}) {
            path_ = std::string(parent) + "/vintrel-fuzz-XXXXXX";
            if (mkdtemp(path_.data()) != nullptr) return;
        }
        std::abort();
    }
    ~MemoryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    MemoryFolder(const MemoryFolder&) = delete;
    MemoryFolder& operator=(const MemoryFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The one memory folder of the process.
inline const std::string& memoryFolder() {
    static const MemoryFolder folder;
    return folder.path();
}

}  // namespace fuzzing
