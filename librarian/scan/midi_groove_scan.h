// scanMidiGrooves: fills an instrument's MIDI groove engine from the MIDI
// library, afresh for every instance (the grooves have no cache), and hands
// the style names to the groove players. Every style folder of the library is
// a style, its index the grooves' category; a groove's item comes from its
// file's name and folder alone, without opening the file.
#pragma once

#include "librarian/scan/content_scan_host.h"
#include "librarian/scan/library_scan_state.h"
#include "librarian/search/librarian_engines.h"

namespace Tool::Search {

inline constexpr int kMaxStyleFolders = 200;

void scanMidiGrooves(ContentScanHost_i& host, MidiEngine& engine, const Tool::Disk::Path_c& folder,
                     const LibraryScanShared& shared);

}  // namespace Tool::Search
