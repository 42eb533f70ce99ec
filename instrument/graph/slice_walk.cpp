// Vintrel_c: one slice of a ready block. The transport parts move on, then
// only the sounds and send units that sound render, in part order, so that a
// kit of hundreds of silent sounds costs nothing per slice. A send unit joins
// its list when a sound wrote into its send bus; a part leaves its list after
// a slice in which its last voice, tail and queued event ended.
#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/host/transport_part.h"
#include "instrument/sounds/vintrel_fx_send.h"
#include "instrument/sounds/vintrel_inst.h"
#include "instrument/vintrel.h"

void Vintrel_c::renderReadyBlock(float** /*outputs*/, int32_t frames) {
    for (InBuffer2_c& bus : sendBuses_) bus.startBlock(frames);
    for (int i = 0; i < kTransportParts; ++i) {
        if (TransportPart_i* transport = getTransportPart(i)) transport->advance(frames);
    }
    if (!sounds_ || !sendUnits_) return;
    const bool more = moreSlicesFollow();
    soundingSounds_.forEach(kSoundCount, [&](int n) { renderSlice(sounds_[n], frames, more); });
    for (int n = 0; n < kSendUnitCount; ++n) {
        if (sendBuses_[n].carriesSignal()) soundingSends_.join(n);
    }
    soundingSends_.forEach(kSendUnitCount,
                           [&](int n) { renderSlice(sendUnits_[n], frames, more); });
}

void Vintrel_c::renderSlice(Instrument_c& part, int frames, bool more) {
    ++partSlicesRendered_;
    part.processSlice(frames, more);
    part.leaveListIfSilent();
}
