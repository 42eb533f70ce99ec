// ParameterLinks: the two ways the parameter interface ties parameter indices
// together. Link rows say which other indices show the same value as an index,
// so the editor refreshes their controls together; value links pass a value
// written to a source index on to a target index. Both are fixed tables, made
// when the engine opens and read on every write.
#pragma once

#include <cstdint>
#include <vector>

struct ValueLink {
    int source = -1;
    int target = -1;
};

class ParameterLinks {
public:
    static constexpr int kRowLength = 16;
    static constexpr int kMaxValueLinks = 256;

    // tableSize + 1 rows, every place empty; false when the memory is not there.
    bool allocateRows(int tableSize);
    void release();
    bool hasRows() const { return !rows_.empty(); }
    int tableSize() const { return tableSize_; }

    // Puts `linked` in the first empty place of row `index` when both are
    // within the table; a full row stays as it is.
    void addLink(int index, int linked);
    // Every place of every row empty again.
    void clearRows();
    // The index at a place of a row, -1 for an empty place or one outside.
    int linkAt(int index, int place) const;
    // The places of row `index` up to its first empty one.
    template <typename Visit>
    void forEachLink(int index, Visit visit) const {
        for (int place = 0; place < kRowLength; ++place) {
            const int linked = linkAt(index, place);
            if (linked < 0) return;
            visit(linked);
        }
    }

    // Appends (a, b), then (b, a) when both is set, each while there is room;
    // duplicates are kept.
    void linkValues(int a, int b, bool both);
    int valueLinkCount() const { return valueLinkCount_; }
    const ValueLink& valueLink(int i) const { return valueLinks_[i]; }

private:
    bool isRow(int index) const { return index >= 0 && index < tableSize_ && hasRows(); }
    void appendValueLink(int source, int target);

    std::vector<int16_t> rows_;
    int tableSize_ = 0;
    ValueLink valueLinks_[kMaxValueLinks];
    int valueLinkCount_ = 0;
};
