// Caption texts: words, the frame's shared leading words, shorter forms.
#include "gui/editor/captions/caption_text.h"

#include <algorithm>
#include <sstream>

namespace vintrel::gui {

namespace {

bool isNumber(const std::string& word) {
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '/'; });
}

std::string joined(const std::vector<std::string>& words, size_t first) {
    std::string text;
    for (size_t i = first; i < words.size(); ++i) {
        if (!text.empty()) text += ' ';
        text += words[i];
    }
    return text;
}

// How many leading words all word lists share, leaving each at least one.
size_t sharedLeadingWords(const std::vector<std::vector<std::string>>& lists) {
    size_t shared = 0;
    size_t shortest = SIZE_MAX;
    size_t nonEmpty = 0;
    for (const auto& words : lists) {
        if (words.empty()) continue;
        shortest = std::min(shortest, words.size());
        ++nonEmpty;
    }
    if (nonEmpty < 2) return 0;
    while (shared + 1 < shortest) {
        const std::string* word = nullptr;
        bool same = true;
        for (const auto& words : lists) {
            if (words.empty()) continue;
            if (!word) word = &words[shared];
            same = same && words[shared] == *word;
        }
        if (!same) break;
        ++shared;
    }
    return shared;
}

// The caption and its shorter forms: fewer leading words, then the last
// word cut to kLongestCut letters and fewer, with a full stop that shows
// the cut.
std::vector<std::string> formsOf(const std::vector<std::string>& words) {
    std::vector<std::string> forms;
    if (words.empty()) return forms;
    for (size_t first = 0; first < words.size(); ++first) forms.push_back(joined(words, first));
    const std::string& last = words.back();
    if (last.size() <= kShortestCaption || last.back() == '.') return forms;
    for (size_t n = std::min(last.size() - 1, kLongestCut); n >= kShortestCaption; --n)
        forms.push_back(last.substr(0, n) + '.');
    return forms;
}

}  // namespace

std::vector<std::string> captionWords(const std::string& name) {
    std::vector<std::string> words;
    std::istringstream in(name);
    std::string word;
    while (in >> word)
        if (!isNumber(word)) words.push_back(word);
    return words;
}

std::vector<std::vector<std::string>> captionTexts(std::span<const std::string> names) {
    std::vector<std::vector<std::string>> lists;
    for (const std::string& name : names) lists.push_back(captionWords(name));
    const size_t shared = sharedLeadingWords(lists);
    std::vector<std::vector<std::string>> texts;
    for (auto& words : lists) {
        if (!words.empty()) words.erase(words.begin(), words.begin() + std::ptrdiff_t(shared));
        texts.push_back(formsOf(words));
    }
    return texts;
}

}  // namespace vintrel::gui
