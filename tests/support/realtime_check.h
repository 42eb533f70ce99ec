// RealtimeCheck: the tests' proof that the audio thread stays real-time safe.
// While a check lives it counts, on every thread that is inside an
// AudioThreadScope, each allocation (malloc, calloc, realloc, aligned forms,
// operator new), each free (free, operator delete) and each take of a lock that
// may wait (Lock_c::lock, a command queue's waiting push or pop). Outside the
// scope nothing is counted, so the test's own set-up may allocate freely.
//
// Use it around every render a test drives:
//
//     RealtimeCheck check;
//     std::thread audio([&] {
//         AudioThreadScope audioThread;  // the host's audio callback
//         for (int block = 0; block < 16; ++block) synth.processReplacing(in, out, 64);
//     });
//     audio.join();
//     EXPECT_TRUE(check.clean()) << check.report();
//
// or EXPECT_EQ(check.allocations(), 0u) and friends for one count. The engine
// marks its own audio entries, so a test that renders through them may leave
// out the scope; code below the engine (a voice, a kernel, a queue) is run
// inside a scope the test opens. A fresh thread is the strictest place to
// render: a thread's first use of per-thread storage is where hidden
// allocations hide.
//
// How it sees allocations: under AddressSanitizer or ThreadSanitizer through
// the sanitizer's allocation hooks; in a build without sanitizers this library
// takes the C library's malloc family over (operator new reaches it too). The
// counts are process-wide: two checks alive at once both count everything.
#pragma once

#include <string>

class RealtimeCheck {
public:
    // Counting starts from zero here.
    RealtimeCheck();
    RealtimeCheck(const RealtimeCheck&) = delete;
    RealtimeCheck& operator=(const RealtimeCheck&) = delete;

    unsigned allocations() const;
    unsigned frees() const;
    unsigned waitingTakes() const;
    // True when all three counts are zero.
    bool clean() const;
    // The three counts as a line for a failure message.
    std::string report() const;

private:
    unsigned allocationsAtStart_;
    unsigned freesAtStart_;
    unsigned waitingTakesAtStart_;
};
