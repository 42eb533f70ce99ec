// Placeholder until sample rebasing lands: a predecessor's kit keeps the
// sample paths it was saved with.
#include "instrument/vintrel.h"

void Vintrel_c::rebaseKitSamples(Tool::Disk::Path_c, Tool::Disk::Path_c, int) {}
