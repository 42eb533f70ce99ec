// Hands arbitrary bytes, held in memory, straight to the cache file reader as
// each kind's cache, with no folder listing and no file written, so that
// thousands of inputs run a second; the cache file target reconciles and
// writes through files beside it. The read opens the bytes and replaces every
// item of the engine; what it took is written as the cache writer writes its
// lines and read again, and from the second writing on a read and a writing
// change no byte, as the cache file target checks of its files.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/memory_files.h"
#include "librarian/cache/cache_files.h"
#include "librarian/search/librarian_engines.h"

namespace {

using namespace Tool::Search;

using fuzzing::check;

// The engine's items as the cache writer writes them.
template <typename Engine>
std::string cacheTextOf(const Engine& engine) {
    std::string text;
    for (const auto& item : engine.items()) appendCacheFileLine(text, *item);
    return text;
}

// Reads the file into a fresh engine and answers its items' cache text.
template <typename Engine>
std::string readText(LibrarianKindGlobals& shared, uint32_t lists, const char* path) {
    Engine engine(lists, shared);
    check(readCacheFile(engine, path));
    return cacheTextOf(engine);
}

// Reads the file into a fresh engine and holds its items' cache text in `to`.
template <typename Engine>
std::string readAndWrite(LibrarianKindGlobals& shared, uint32_t lists, const char* from,
                         fuzzing::MemoryFile& to) {
    const std::string text = readText<Engine>(shared, lists, from);
    check(to.hold(text.data(), text.size()));
    return text;
}

template <typename Engine>
void checkKind(const char* input, uint32_t lists) {
    static fuzzing::MemoryFile first, second;
    LibrarianKindGlobals shared;
    readAndWrite<Engine>(shared, lists, input, first);
    const std::string text = readAndWrite<Engine>(shared, lists, first.path(), second);
    check(readText<Engine>(shared, lists, second.path()) == text);
    shared.cacheStore.handOver({}, "");  // nothing to write when the records go
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::MemoryFile input;
    if (!input.hold(data, size)) std::abort();
    checkKind<PadEngine>(input.path(), kPadEngineLists);
    checkKind<LoopEngine>(input.path(), kLoopEngineLists);
    checkKind<KitEngine>(input.path(), kKitEngineLists);
    return 0;
}
