// One program slot of a parameter set kept as one value of the settings
// store: the slot's program block as upper-case hex. The settings parts and
// the controller assignments keep their whole set this way.
#pragma once

class ParaSet_c;

// Writes the slot's block, then zeros up to the set's estimated slot size.
// False when nothing could be stored.
bool writeSlotToRegistry(const ParaSet_c& set, int slot, const char* valueName);

// Resets the slot and reads the stored value into it when the value exists:
// parameters the value does not supply keep their defaults, and nothing is
// read beyond its bytes. False (the slot untouched) without a stored value.
bool readSlotFromRegistry(ParaSet_c& set, int slot, const char* valueName);
