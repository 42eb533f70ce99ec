// Synth: lifecycle steps passed on to the parts, fx parts, voices and
// transport parts that the instrument put into the engine's arrays, and to
// the members of the registered blocks. Entries still empty are skipped.
#include <algorithm>

#include "framework/base/parts/part.h"
#include "framework/base/parts/part_group.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/host/transport_part.h"
#include "framework/engine/instruments/fx_send.h"
#include "framework/engine/instruments/instrument.h"
#include "framework/engine/voices/tone.h"

namespace {

template <typename T, typename Action>
void forEachPresent(const std::vector<T*>& array, int count, Action action) {
    const int n = std::min(count, static_cast<int>(array.size()));
    for (int i = 0; i < n; ++i) {
        if (array[i] != nullptr) {
            action(*array[i]);
        }
    }
}

}  // namespace

void Synth::suspendParts() {
    forEachPresent(fxParts_, counts_.fxPartCount, [](PartGroup_c& p) { p.suspend(); });
    forEachPresent(parts_, counts_.partCount, [](PartGroup_c& p) { p.suspend(); });
    forEachPresent(voices_, counts_.voiceCount, [](PartGroup_c& p) { p.suspend(); });
}

void Synth::resumeParts() {
    forEachPresent(voices_, counts_.voiceCount, [](PartGroup_c& p) { p.resume(); });
    forEachPresent(parts_, counts_.partCount, [](PartGroup_c& p) { p.resume(); });
    forEachPresent(fxParts_, counts_.fxPartCount, [](PartGroup_c& p) { p.resume(); });
}

void Synth::passSampleRate(float rate) {
    for (TransportPart_i* transport : transportParts_) {
        if (transport != nullptr) {
            transport->transportPart().setSampleRate(rate);
        }
    }
    auto pass = [rate](PartGroup_c& p) { p.setSampleRate(rate); };
    forEachPresent(voices_, counts_.voiceCount, pass);
    forEachPresent(parts_, counts_.partCount, pass);
    forEachPresent(fxParts_, counts_.fxPartCount, pass);
    blocks_.forEachMember([rate](Part_c& member) { member.setSampleRate(rate); });
}
