// VintrelPlainState: the plain values the instrument's parts keep in the
// instance (the editor's page and zoom memory, the load-state flags, the
// preview flags, the performance-set cursor), with their state after
// construction. Open sets the few it is said to.
#pragma once

#include <array>
#include <atomic>

class WaveSample_c;

struct VintrelPlainState {
    static constexpr int kSounds = 435;

    int previousEditPage = -1;
    int previousZoom = -1;
    int displayedZone = 0;
    WaveSample_c* displayedZoneSample = nullptr;  // observed, never owned
    int sampleBrowserButton = 0;
    std::array<int, kSounds> savedSliceGroups = {};

    // Load state, read by the key map, the registry writes, the missing-sample
    // question and the editor's reactions.
    bool kitLoading = false;
    bool ds4Kit = false;
    bool libraryScan = false;
    bool chunkLoading = false;
    bool bankLoading = false;

    // Previews. Cleared by a pad's parameter change, also on the audio thread.
    std::atomic<bool> previewSoundPrimed{false};

    int currentPerformanceEntry = 0;
    int programClipboardKind = 0;
    // The drum-kit mapping's message was shown.
    bool drumKitMessageShown = false;
};
