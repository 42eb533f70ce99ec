// Synth::HostCallDepth: the scope of a host or timer entry into the plug-in
// object, shared by the files that implement such entries.
#pragma once

#include <atomic>

#include "framework/engine/host/synth.h"

// Raises the host call depth for the time of a host or timer entry, so that
// changes made inside it can be told from the user's own.
class Synth::HostCallDepth {
public:
    explicit HostCallDepth(std::atomic<int>& depth) : depth_(depth) { depth_.fetch_add(1); }
    ~HostCallDepth() { depth_.fetch_sub(1); }
    HostCallDepth(const HostCallDepth&) = delete;
    HostCallDepth& operator=(const HostCallDepth&) = delete;

private:
    std::atomic<int>& depth_;
};
