// The work of the plug-in library's exported entry points: ask the host for
// its interface version and, when it answers, create the plug-in object and
// hand its effect record to the host.
#pragma once

#include <memory>

#include "platform/vst2/aeffect.h"
#include "platform/vst2/audio_effect.h"

namespace vst2 {

using EffectFactory = std::unique_ptr<AudioEffect> (*)(HostCallback host);

// Null without a host, when the host reports interface version 0, or when the
// factory makes nothing. Otherwise the host owns the object behind the
// returned record until it closes it (effClose destroys it).
AEffect* createPluginEffect(HostCallback host, EffectFactory factory);

}  // namespace vst2
