// The instrument's parameter table: one row per parameter id 0..5575, in id
// order, saying where each id's value lives; and the links that make the
// editor redraw every id showing one value together. Ids are stored outside
// (controller assignments, kit imports, hosts' automation), so the table never
// renumbers: a row's place is its id.
#pragma once

#include <functional>
#include <vector>

#include "instrument/params/parameter_ids.h"
#include "instrument/params/parameter_table_row.h"
#include "sound/sources/pool/wave_ram2_layout.h"

constexpr int kParameterCount = param_id::kCount;
// Ids below this are named to the host; the rest are the editor's.
constexpr int kHostParameterCount = param_id::kFirstHidden;

// A page group moves its ids' parameter by stride × the selector id's value;
// a moved parameter at `end` or beyond (unless it is negative) is no value of
// the page.
struct PageGroup {
    int selectorId;
    int stride;
    int end;
};
// The zone pages end with the sample pool's last zone: "SD Sample" runs past
// it, and the pool's set goes on after it with a setting of the whole sound.
constexpr int kZoneParametersEnd =
    pool_layout::kFirstZoneParameter + pool_layout::kZoneParameters * pool_layout::kZonesPerSet;
// Groups 1..4 at places 0..3.
constexpr PageGroup kPageGroups[] = {{param_id::kVelZone, 120, kZoneParametersEnd},
                                     {param_id::kSdSample, 20, kZoneParametersEnd},
                                     {param_id::kMatrixScreen, 4, -1},
                                     {param_id::kActiveMap, 1, -1}};

// All rows, in id order. Throws std::logic_error if a family of ids would
// start anywhere but its own id, a fault of the table itself.
std::vector<ParameterTableRow> buildParameterRows();

// Appends `linked` to the link row of `id`.
using AddParameterLink = std::function<void(int id, int linked)>;

// Every row with an owner lists the other ids that name the same owner, row
// and parameter, highest id first; the block, page group and name do not count.
void linkParameterAliases(const std::vector<ParameterTableRow>& rows,
                          const AddParameterLink& addLink);
// The links between ids that show related values rather than the same one:
// the host-start flags and the loops' slicer controls.
void addFixedParameterLinks(const AddParameterLink& addLink);
