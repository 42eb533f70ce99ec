// WaveRAM2_c's side of sharing one file's data between zones: finding a zone
// to borrow from, and resolving what happens to the other zones when a zone
// that lends or borrows is about to change or free its arrays.
//
// A voice may be reading a borrower at any moment (it holds only the
// borrower's lock). So when a lending zone goes, its first borrower takes over
// the very arrays it already reads and every further borrower borrows from
// that one: no borrower's arrays change, and nothing is freed while a voice
// reads it. Each borrower's lock is held while its record changes. The
// departing zone itself lets go of the arrays (or, when it changes them in
// place, copies them first, under its own lock).
#include "framework/base/threads/lock_hold.h"
#include "sound/sources/pool/wave_ram2.h"
#include "sound/sources/pool/zone_change_hold.h"

using namespace pool_layout;

void WaveRAM2_c::sharingChanged(const SampleInfo_c& record) {
    if (record.isBorrowed()) {
        makeDataPrivate(record);
    } else if (record.isShared()) {
        handOverSharedData(record);
    }
}

void WaveRAM2_c::makeDataPrivate(const SampleInfo_c& record) {
    const ZoneChangeHold change(getSynth());
    LockHold loader(loaderLock, LockHold::Take::Wait);
    if (WaveSample_c* zone = getZone(record.getSet(), record.getZone())) zone->makePrivate();
}

void WaveRAM2_c::handOverSharedData(const SampleInfo_c& record) {
    if (!record.isShared() || record.getFileName() == nullptr) return;
    WaveSample_c* departing = getZone(record.getSet(), record.getZone());
    if (departing != nullptr) takeOverBorrowers(*departing);
}

void WaveRAM2_c::takeOverBorrowers(WaveSample_c& departing) {
    const ZoneChangeHold change(getSynth());
    LockHold loader(loaderLock, LockHold::Take::Wait);
    WaveSample_c* heir = nullptr;
    int takers = 0;
    for (int i = 0; i < kZones; ++i) {
        WaveSample_c& zone = zones[i];
        if (&zone == &departing || !zone.getSharing().isBorrowed() ||
            zone.getSharing().getValue() != &departing) {
            continue;
        }
        // A borrower whose lock cannot be had is changed all the same: its
        // arrays stay where they are, only its record and their owner change.
        LockHold hold(zone.lock, LockHold::Take::Wait);
        if (heir == nullptr && zone.adoptArraysOf(departing)) {
            heir = &zone;
            zone.getSharing().markShared();
        } else if (heir != nullptr) {
            zone.getSharing().markBorrowed(heir);
        } else {
            // Nothing to adopt (the departing zone does not own what it lends):
            // the borrower takes a copy of its own while no voice reads it.
            if (hold.held()) zone.makePrivate();
            zone.getSharing().markOwn();
            continue;
        }
        ++takers;
    }
    if (takers == 1) heir->getSharing().markOwn();
}

WaveSample_c* WaveRAM2_c::findZoneWithSameSample(int set, int zone) {
    WaveSample_c* searching = getZone(set, zone);
    if (searching == nullptr || searching->getSharing().isBorrowed()) return nullptr;
    LockHold loader(loaderLock, LockHold::Take::Wait);
    for (int i = 0; i < kZones; ++i) {
        WaveSample_c& other = zones[i];
        if (!searching->holdsSameSample(other)) continue;
        if (other.getSharing().isOwn()) other.getSharing().markShared();
        return &other;
    }
    return nullptr;
}
