// Cache files come from disk, where anything may have damaged them: the input
// is read as each kind's cache, reconciled with a small listing and written
// back. Reading stays within its bounds, and from the second write on a read
// and a write change no byte. The input is read from memory, and the writes,
// each synced before its rename, go to the run's memory folder.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/memory_files.h"
#include "librarian/cache/cache_files.h"
#include "librarian/search/librarian_engines.h"
#include "platform/os/regular_file.h"

namespace {

using namespace Tool::Search;

std::string bytesOf(const std::string& path) {
    std::string bytes;
    if (vintrel::os::readRegularFile(path.c_str(), 1 << 30, bytes) != vintrel::os::kFileRead)
        std::abort();
    return bytes;
}

LibraryFileSet smallListing(const char* extension) {
    LibraryFileSet set;
    for (const char* name : {"Kick 01", "Funk 96", "Rock", "new"}) {
        set.insert(LibraryFileEntry::of(Tool::Disk::Path_c(TextString(name) + "." + extension)));
    }
    return set;
}

// Reads `from` into a fresh engine and writes it to `to`.
template <typename Engine>
void readAndWrite(LibrarianKindGlobals& shared, uint32_t lists, const std::string& from,
                  const std::string& to, const LibraryFileSet* listing) {
    Engine engine(lists, shared);
    if (!readCacheFile(engine, from.c_str())) std::abort();
    if (listing) {
        LibraryFileSet newFiles;
        const CacheSyncResult result = syncCacheWithFolder(engine, *listing, newFiles);
        if (result.added != newFiles.size() || newFiles.size() > listing->size()) std::abort();
    }
    if (!writeCacheFile(engine, to.c_str())) std::abort();
}

template <typename Engine>
void checkKind(const char* input, uint32_t lists, const char* extension) {
    const std::string base = fuzzing::memoryFolder() + "/" + extension;
    LibrarianKindGlobals shared;
    // One kind per engine type: its listing is made once.
    static const LibraryFileSet listing = smallListing(extension);
    readAndWrite<Engine>(shared, lists, input, base + ".1", &listing);
    readAndWrite<Engine>(shared, lists, base + ".1", base + ".2", nullptr);
    readAndWrite<Engine>(shared, lists, base + ".2", base + ".3", nullptr);
    if (bytesOf(base + ".2") != bytesOf(base + ".3")) std::abort();
    shared.cacheStore.handOver({}, "");  // nothing to write when the records go
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::MemoryFile input;
    if (!input.hold(data, size)) std::abort();
    checkKind<PadEngine>(input.path(), kPadEngineLists, "KQ_V_Pad");
    checkKind<LoopEngine>(input.path(), kLoopEngineLists, "KQ_V_Loop");
    checkKind<KitEngine>(input.path(), kKitEngineLists, "KQ_V_Kit");
    return 0;
}
