// The caption texts of a frame's controls, made from their parameters' names
// in the musician's words: the numbers that tell one pad, slot or bus from
// another are left out (the place on the page already tells), the tables'
// short and run-together words read in full ("Pit" as "Pitch"), and so are
// the leading words that every control of the frame shares (a delay panel's
// captions read "Wet", "Time", not "Ins Delay Wet"). Each caption comes with
// shorter forms for crowded places: plain shorter words, never a word cut.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace vintrel::gui {

// The words of a name in the musician's words, without those made of digits
// and '/' alone.
std::vector<std::string> captionWords(const std::string& name);

// For each name: its caption, then shorter forms. An empty list for a name
// without words.
std::vector<std::vector<std::string>> captionTexts(std::span<const std::string> names);

}  // namespace vintrel::gui
