// NRPN_c: the assembly of non-registered parameter numbers, channel by channel.
#include "framework/engine/midi/nrpn.h"

#include <algorithm>

#include "framework/base/system/os_lib.h"

namespace {
constexpr int kSelectMsb = 99;
constexpr int kSelectLsb = 98;
constexpr int kDataMsb = 6;
constexpr int kDataLsb = 38;
}  // namespace

NRPN_c::NRPN_c() = default;

// Products are formed wide: the bytes come from outside and may be anything.
int NRPN_c::limited(int64_t x, int top) {
    return static_cast<int>(std::clamp<int64_t>(x, 0, top));
}

bool NRPN_c::handleController(int channel, int* number, int* value) {
    return handleController(channel, number, value, OsLib_c::getTime());
}

bool NRPN_c::handleController(int channel, int* number, int* value, uint32_t nowMs) {
    if (channel < 0 || channel >= kChannels || number == nullptr || value == nullptr) return false;
    ChannelState& state = channels_[channel];
    const int controller = *number;
    // A selection passes on as an ordinary controller as well.
    if (controller == kSelectMsb || controller == kSelectLsb) {
        (controller == kSelectMsb ? state.parameterMsb : state.parameterLsb) = *value;
        state.selectionPending = true;
        state.selectTime = nowMs;
        return false;
    }
    if (state.selectionPending && nowMs - state.selectTime >= kSelectionLifetimeMs) return false;
    if (controller != kDataMsb && controller != kDataLsb) return false;
    if (state.parameterMsb < 0 || state.parameterLsb < 0) return false;
    int data = *value;
    if (controller == kDataMsb) {
        state.dataMsb = data;
        data = limited(int64_t{data}, 127);
    } else {
        data = limited(int64_t{data} + int64_t{state.dataMsb} * 128, kMaxNumber);
    }
    return completes(state, number, value, data);
}

// Once an entry completed, the number stays addressed without a time limit
// until the next selection.
bool NRPN_c::completes(ChannelState& state, int* number, int* value, int data) {
    *number = limited(int64_t{state.parameterLsb} + int64_t{state.parameterMsb} * 128, kMaxNumber);
    *value = data;
    state.selectionPending = false;
    return true;
}
