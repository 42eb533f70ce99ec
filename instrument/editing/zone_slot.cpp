/*
 * Maps a zone-page slot to one of a sound's zones, taken from its velocity page or its displayed
 * zone, and refuses anything outside the pool's zone set.
 */
#include "instrument/editing/zone_slot.h"

#include "instrument/settings/vintrel_glo_ins.h"
#include "instrument/vintrel.h"
#include "sound/sources/pool/wave_ram2_layout.h"

namespace zone_slot {

int zoneOf(const VintrelGloIns_c& settings, int sound, int slot) {
    if (sound < 0 || sound >= Vintrel_c::kSoundCount) return -1;
    int zone = -1;
    if (slot == kDisplayedZone) {
        zone = settings.getValue(sound, VintrelGloIns_c::kSampleDisplayZone);
    } else if (slot >= 0 && slot < kPerPage) {
        // Slot 2 on velocity page 3 gives zone 2 + 6 * 3 = 20.
        zone = slot + kPerPage * settings.getValue(sound, VintrelGloIns_c::kVelocityZonePage);
    }
    return zone >= 0 && zone < pool_layout::kZonesPerSet ? zone : -1;
}

}  // namespace zone_slot
