// Finds the outline font files through fontconfig at run time: DejaVu Sans
// and DejaVu Sans Bold where installed, whatever fontconfig offers for them
// otherwise. An empty path means none was found.
#pragma once

#include <string>

namespace vintrel::gui {

std::string locateFontFile(const char* family, bool bold);

}  // namespace vintrel::gui
