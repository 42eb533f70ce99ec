// ProcessGlobals: the objects that exist once per loaded plug-in library rather
// than once per instance: lists and counters shared by all instances in the
// host process with their locks, the librarian's per-kind pending changes and
// cache stores, two constant browser names, the stereo delay's table factor
// and the lock of the editors' shared bitmap table.
//
// They live in one static holder inside the library, built when the library is
// loaded (before the host calls the entry point) and destroyed when it is
// unloaded. Members are constructed in the order listed below and destroyed
// in reverse, so at unload the pad, loop and kit cache stores write their
// files in that order. Symbols are hidden, so every plug-in build (each shared
// library) has a set of its own and builds loaded side by side share nothing.
// The holder is not meant for other load-time initialisers.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "framework/base/files/path.h"
#include "framework/base/files/user_sample_path.h"
#include "framework/base/search/librarian_cache_store.h"
#include "framework/base/search/librarian_pending_changes.h"
#include "framework/base/text/text_string.h"
#include "framework/base/threads/lock.h"

enum class LibrarianKind { kKit, kLoop, kMidiGroove, kPad };

// One item kind's process-wide state: its pending changes, then its store.
struct LibrarianKindGlobals {
    LibrarianKindGlobals() = default;
    // Records whose locks wait at most `lockWait` per take (tests shorten it).
    explicit LibrarianKindGlobals(std::chrono::milliseconds lockWait)
        : pendingChanges(lockWait), cacheStore(lockWait) {}

    LibrarianPendingChanges pendingChanges;
    LibrarianCacheStore cacheStore;
};

// A file as this process last read or wrote it: its path, the read's result
// code (platform/os/regular_file.h) and its bytes.
struct FileAsSeen {
    std::string path;
    int readResult = 0;
    std::string bytes;

    bool operator==(const FileAsSeen&) const = default;
};

struct ProcessGlobals {
    ProcessGlobals();
    ~ProcessGlobals();
    ProcessGlobals(const ProcessGlobals&) = delete;
    ProcessGlobals& operator=(const ProcessGlobals&) = delete;

    LibrarianKindGlobals& librarian(LibrarianKind kind);

    // 1. The names the editor gives its sample browsers; the command handler
    //    routes a browser's request by comparing against them.
    const TextString padSampleBrowserName{"PadSampleBrowser"};
    const TextString loopSampleBrowserName{"LoopSampleBrowser"};
    // 2. Folders where the user located missing samples and the user sample
    //    folders. (The number of instances holding the REX library, with its
    //    lock, lives with the library's loader: platform/rex/rex_share.h.)
    Tool::Disk::PathList sharedSearchFolders;
    Lock_c sharedSearchFoldersLock;
    std::vector<UserSamplePath_c> sharedUserSampleFolders;
    // The shared user folders are the user's list (read, defaulted or
    // edited), not the empty stand-in for a list that could not be read.
    bool sharedUserSampleFoldersKnown = false;
    // "Samples.cfg" as an instance last read or wrote it: an instance that
    // goes writes only over the file it knew, never over a list that another
    // process stored meanwhile.
    FileAsSeen sharedUserSampleFoldersFile;
    Lock_c sharedUserSampleFoldersLock;
    // 3. Held for a whole content scan / MIDI groove scan, one instance at a time.
    Lock_c contentScanLock;
    Lock_c midiScanLock;
    // 4. Per librarian item kind, kit, loop, MIDI groove and pad in this order.
    LibrarianKindGlobals kit;
    LibrarianKindGlobals loop;
    LibrarianKindGlobals midiGroove;
    LibrarianKindGlobals pad;
    // 5. The stereo delay's modulation sine table: size and its reciprocal.
    const float delaySineTableSize = 512.0f;
    const float delaySineTableStep = 1.0f / 512.0f;
    // 6. Guards the editors' shared bitmap table (the table itself lives with
    //    the editors). Built last, so it is the first thing gone at unload.
    Lock_c sharedBitmapTableLock;
};

// The library's one set of process-wide objects.
ProcessGlobals& processGlobals();

// Takes the editors' bitmap-table lock, asking again after each timed-out wait
// (see lockWhileMutexExists).
bool lockSharedBitmapTable();
void unlockSharedBitmapTable();

// Takes the lock that `lock` points to, asking again after each timed-out wait
// for as long as the lock and its mutex exist: false when the pointer is null
// (the globals are gone) or a take fails without waiting (no mutex), instead
// of retrying for ever.
bool lockWhileMutexExists(const std::atomic<Lock_c*>& lock);
