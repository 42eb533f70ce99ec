// The musician's words for the parameter tables' short and run-together
// names: "Pit" reads "Pitch", "Feedb" "Feedback", "BaseFreq" "Base Freq";
// the shorter plain words a crowded place may use ("Release", "Rel"); and
// whole names whose caption is no rewording of their words ("Env Pit Time 1"
// reads "Time 1").
#pragma once

#include <string>
#include <vector>

namespace vintrel::gui {

// The words a name's word reads as: none for a word the frame already says
// (the "OHH" of an open hi-hat's panel), one or more otherwise; the word
// itself when the table has no row for it.
std::vector<std::string> musicianWords(const std::string& word);

// A shorter plain word for a word, or empty.
std::string shorterWord(const std::string& word);

// The caption and its shorter forms of a whole name (trailing blanks
// ignored); empty when the name is read word by word.
std::vector<std::string> wholeNameCaption(const std::string& name);

}  // namespace vintrel::gui
