// scanContent: fills an instrument's pad, loop and kit engines when it is
// opened, then its MIDI groove engine. The first instance on a library folder
// lists it, makes sure it exists, reads its cache, reconciles the cache with
// the listing, describes the files new to it and rewrites a cache that
// changed; every later instance only reads the caches. Runs on the host's
// thread and blocks it until done, boxes included.
#pragma once

#include "librarian/scan/content_scan_host.h"
#include "librarian/scan/library_scan_state.h"
#include "librarian/search/librarian_engines.h"

namespace Tool::Search {

// One instrument's four engines.
struct LibrarianEngines {
    PadEngine& pad;
    LoopEngine& loop;
    KitEngine& kit;
    MidiEngine& midi;
};

void scanContent(ContentScanHost_i& host, const LibrarianEngines& engines,
                 const LibraryScanShared& shared);

}  // namespace Tool::Search
