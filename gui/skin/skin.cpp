// Hands the embedded skin to the GUI kit.
#include "gui/skin/skin.h"

namespace vintrel::skin {

void installSkin() {
    gui::setBitmapResourceLookup(skinResource);
}

}  // namespace vintrel::skin
