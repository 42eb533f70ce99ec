// Vintrel_c's mute and solo groups: the kit (group 0) and the six loop
// slots, kept in the instrument settings' "Kit Mute"/"Loop Mute" and
// "Kit Solo"/"Loop Solo".
#include <algorithm>

#include "instrument/vintrel.h"

namespace {

bool isGroup(int g) {
    return g >= 0 && g < Vintrel_c::kMuteGroups;
}

}  // namespace

bool Vintrel_c::isPartGroupMuted(int part) const {
    if (part < 0 || part >= kSoundCount) return false;
    return getGroupMute(groupOf(part)) == 1;
}

int Vintrel_c::getGroupSolo(int g) const {
    return isGroup(g) ? instrumentSettings_.getValue(0, VintrelGlo_c::kGroupSolo + g) : 0;
}

int Vintrel_c::getGroupMute(int g) const {
    return isGroup(g) ? instrumentSettings_.getValue(0, VintrelGlo_c::kGroupMute + g) : 0;
}

void Vintrel_c::setGroupSolo(int g, int value) {
    if (isGroup(g)) instrumentSettings_.setValue(0, VintrelGlo_c::kGroupSolo + g, value);
}

void Vintrel_c::setGroupMute(int g, int value) {
    if (isGroup(g)) instrumentSettings_.setValue(0, VintrelGlo_c::kGroupMute + g, value);
}

// A group's solo counts among the groups; a sound's among the pads.
void Vintrel_c::updateSolo(int n, bool soloChanged, int first, int last, bool group) {
    if (group) {
        Synth::updateSolo(n, soloChanged, first, last, true);
    } else {
        Synth::updateSolo(n, soloChanged, 0, kPadCount - 1, false);
    }
}
