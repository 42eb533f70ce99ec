// Calls into the editing pages, which are built beside this.
#include "instrument/vintrel.h"

void Vintrel_c::playSliceFromEditor(int /*editorId*/, int /*slice*/, int /*note*/) {}
