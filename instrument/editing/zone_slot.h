// The zone a slot of the zone page names: slots 0..5 are the zones of the
// sound's velocity page, slot 6 the zone its sample display shows. The
// editor's commands, the sample browser's buttons and the drop areas all
// name zones this way.
#pragma once

class VintrelGloIns_c;

namespace zone_slot {

inline constexpr int kPerPage = 6;
inline constexpr int kDisplayedZone = kPerPage;

// The zone `slot` names for `sound`; -1 when the sound, the slot or the
// zone it works out to is out of range.
int zoneOf(const VintrelGloIns_c& settings, int sound, int slot);

}  // namespace zone_slot
