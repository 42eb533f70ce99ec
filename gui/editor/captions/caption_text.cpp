// Caption texts: words, the frame's shared leading words, shorter forms.
#include "gui/editor/captions/caption_text.h"

#include <algorithm>
#include <sstream>

#include "gui/editor/captions/caption_words.h"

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

// The caption and its shorter forms: the caption with its last word in a
// shorter plain word, then with fewer leading words.
std::vector<std::string> formsOf(const std::vector<std::string>& words) {
    std::vector<std::string> forms;
    if (words.empty()) return forms;
    const std::string shorter = shorterWord(words.back());
    auto add = [&forms](std::string form) {
        if (std::find(forms.begin(), forms.end(), form) == forms.end())
            forms.push_back(std::move(form));
    };
    for (size_t first = 0; first < words.size(); ++first) {
        add(joined(words, first));
        if (shorter.empty()) continue;
        std::vector<std::string> short_ = words;
        short_.back() = shorter;
        add(joined(short_, first));
    }
    return forms;
}

std::string numberFree(const std::string& name) {
    std::istringstream in(name);
    std::string word, text;
    while (in >> word)
        if (!isNumber(word)) text += (text.empty() ? "" : " ") + word;
    return text;
}

// A name read as a whole, with or without its numbers.
std::vector<std::string> wholeForms(const std::string& name) {
    std::vector<std::string> forms = wholeNameCaption(name);
    return forms.empty() ? wholeNameCaption(numberFree(name)) : forms;
}

}  // namespace

std::vector<std::string> captionWords(const std::string& name) {
    std::vector<std::string> words;
    std::istringstream in(name);
    std::string word;
    while (in >> word) {
        if (isNumber(word)) continue;
        for (std::string& read : musicianWords(word)) words.push_back(std::move(read));
    }
    return words;
}

std::vector<std::vector<std::string>> captionTexts(std::span<const std::string> names) {
    // Names read as a whole keep out of the shared leading words.
    std::vector<std::vector<std::string>> texts;
    std::vector<std::vector<std::string>> lists;
    for (const std::string& name : names) {
        texts.push_back(wholeForms(name));
        lists.push_back(texts.back().empty() ? captionWords(name) : std::vector<std::string>{});
    }
    const size_t shared = sharedLeadingWords(lists);
    for (size_t i = 0; i < names.size(); ++i) {
        std::vector<std::string>& words = lists[i];
        if (words.empty()) continue;
        words.erase(words.begin(), words.begin() + std::ptrdiff_t(shared));
        texts[i] = formsOf(words);
    }
    return texts;
}

}  // namespace vintrel::gui
