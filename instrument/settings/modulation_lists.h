// The two name tables of a sound's modulation matrix: the sources (24 rows,
// values -1..22) and the destinations (27 rows, values -1..25, each with two
// older names that stored programs may carry). Rows of (shown name, older
// names..., null), ended by a null row, as CodedEnuData_c::build takes them.
// The names are the stored item texts of the matrix parameters, 16 wide.
#pragma once

// Rows: one per value from -1 up.
const char* const* modulationSourceTable();
const char* const* modulationDestinationTable();

inline constexpr int kModulationItemWidth = 16;
inline constexpr int kModulationSourceCount = 24;
inline constexpr int kModulationDestinationCount = 27;
