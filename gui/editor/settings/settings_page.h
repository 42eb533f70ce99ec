// The settings page: the startup kit, the system switches, the pad-to-key
// map, the velocity curve, the MIDI channels, the external sample editor and
// the user sample folders. Built on every open, after every other page.
#pragma once

#include <cstdint>

namespace vintrel::gui {

class VintrelEditor_c;

// The page's sub-frame.
constexpr int32_t kSettingsPageFrame = 10;

void buildSettingsPage(VintrelEditor_c& editor);

}  // namespace vintrel::gui
