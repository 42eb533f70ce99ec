// PluginCallWatch: the test host's own count of what a loaded plug-in does on
// the host's audio thread that must not happen there: waiting for a lock,
// sleeping, and opening files. The plug-in keeps its own copy of the
// framework, and with it of the real-time counters, which the test cannot
// read; so the test program itself defines the C library's entries for these
// calls (the dynamic linker binds the plug-in's calls to the program's
// definitions first), counts the calls made on a thread inside the program's
// AudioThreadScope, and passes each on to the C library. Allocations are seen
// the same way by RealtimeCheck. A take that does not wait (a try) is not
// counted.
//
//     PluginCallWatch calls;
//     std::thread audio([&] {
//         AudioThreadScope hostAudioCallback;
//         effect->processReplacing(effect, inputs, outputs, frames);
//     });
//     audio.join();
//     EXPECT_TRUE(calls.clean()) << calls.report();
#pragma once

#include <string>

class PluginCallWatch {
public:
    // Counting starts from zero here.
    PluginCallWatch();
    PluginCallWatch(const PluginCallWatch&) = delete;
    PluginCallWatch& operator=(const PluginCallWatch&) = delete;

    // Mutex, read-write lock, condition and semaphore waits.
    unsigned lockWaits() const;
    unsigned sleeps() const;
    unsigned fileOpens() const;
    // True when all three counts are zero.
    bool clean() const;
    std::string report() const;

private:
    unsigned lockWaitsAtStart_;
    unsigned sleepsAtStart_;
    unsigned fileOpensAtStart_;
};
