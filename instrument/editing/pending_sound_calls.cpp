// Vintrel_c: the sound-management calls the editor pages make, until the
// sound management that answers them is built.
#include "instrument/vintrel.h"

void Vintrel_c::showSliceGroups(int /*loop*/) {}
void Vintrel_c::setAllSlicesInOneGroup(int /*loop*/, bool /*on*/) {}
void Vintrel_c::updateSoundInfo(int /*n*/) {}
