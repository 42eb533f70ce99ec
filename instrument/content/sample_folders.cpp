// SampleFolders: reading, defaulting, sharing and writing the user's sample
// folder list.
#include "instrument/content/sample_folders.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/base/threads/process_globals.h"
#include "instrument/content/content_folders.h"
#include "platform/os/file_system.h"
#include "platform/os/regular_file.h"
#include "platform/os/trace.h"

namespace {

// A list file is a few lines per folder; anything larger is no list.
constexpr size_t kMaxListBytes = 1 << 20;
constexpr unsigned kListFileMode = 0644;

constexpr const char* kDefaultNames[SampleFolders::kDefaultCount - 1] = {
    "Others", "Kicks", "Snares",   "ClosedHats", "OpenHats", "Claps", "Ride/Cymbals", "Crash",
    "Toms",   "Bells", "Rimshots", "Claves",     "Fx",       "Latin", "Glitch",
};

// Holds a process-wide list's lock for a scope; `held` is false when it timed out.
class ListLock {
public:
    explicit ListLock(Lock_c& lock) : lock_(lock), held(lock.lock()) {}
    ~ListLock() {
        if (held) lock_.unlock();
    }
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;

private:
    Lock_c& lock_;

public:
    const bool held;
};

// The lines of "Samples.cfg".
std::string configText(const SampleFolders::UserList& list) {
    std::string text;
    for (const UserSamplePath_c& entry : list) {
        text += entry.formatConfigLine();
        text += '\n';
    }
    return text;
}

// The file as it is now, to compare with what this process last saw of it.
FileAsSeen fileAsItIs(const Tool::Disk::Path_c& file) {
    FileAsSeen now{file.getText(), 0, {}};
    now.readResult = vintrel::os::readRegularFile(file.c_str(), kMaxListBytes, now.bytes);
    return now;
}

// The folder an edit names: the entry as the editor showed it, else the
// first of the same path (another instance renamed it meanwhile).
SampleFolders::UserList::iterator findFolder(SampleFolders::UserList& list,
                                             const UserSamplePath_c& folder) {
    const auto shown = std::find(list.begin(), list.end(), folder);
    if (shown != list.end()) return shown;
    return std::find_if(list.begin(), list.end(),
                        [&](const UserSamplePath_c& entry) { return entry.path == folder.path; });
}

void applyToList(SampleFolders::UserList& list, const SampleFolders::Edit& edit) {
    if (edit.kind == SampleFolders::Edit::kAdd) {
        list.push_back(edit.folder);
        return;
    }
    const auto found = findFolder(list, edit.folder);
    if (found == list.end()) return;
    if (edit.kind == SampleFolders::Edit::kRemove) {
        list.erase(found);
    } else {
        found->name = edit.name;
    }
}

Tool::Disk::Path_c cellarFolder(const Tool::Disk::Path_c& root, const char* name) {
    return Tool::Disk::joinPaths(Tool::Disk::joinPaths(root, ContentFolders::kCellar), name);
}

}  // namespace

void SampleFolders::load(const ContentFolders& folders) {
    ProcessGlobals& globals = processGlobals();
    {
        const ListLock lock(globals.sharedSearchFoldersLock);
        if (lock.held) search_ = globals.sharedSearchFolders;
    }
    const ListLock lock(globals.sharedUserSampleFoldersLock);
    if (!lock.held) return;
    user_ = globals.sharedUserSampleFolders;
    known_ = globals.sharedUserSampleFoldersKnown;
    if (!user_.empty() || !search_.empty() || !folders.hasRoot()) return;
    const Tool::Disk::Path_c& file = folders.path(ContentFolders::kSamplesConfig);
    if (file.exists() != 0) {
        known_ = readFile(file);
        globals.sharedUserSampleFoldersKnown = known_;
    } else {
        globals.sharedUserSampleFoldersFile = {file.getText(), vintrel::os::kFileMissing, {}};
        setDefaults(folders.path(ContentFolders::kRoot), folders, true);
        defaultsUnsaved_ = true;
    }
    const Tool::Disk::Path_c library = folders.path(ContentFolders::kPads).getParent();
    search_.push_back(library);
    const ListLock searchLock(globals.sharedSearchFoldersLock);
    if (searchLock.held) globals.sharedSearchFolders.push_back(library);
}

// An unreadable file gives an empty list; lines that do not parse are skipped.
bool SampleFolders::readFile(const Tool::Disk::Path_c& file) {
    FileAsSeen& seen = processGlobals().sharedUserSampleFoldersFile;
    seen = fileAsItIs(file);
    if (seen.readResult != vintrel::os::kFileRead) return false;
    for (const UserSamplePath_c& entry : parseList(seen.bytes)) append(entry);
    return true;
}

SampleFolders::UserList SampleFolders::parseList(const std::string& text) {
    UserList list;
    size_t start = 0;
    while (start < text.size()) {
        // A line feed, a carriage return or both end a line (the empty line
        // between a CR LF pair parses to nothing).
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const TextString line(text.substr(start, end - start));
        UserSamplePath_c entry;
        if (entry.parseConfigLine(line)) list.push_back(entry);
        start = end + 1;
    }
    return list;
}

void SampleFolders::markKnown() {
    known_ = true;
    processGlobals().sharedUserSampleFoldersKnown = true;
}

void SampleFolders::append(const UserSamplePath_c& entry) {
    user_.push_back(entry);
    processGlobals().sharedUserSampleFolders.push_back(entry);
}

