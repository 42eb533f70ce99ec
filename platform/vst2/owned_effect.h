// Effects owned by our own programs rather than by a host: the tools, tests,
// benchmarks and fuzz targets. A host closes an effect before it deletes it
// (the plug-in entry's effClose); these owners do the same, so that no thread
// of the object (an engine's idle timer and watchdog) runs once its
// destruction begins. A subclass's destructor runs before any base class can
// stop those threads, and a tick still running would call into an object
// half taken apart.
#pragma once

#include <memory>
#include <utility>

#include "platform/vst2/aeffect.h"
#include "platform/vst2/audio_effect.h"

namespace vst2 {

// The host's close request, made by an owner that is not a host.
inline void closeAsHost(AudioEffect& effect) {
    effect.dispatcher(effClose, 0, 0, nullptr, 0.0f);
}

// Deletes an effect as a host's close hands it back: closed first.
struct CloseThenDelete {
    void operator()(AudioEffect* effect) const {
        closeAsHost(*effect);
        delete effect;
    }
};

template <class Effect>
using OwnedEffect = std::unique_ptr<Effect, CloseThenDelete>;

template <class Effect, class... Args>
OwnedEffect<Effect> makeOwnedEffect(Args&&... args) {
    return OwnedEffect<Effect>(new Effect(std::forward<Args>(args)...));
}

// Takes over what a factory made (null stays null).
template <class Effect>
OwnedEffect<Effect> ownEffect(std::unique_ptr<Effect> made) {
    return OwnedEffect<Effect>(made.release());
}

// For an effect kept on the stack: declared right after it, this closes it
// before its destructor begins.
class ClosedAtScopeEnd {
public:
    explicit ClosedAtScopeEnd(AudioEffect& effect) : effect_(effect) {}
    ~ClosedAtScopeEnd() { closeAsHost(effect_); }
    ClosedAtScopeEnd(const ClosedAtScopeEnd&) = delete;
    ClosedAtScopeEnd& operator=(const ClosedAtScopeEnd&) = delete;

private:
    AudioEffect& effect_;
};

}  // namespace vst2
