// The caption texts of a frame's controls, made from their parameters' names:
// the numbers that tell one pad, slot or bus from another are left out (the
// place on the page already tells), and so are the leading words that every
// control of the frame shares (a delay panel's captions read "Wet", "Time",
// not "Ins Delay Wet"). Each caption comes with shorter forms for crowded
// places.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace vintrel::gui {

// The words of a name, without those made of digits and '/' alone.
std::vector<std::string> captionWords(const std::string& name);

// For each name: its caption, then shorter forms, ending with the last word
// cut to kShortestCaption letters and a full stop. An empty list for a name
// without words.
std::vector<std::vector<std::string>> captionTexts(std::span<const std::string> names);

constexpr size_t kShortestCaption = 3;
constexpr size_t kLongestCut = 5;

}  // namespace vintrel::gui
