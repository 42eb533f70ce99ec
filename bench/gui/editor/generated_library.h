// A generated library for the editor benchmarks: 16,000 pads, 3,200 loops
// and 640 kits put straight into an editor's engines, their names, styles
// and descriptions cycling through short word lists in mixed case.
#pragma once

#include <iterator>

#include "framework/base/text/text_string.h"
#include "gui/editor/vintrel_editor.h"

namespace editor_bench {

// Shared with the benchmarks, which scale their items-processed figures by these counts.
constexpr int kPads = 16000;
constexpr int kLoops = 3200;
constexpr int kKits = 640;

// Cycles through ten words by i % 10, e.g. i = 13 gives "clap". Every tenth index (i % 10 == 1)
// gets "snare", so a name search for it matches a tenth of the items.
inline TextString word(int i) {
    static constexpr const char* kWords[] = {"Kick", "snare", "HAT",  "clap", "Tom",
                                             "ride", "crash", "Bell", "rim",  "perc"};
    return kWords[i % std::size(kWords)];
}

// Cycles through 17 styles by i % 17, one of them empty and one with a leading space.
inline TextString style(int i) {
    static constexpr const char* kStyles[] = {"Deep", "deep", "DEEP", "dry",     "Wet",      "808",
                                              "909",  " lo",  "hi",   "vintage", "Vintage",  "",
                                              "room", "hall", "tape", "crushed", "distorted"};
    return kStyles[i % std::size(kStyles)];
}

// Pad i is named from word(i) plus its number, e.g. i = 21 gives "snare 21" and path "snare
// 21.KQ_V_Pad".
inline void fillPads(vintrel::gui::VintrelEditor_c& editor) {
    for (int i = 0; i < kPads; ++i) {
        Tool::Search::LibrarianPadItem_c pad;
        pad.name = concatNumber(word(i) + " ", i);
        pad.path = pad.name + ".KQ_V_Pad";
        // The length steps by 0.01 and wraps every 300 pads, covering 0 to 2.99.
        pad.soundLength = 0.01f * static_cast<float>(i % 300);
        pad.sampleRate = i % 3 == 0 ? 48000 : 44100;
        pad.bitDepth = i % 2 == 0 ? 24 : 16;
        pad.rating = i % 11;
        pad.type = i % 15;
        pad.generator = i % 13;
        pad.channels = i % 2;
        // Passing i / 7 makes seven consecutive pads share one description.
        pad.description = style(i / 7);
        pad.user1 = concatNumber("take ", i % 40);
        editor.padEngine().addItem(pad, true);
    }
}

// Pads are added first, then loops and kits, which follow the same naming scheme with " loop " or
// " kit " after the word.
inline void fillLibrary(vintrel::gui::VintrelEditor_c& editor) {
    fillPads(editor);
    for (int i = 0; i < kLoops; ++i) {
        Tool::Search::LibrarianLoopItem_c loop;
        loop.name = concatNumber(word(i) + " loop ", i);
        loop.path = loop.name + ".KQ_V_Loop";
        loop.bars = 1 + i % 4;
        loop.tempo = 80.0f + static_cast<float>(i % 80);
        loop.slices = 8 + i % 24;
        // With i / 3, three consecutive loops share one description.
        loop.description = style(i / 3);
        loop.user1 = concatNumber("take ", i % 25);
        editor.loopEngine().addItem(loop, true);
    }
    for (int i = 0; i < kKits; ++i) {
        Tool::Search::LibrarianKitItem_c kit;
        kit.name = concatNumber(word(i) + " kit ", i);
        kit.path = kit.name + ".KQ_V_Kit";
        kit.type = i % 2;
        kit.rating = i % 11;
        kit.style = style(i);
        kit.user1 = concatNumber("set ", i % 12);
        editor.kitEngine().addItem(kit, true);
    }
}

}  // namespace editor_bench