bool SampleFolders::setDefaults(const Tool::Disk::Path_c& root, const ContentFolders& folders,
                                bool force) {
    const Tool::Disk::Path_c pads = cellarFolder(root, "KQ V Pads");
    const bool changed = pads.differsFrom(folders.path(ContentFolders::kPads));
    ProcessGlobals& globals = processGlobals();
    const ListLock lock(globals.sharedUserSampleFoldersLock);
    if (!lock.held) return false;
    if (changed) {
        user_.clear();
        globals.sharedUserSampleFolders.clear();
        // The list belongs to its root: the old root's file keeps the folders
        // the user set up there, and a list the new root already holds is read.
        const Tool::Disk::Path_c file = cellarFolder(root, "Samples.cfg");
        if (file.exists() != 0) {
            known_ = readFile(file);
            globals.sharedUserSampleFoldersKnown = known_;
            // The old root's unsaved defaults are not this file's to write.
            defaultsUnsaved_ = false;
            return true;
        }
        // Defaults are written when the instance goes, into a file still missing.
        globals.sharedUserSampleFoldersFile = {file.getText(), vintrel::os::kFileMissing, {}};
        defaultsUnsaved_ = true;
    } else if (!force) {
        return false;
    }
    for (int i = 0; i < kDefaultCount - 1; ++i) {
        append({Tool::Disk::joinPaths(pads, TextString().appendNumber(i)), kDefaultNames[i]});
    }
    append({cellarFolder(root, "KQ V Loops"), "Loops"});
    markKnown();
    return changed;
}

// "Samples.cfg" as last read or written (or found missing) is the list's own
// file: it changes only with the list, when a root's list is read or
// defaulted, and every write goes there.
Tool::Disk::Path_c SampleFolders::listFile(const ContentFolders& folders) const {
    const std::string& file = processGlobals().sharedUserSampleFoldersFile.path;
    return file.empty() ? folders.path(ContentFolders::kSamplesConfig)
                        : Tool::Disk::Path_c(file.c_str());
}

void SampleFolders::setUserFolders(const UserList& list) {
    ProcessGlobals& globals = processGlobals();
    const ListLock lock(globals.sharedUserSampleFoldersLock);
    user_ = list;
    if (lock.held) {
        globals.sharedUserSampleFolders = user_;
        markKnown();
    } else {
        known_ = true;
    }
    writePending_.store(true);
}

void SampleFolders::applyEdit(const Edit& edit) {
    ProcessGlobals& globals = processGlobals();
    const ListLock lock(globals.sharedUserSampleFoldersLock);
    // Another instance may have changed the list since this one last took it.
    if (lock.held) user_ = globals.sharedUserSampleFolders;
    applyToList(user_, edit);
    if (lock.held) {
        globals.sharedUserSampleFolders = user_;
        markKnown();
    } else {
        known_ = true;
    }
    writePending_.store(true);
}

void SampleFolders::followSharedList() {
    ProcessGlobals& globals = processGlobals();
    const ListLock lock(globals.sharedUserSampleFoldersLock);
    if (lock.held) user_ = globals.sharedUserSampleFolders;
}

void SampleFolders::addSearchFolder(const Tool::Disk::Path_c& folder) {
    search_.push_back(folder);
    ProcessGlobals& globals = processGlobals();
    const ListLock lock(globals.sharedSearchFoldersLock);
    if (lock.held) globals.sharedSearchFolders.push_back(folder);
}

Tool::Disk::Path_c SampleFolders::firstUserFolder() const {
    return user_.empty() ? Tool::Disk::Path_c() : user_.front().path;
}

// The shared lists already hold this instance's changes and every other
// instance's: its own copies, older, are not written back.
bool SampleFolders::save(const ContentFolders& folders) {
    const bool changed = writePending_.exchange(false) || defaultsUnsaved_;
    defaultsUnsaved_ = false;
    if (!changed || !known_ || !folders.hasRoot()) return true;
    ProcessGlobals& globals = processGlobals();
    const ListLock lock(globals.sharedUserSampleFoldersLock);
    if (!lock.held) return false;
    const Tool::Disk::Path_c file = listFile(folders);
    if (!(fileAsItIs(file) == globals.sharedUserSampleFoldersFile)) {
        vintrel::os::trace("%s: changed since this process read or wrote it: left as it is",
                           file.c_str());
        return false;
    }
    if (writeFile(file)) return true;
    vintrel::os::trace("%s: %s", file.c_str(), kSaveError);
    return false;
}

bool SampleFolders::writePendingChange(const ContentFolders& folders) {
    if (!writePending_.exchange(false) || !known_ || !folders.hasRoot()) return true;
    const ListLock lock(processGlobals().sharedUserSampleFoldersLock);
    const Tool::Disk::Path_c file =
        lock.held ? listFile(folders) : folders.path(ContentFolders::kSamplesConfig);
    if (lock.held && writeFile(file)) return true;
    std::snprintf(failedFile_.data(), failedFile_.size(), "%s", file.c_str());
    return false;
}

bool SampleFolders::writeFile(const Tool::Disk::Path_c& file) {
    ProcessGlobals& globals = processGlobals();
    // The shared list holds every instance's edits, this one's included: an
    // instance that writes later must not drop what another added meanwhile.
    if (globals.sharedUserSampleFoldersKnown) user_ = globals.sharedUserSampleFolders;
    std::string text = configText(user_);
    if (!vintrel::os::replaceFile(file.c_str(), text, kListFileMode)) return false;
    globals.sharedUserSampleFoldersFile = {file.getText(), vintrel::os::kFileRead, std::move(text)};
    defaultsUnsaved_ = false;
    return true;
}
