// Synth: mute and solo of the parts (and of the instrument's groups). Soloing
// makes exactly the soloed entries audible; the mutes from before the first solo
// come back when the last solo is cleared.
#include <algorithm>

#include "framework/engine/host/synth.h"
#include "framework/engine/instruments/instrument.h"

int Synth::getSolo(int n, bool group) const {
    return group ? getGroupSolo(n) : partSetting(n, SynGloIns_c::kSolo);
}

int Synth::getMute(int n, bool group) const {
    return group ? getGroupMute(n) : partSetting(n, SynGloIns_c::kMute);
}

// Stored without change handling: the change that asked for this is being
// handled already.
void Synth::setSolo(int n, bool group, int value) {
    if (group) {
        setGroupSolo(n, value);
    } else {
        storePartSetting(n, SynGloIns_c::kSolo, value);
    }
}

void Synth::setMute(int n, bool group, int value) {
    if (group) {
        setGroupMute(n, value);
    } else {
        storePartSetting(n, SynGloIns_c::kMute, value);
    }
}

void Synth::updateSolo(int n, bool soloChanged, int first, int last, bool group) {
    const int saved = static_cast<int>(savedMutes_.size());
    if (!renderReady_.load() || n < first || n > last || n >= counts_.partCount) return;
    if (first < 0 || last >= saved) return;
    int& soloCount = soloCounts_[group ? 1 : 0];
    const int previous = soloCount;
    if (previous <= 0 && soloChanged) {
        for (int i = first; i <= last; ++i) savedMutes_[i] = getMute(i, group);
    }
    int soloSum = 0;
    for (int i = first; i <= last; ++i) soloSum += getSolo(i, group);
    if (soloChanged) {
        setMute(n, group, 1 - getSolo(n, group));
    } else if (getMute(n, group) != 0) {
        setSolo(n, group, 0);
    } else if (soloSum > 0) {
        setSolo(n, group, 1);
    }
    int count = 0;
    for (int i = first; i <= last; ++i) count += getSolo(i, group);
    if (count > 0) {
        for (int i = first; i <= last; ++i) {
            if (i != n) setMute(i, group, getSolo(i, group) != 0 ? 0 : 1);
        }
    } else if (previous > 0) {
        for (int i = first; i <= last; ++i) {
            if (i != n || soloChanged) setMute(i, group, savedMutes_[i]);
        }
    }
    soloCount = count;
    refreshEditor();
}
