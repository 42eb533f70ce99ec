// Settings layers on files: lock, read afresh, change, write a temporary file, rename.
#include "platform/os/settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

#include "platform/os/data_folders.h"
#include "platform/os/file_system.h"
#include "platform/os/regular_file.h"
#include "platform/os/trace.h"

namespace vintrel::os {
namespace {

constexpr const char* kMachineFile = "/etc/xdg/Morvask/settings";

// Missing: no file (reads as empty); Unreadable: a file we may not or cannot read (reads
// as empty, never overwritten); Damaged: read but not understood (kept aside).
enum class LoadState { Missing, Unreadable, Damaged, Read };

struct Loaded {
    LoadState state = LoadState::Missing;
    SettingsDocument document;
};

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Opened without waiting: a pipe or device in the file's place must not hold the caller
// (often the host's window thread); anything but a regular file counts as unreadable, and
// a file past the size any reader accepts counts as damaged.
LoadState readWholeFile(const std::string& path, std::string& content) {
    switch (readRegularFile(path.c_str(), kMaxSettingsFileSize, content)) {
        case kFileRead:
            return LoadState::Read;
        case kFileTooLarge:
            return LoadState::Damaged;
        case kFileMissing:
            return pathStatus(path.c_str()) == kPathMissing ? LoadState::Missing
                                                            : LoadState::Unreadable;
        default:
            return LoadState::Unreadable;
    }
}

Loaded loadFile(const std::string& path) {
    Loaded loaded;
    std::string content;
    loaded.state = readWholeFile(path, content);
    if (loaded.state != LoadState::Read) return loaded;
    auto document = parseSettings(content);
    if (!document) {
        loaded.state = LoadState::Damaged;
        return loaded;
    }
    loaded.document = std::move(*document);
    return loaded;
}

// Reports a file that cannot be used at most once per process and path.
void reportOnce(const std::string& path, const char* what) {
    static std::mutex guard;
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> lock(guard);
    if (!reported.insert(path).second) return;
    trace("settings file %s %s; defaults apply", path.c_str(), what);
}

// Moves a damaged user file aside so that the next write starts afresh and a person can
// still look at what was there. Called with the store's lock held.
void setAside(const std::string& path) {
    std::string aside =
        path + ".damaged-" + std::to_string(::time(nullptr)) + "-" + std::to_string(::getpid());
    if (::rename(path.c_str(), aside.c_str()) == 0) {
        trace("settings file %s is damaged: kept aside as %s; defaults apply", path.c_str(),
              aside.c_str());
    } else if (errno != ENOENT) {
        reportOnce(path, "is damaged and cannot be moved aside");
    }
}

bool makeFolders(const std::string& folder) {
    if (folder.empty() || folder == "/" || folder == ".") return true;
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    if (!makeFolders(folderOf(folder))) return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// The advisory lock shared by every process that writes the user layer. It is asked for
// without blocking and again every few milliseconds until the wait is over: a process
// that keeps it (hung, or stopped in a debugger) must not hold the caller for good.
class FileLock {
public:
    FileLock(const std::string& path, std::chrono::milliseconds wait)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EINTR) continue;
            const bool busy = error == EWOULDBLOCK;
            if (busy && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(kRetryPause);
                continue;
            }
            if (busy) {
                trace("settings lock %s held elsewhere for over %lld ms: gave up", path.c_str(),
                      static_cast<long long>(wait.count()));
            }
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    static constexpr std::chrono::milliseconds kRetryPause{10};
    int fd_;
};

// Loads the user file with the lock held; a damaged file is set aside and reads as empty.
// nullopt when the file exists but cannot be read: writing over it would lose its values.
std::optional<SettingsDocument> loadForChange(const std::string& path) {
    Loaded loaded = loadFile(path);
    if (loaded.state == LoadState::Unreadable) {
        reportOnce(path, "cannot be read");
        return std::nullopt;
    }
    if (loaded.state == LoadState::Damaged) setAside(path);
    return std::move(loaded.document);
}

}  // namespace

SettingsPaths SettingsPaths::fromEnvironment() {
    SettingsPaths paths;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string configHome;
    if (config != nullptr && config[0] == '/') {
        configHome = config;
    } else if (std::string home = homeFolder(); !home.empty()) {
        configHome = home + "/.config";
    }
    if (!configHome.empty()) paths.userFile = configHome + "/Morvask/settings";
    const char* machine = std::getenv("VINTREL_MACHINE_SETTINGS");
    paths.machineFile = machine != nullptr ? machine : kMachineFile;
    return paths;
}

bool SettingTypes::accepts(SettingType type) const {
    switch (type) {
        case SettingType::Text:
            return text;
        case SettingType::Int:
            return number;
        case SettingType::Blob:
            return blob;
    }
    return false;
}

std::optional<SettingValue> SettingsStore::readLayer(SettingsLayer layer, std::string_view key,
                                                     std::string_view name, bool* failed) const {
    bool user = layer == SettingsLayer::User;
    const std::string& path = user ? paths_.userFile : paths_.machineFile;
    if (failed != nullptr) *failed = false;
    if (path.empty()) return std::nullopt;
    Loaded loaded = loadFile(path);
    if (failed != nullptr) {
        *failed = loaded.state == LoadState::Unreadable || loaded.state == LoadState::Damaged;
    }
    if (loaded.state == LoadState::Unreadable) reportOnce(path, "cannot be read");
    if (loaded.state == LoadState::Damaged) {
        if (user) {
            FileLock lock(path + ".lock", lockWait_);
            if (!lock.held()) {
                reportOnce(path, "is damaged and cannot be moved aside");
            } else if (loadFile(path).state == LoadState::Damaged) {
                setAside(path);
            }
        } else {
            reportOnce(path, "is damaged");
        }
        return std::nullopt;
    }
    const SettingValue* value = loaded.document.find(key, name);
    if (value == nullptr) return std::nullopt;
    return *value;
}

std::optional<SettingValue> SettingsStore::read(std::string_view key, std::string_view name,
                                                SettingTypes accepted) const {
    for (SettingsLayer layer : {SettingsLayer::User, SettingsLayer::Machine}) {
        auto value = readLayer(layer, key, name);
        if (value && accepted.accepts(value->type)) return value;
    }
    return std::nullopt;
}

bool SettingsStore::write(std::string_view key, std::string_view name,
                          const SettingValue& value) const {
    const std::string& path = paths_.userFile;
    if (path.empty() || !makeFolders(folderOf(path))) return false;
    FileLock lock(path + ".lock", lockWait_);
    if (!lock.held()) return false;
    std::optional<SettingsDocument> document = loadForChange(path);
    if (!document) return false;
    document->set(key, name, value);
    // A file past the size every reader accepts would read back as damaged and take
    // every other value with it: such a write is refused and the file stays as it was.
    std::string content = formatSettings(*document);
    if (content.size() > kMaxSettingsFileSize) return false;
    // A file that is a link stays one: the new file takes the place of what it
    // names, wherever that is, but only of a regular file (or where none is yet).
    const std::string target = linkTarget(path);
    if (!isRegularFileOrFree(target)) {
        trace("settings file %s leads to %s, which is no regular file: not written", path.c_str(),
              target.c_str());
        return false;
    }
    return replaceFile(target, content, 0600);
}

SettingsStore settingsStoreFromEnvironment() {
    return SettingsStore(SettingsPaths::fromEnvironment());
}

}  // namespace vintrel::os
