// ChannelListeners: the rows of listening parts and their refresh from the
// per-part settings.
#include "framework/engine/host/channel_listeners.h"

#include <algorithm>
#include <limits>

#include "framework/base/params/para_set.h"

namespace {

constexpr int kUnseen = std::numeric_limits<int>::min();

}  // namespace

ChannelListeners::ChannelListeners(int parts)
    : parts_(std::max(parts, 0)),
      words_((parts_ + 63) / 64),
      rows_(static_cast<size_t>(kChannels) * static_cast<size_t>(words_), 0),
      seen_(static_cast<size_t>(parts_), kUnseen) {}

// Each part's row is looked up once and its setting read in place; the
// parameter index is limited as the set's own getValue limits it.
void ChannelListeners::refresh(const ParaSet_c* partSettings, int channelParameter) noexcept {
    const int last = partSettings != nullptr ? partSettings->getParameterCount() - 1 : 0;
    const int param = std::clamp(channelParameter, 0, std::max(last, 0));
    for (int p = 0; p < parts_; ++p) {
        const Parameter_c* row = partSettings != nullptr ? partSettings->getSlot(p) : nullptr;
        const int setting = row != nullptr ? row[param].getValue() : 0;
        if (setting == seen_[p]) continue;
        if (seen_[p] != kUnseen) place(p, seen_[p], false);
        place(p, setting, true);
        seen_[p] = setting;
    }
}

bool ChannelListeners::listens(int channel, int part) const {
    if (part < 0 || part >= parts_) return false;
    return (rowOf(channel)[part / 64] >> (part % 64) & 1u) != 0;
}

const uint64_t* ChannelListeners::rowOf(int channel) const {
    return rows_.data() + static_cast<size_t>(std::clamp(channel, 0, kChannels - 1)) * words_;
}

// Sets or clears the part's bit in the rows its setting listens on.
void ChannelListeners::place(int part, int setting, bool listening) {
    const bool every = setting == kAllChannels;
    if (!every && (setting < 0 || setting >= kChannels)) return;
    const int first = every ? 0 : setting;
    const int last = every ? kChannels - 1 : setting;
    const uint64_t bit = uint64_t{1} << (part % 64);
    for (int c = first; c <= last; ++c) {
        uint64_t& word = rows_[static_cast<size_t>(c) * words_ + part / 64];
        word = listening ? word | bit : word & ~bit;
    }
}
