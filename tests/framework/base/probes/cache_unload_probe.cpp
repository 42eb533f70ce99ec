// A tiny plug-in-like library for the unload test: it carries its own set of
// process-wide objects (from the base library) and lets the test give the
// librarian stores a cache path and items. Each item notes its kind in a log
// when its cache line is asked for, so the test sees the order of the writes.
#include <cstdio>
#include <memory>

#include "framework/base/threads/process_globals.h"

namespace {

class LoggingItem : public Tool::Search::Item_i {
public:
    LoggingItem(TextString kind, TextString logPath) : kind_(kind), logPath_(logPath) {}
    TextString toCacheLine() const override {
        if (std::FILE* log = std::fopen(logPath_.c_str(), "a")) {
            std::fprintf(log, "%s\n", kind_.c_str());
            std::fclose(log);
        }
        return kind_ + " item";
    }
    bool fromCacheLine(const TextString&) override { return false; }
    void clear() override {}
    const TextString& getName() const override { return kind_; }

private:
    TextString kind_;
    TextString logPath_;
};

void fill(LibrarianKindGlobals& kind, const char* name, const TextString& folder,
          const TextString& logPath, bool withPath) {
    Tool::Search::ItemList items;
    items.push_back(std::make_unique<LoggingItem>(name, logPath));
    items.push_back(std::make_unique<LoggingItem>(name, logPath));
    kind.cacheStore.handOver(std::move(items),
                             withPath ? (folder + "/" + name + ".cache").c_str() : "");
}

}  // namespace

// Gives the pad, loop and kit stores a cache file in `folder` and two items
// each; the MIDI groove store gets items but, as in use, no path.
extern "C" __attribute__((visibility("default"))) void fillCacheStores(const char* folder,
                                                                       const char* logPath) {
    ProcessGlobals& g = processGlobals();
    fill(g.kit, "kit", folder, logPath, true);
    fill(g.loop, "loop", folder, logPath, true);
    fill(g.midiGroove, "groove", folder, logPath, false);
    fill(g.pad, "pad", folder, logPath, true);
}
