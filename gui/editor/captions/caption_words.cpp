// One row per word or name the parameter tables shorten or run together.
#include "gui/editor/captions/caption_words.h"

#include <algorithm>
#include <string_view>

namespace vintrel::gui {

namespace {

// A word exactly as the parameter tables write it, matched whole and case by case against one
// blank-separated word of a name.
struct WordRow {
    std::string_view word;
    // Blank-separated; empty where the frame already says the word.
    std::string_view reads;
};

// Searched from the top, the first equal row winning. A word with no row here is split at its
// inner capitals instead. A row whose reads are empty yields no words at all, so that word drops
// out of the caption.
constexpr WordRow kWords[] = {
    {"Pit", "Pitch"},
    {"Fil", "Filter"},
    {"Feedb", "Feedback"},
    {"Righ", "Right"},
    {"Bal", "Balance"},
    {"Inv", "Invert"},
    {"Fb", "Feedback"},
    {"Thesh.", "Threshold"},
    {"Fil.Type", "Filter Type"},
    {"Reso.", "Reso"},
    {"Sens.", "Sense"},
    {"Sust.Time", "Sustain Time"},
    {"Mod.Freq", "Mod Freq"},
    {"Mod.Depth", "Mod Depth"},
    {"Dec.Cur", "Decay Curve"},
    {"Env-Depth", "Env Depth"},
    {"P-EnvDpt", "Pitch Depth"},
    {"P-EnvDec", "Pitch Decay"},
    {"P-EnvShp", "Pitch Shape"},
    {"A-EnvAtt", "Attack"},
    {"A-EnvDec", "Decay"},
    {"N-Volume", "Noise Level"},
    {"N-Cutoff", "Noise Cutoff"},
    {"N-EnvDec", "Noise Decay"},
    {"N-Dec", "Noise Decay"},
    {"Filt-Env", "Filter Env"},
    {"OVolume", "Osc Level"},
    {"AEnvDecay", "Decay"},
    {"NEnvDecay", "Noise Decay"},
    {"PEnvDepth", "Pitch Depth"},
    {"Tim", "Timbre"},
    {"Bas", "Base"},
    {"Sh", "Shelf"},
    {"Snd", "Send"},
    {"Rou", "Route"},
    {"Amt", "Amount"},
    {"Send-EQ", "EQ"},
    // A matrix row's columns; the frame says "Mod".
    {"Mod-Amount", "Amount"},
    {"Mod-Source", "Source"},
    {"Mod-Destination", "Destination"},
    // The curve knobs of an envelope's stages.
    {"A-Curve", "Attack Curve"},
    {"D-Curve", "Decay Curve"},
    {"R-Curve", "Release Curve"},
    {"OHH", ""},
    {"CHH", ""},
    {"Cym2", ""},
    {"SD", ""},
};

// A word and its shorter plain form, matched whole. Two words may share one shorter form, as
// "Inverse" and "Invert" both give "Inv".
struct ShortRow {
    std::string_view word;
    std::string_view shorter;
};

// Abbreviations musicians read on any mixer or synthesiser panel.
constexpr ShortRow kShorter[] = {
    {"Attack", "Att"},         {"Decay", "Dec"},        {"Sustain", "Sus"},
    {"Release", "Rel"},        {"Frequency", "Freq"},   {"Resonance", "Reso"},
    {"Volume", "Vol"},         {"Feedback", "Fdbk"},    {"Threshold", "Thresh"},
    {"Symmetry", "Sym"},       {"Waveform", "Wave"},    {"Retrigger", "Retrig"},
    {"Exactness", "Exact"},    {"Spectrum", "Spec"},    {"Predelay", "Pre"},
    {"Tuning", "Tune"},        {"Velocity", "Vel"},     {"Description", "Desc"},
    {"Channels", "Chans"},     {"Destination", "Dest"}, {"Amount", "Amt"},
    {"Balance", "Bal"},        {"Waveshape", "Shape"},  {"Level", "Lvl"},
    {"Cutoff", "Cut"},         {"Density", "Dens"},     {"Inverse", "Inv"},
    {"Scaling", "Scale"},      {"Filter", "Filt"},      {"Invert", "Inv"},
    {"Multisampled", "Multi"}, {"Output", "Out"},       {"Group", "Grp"},
};

// Unused trailing slots stay empty and are dropped when the forms are read, so "Pan Snd" gives
// only "Pan".
struct NameRow {
    std::string_view name;
    // The caption, then shorter forms.
    std::string_view forms[3];
};

// Names read as a whole: the numbers in them matter, or their words make no
// caption.
constexpr NameRow kNames[] = {
    {"Env Pit Pitch 1", {"Pitch 1", "P1"}},
    {"Env Pit Time 1", {"Time 1", "T1"}},
    {"Env Pit Pitch 2", {"Pitch 2", "P2"}},
    {"Env Pit Time 2", {"Time 2", "T2"}},
    {"Velocity Volume", {"Velocity", "Vel"}},
    {"Volume Snd", {"Volume", "Vol"}},
    {"Routing Snd", {"Output", "Out"}},
    {"Pan Snd", {"Pan"}},
    {"Send-EQ Lo Sh Freq", {"Low Freq", "Freq"}},
    {"Send-EQ Lo Sh Gain", {"Low Gain", "Gain"}},
    {"Send-EQ LoMid Freq", {"Lo Mid Freq", "Freq"}},
    {"Send-EQ LoMid Gain", {"Lo Mid Gain", "Gain"}},
    {"Send-EQ Lo LoMid Q", {"Lo Mid Q", "Q"}},
    {"Send-EQ HiMid Freq", {"Hi Mid Freq", "Freq"}},
    {"Send-EQ HiMid Gain", {"Hi Mid Gain", "Gain"}},
    {"Send-EQ HiMid Q", {"Hi Mid Q", "Q"}},
    {"Send-EQ Hi Sh Freq", {"High Freq", "Freq"}},
    {"Send-EQ Hi Sh Gain", {"High Gain", "Gain"}},
    {"EQ Lo Sh Freq", {"Low Freq", "Freq"}},
    {"EQ Lo Sh Gain", {"Low Gain", "Gain"}},
    {"EQ LoMid Freq", {"Lo Mid Freq", "Freq"}},
    {"EQ LoMid Gain", {"Lo Mid Gain", "Gain"}},
    {"EQ LoMid Q", {"Lo Mid Q", "Q"}},
    {"EQ HiMid Freq", {"Hi Mid Freq", "Freq"}},
    {"EQ HiMid Gain", {"Hi Mid Gain", "Gain"}},
    {"EQ HiMid Q", {"Hi Mid Q", "Q"}},
    {"EQ Hi Sh Freq", {"High Freq", "Freq"}},
    {"EQ Hi Sh Gain", {"High Gain", "Gain"}},
    {"Filter Operation", {"Filter", "Filt"}},
    {"Filter Env Inverse", {"Invert Env", "Invert", "Inv"}},
    {"Ins Flanger Inv Fb", {"Invert", "Inv"}},
    {"Flanger Inv Fb", {"Invert", "Inv"}},
    {"Hum On", {"Hum"}},
    // The note that triggers a pad or slice is its key.
    {"Pad Trigger", {"Key"}},
    // A search matches when it fulfils all its criteria; the send effect
    // mode's item.
    {"FulfilAll", {"Match"}},
    {"SndFx", {"Sends"}},
    {"Slice Trigger", {"Key"}},
};

// Only trailing blanks go, so a name with a leading blank matches no row.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// "BaseFreq" reads "Base Freq": a capital after a small letter starts a word.
std::vector<std::string> splitRunTogether(const std::string& word) {
    // The list starts with one empty word, so the first character always has a word to join, and a
    // name of one word comes back as one entry. A split needs a small letter directly before the
    // capital: "LoMid" gives "Lo" and "Mid", while "EQ" stays one word.
    std::vector<std::string> words(1);
    for (size_t i = 0; i < word.size(); ++i) {
        const bool lowBefore = i > 0 && word[i - 1] >= 'a' && word[i - 1] <= 'z';
        if (lowBefore && word[i] >= 'A' && word[i] <= 'Z') words.emplace_back();
        words.back() += word[i];
    }
    return words;
}

}  // namespace

// The first row equal to the word gives its reads, cut at each blank. For "Filter Type", the first
// blank is at 6, giving "Filter". The next search starts at 7, finds none and is capped at 11,
// giving "Type". An empty reads never enters the loop and returns an empty list.
std::vector<std::string> musicianWords(const std::string& word) {
    for (const WordRow& row : kWords) {
        if (row.word != word) continue;
        std::vector<std::string> words;
        size_t start = 0;
        while (start < row.reads.size()) {
            const size_t end = std::min(row.reads.find(' ', start), row.reads.size());
            words.emplace_back(row.reads.substr(start, end - start));
            start = end + 1;
        }
        return words;
    }
    return splitRunTogether(word);
}

// Empty where no row matches, which the caller takes as no shorter form to add.
std::string shorterWord(const std::string& word) {
    for (const ShortRow& row : kShorter)
        if (row.word == word) return std::string(row.shorter);
    return {};
}

// The trimmed name must equal a row's name exactly. An unmatched name returns an empty list, which
// callers take as the name to be read word by word.
std::vector<std::string> wholeNameCaption(const std::string& name) {
    const std::string_view wanted = trimmed(name);
    for (const NameRow& row : kNames) {
        if (row.name != wanted) continue;
        std::vector<std::string> forms;
        for (std::string_view form : row.forms)
            if (!form.empty()) forms.emplace_back(form);
        return forms;
    }
    return {};
}

}  // namespace vintrel::gui
