// This program's editors let go of the shared bitmaps at once.
#include "support/instant_editor_release.h"
