// The loop tempo as the user types it: beats per minute with a decimal point
// or a decimal comma, whatever the process locale, stored in hundredths.
#pragma once

#include <optional>
#include <string_view>

namespace vintrel::gui {

// The number the text begins with (after blanks, with an optional sign), in
// hundredths rounded to the nearest; none when it begins with no number.
std::optional<int> tempoHundredths(std::string_view text);

}  // namespace vintrel::gui
