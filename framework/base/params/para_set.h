// ParaSet_c: the parameters of one kind of part, N parameters by M program
// slots, with one shared ParameterDescriptor per parameter. All parts of one
// registered block share one set. The set also turns one program slot into a
// program block (little-endian 32-bit words) and reads such a block back; the
// engine strings these blocks into program blobs, bank chunks and program files.
//
// Program block:
//   word 0  part id
//   word 1  byte size of the whole block, header included
//   word 2  order word: blockOrder, or 0 when it is negative
//   word 3… one field per parameter, in parameter order:
//           text (kind 7) and list (kind 2): a word c (text length + 1 rounded
//             up to a multiple of 4), then c bytes: text, zero, zero padding
//           float array (kind 8): the element count, then the floats
//           unsaved integer (kind 10): nothing
//           every other kind: the signed value
// No field tells the reader a field's kind: a block reads back correctly only
// into a set with the same kinds in the same order up to the block's end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/base/params/parameter.h"
#include "framework/base/params/parameter_descriptor.h"
#include "framework/base/params/row_replacements.h"
#include "framework/base/params/slot_write_marks.h"

class ParaSet_c {
public:
    // Size of the three header words of a program block.
    static constexpr int kHeaderBytes = 12;

    // partId tags every block; programs M and parameters N. A set whose
    // allocation failed (or with N < 1) is not valid: it has no rows.
    ParaSet_c(int partId, int programs, int parameters);
    // Each parameter frees its own private descriptor copy.
    virtual ~ParaSet_c() = default;
    ParaSet_c(const ParaSet_c&) = delete;
    ParaSet_c& operator=(const ParaSet_c&) = delete;

    // Resets: nothing when the set is not valid or is locked. A slot that no
    // write reached since its last reset is passed over (see SlotWriteMarks):
    // it holds what the reset would write. resetSlots
    // covers program slots first .. end - 1 of those that exist: a negative
    // first means slot 0, and a range that is empty or inverted still resets
    // one slot (min(first, end - 1)) when that slot exists.
    virtual void resetSlot(int slot);
    virtual void resetSlots(int first, int end);
    virtual void resetAllSlots();
    // Written into each block as its order word (a negative order as 0).
    virtual void setBlockOrder(int order);
    // Copies program slot 0 into every other slot (each slot gets its own
    // texts and arrays) and marks the set defined.
    virtual void replicateFirstSlot();
    virtual bool isDefined() const;
    virtual bool isValidSlot(int n) const;

    // Value operations take (program slot, parameter index[, value]). A slot
    // out of range does nothing or answers 0 / false / an empty text; the
    // parameter index is limited to 0 .. N - 1, a negative index meaning 0.
    virtual void setNormalized(int slot, int param, float x);
    virtual float getNormalized(int slot, int param) const;
    virtual void setValue(int slot, int param, int v);
    virtual void setMaximum(int slot, int param, int max);
    virtual void setMinimum(int slot, int param, int min);
    virtual float getScaledValue(int slot, int param) const;
    virtual int getValue(int slot, int param) const;
    virtual void setOn(int slot, int param, bool on);
    virtual bool isOn(int slot, int param) const;
    virtual float calcNormalized(int slot, int param) const;
    virtual int findItem(int slot, int param, const char* text) const;
    virtual float getGain(int slot, int param) const;
    virtual void setText(int slot, int param, const char* text);
    // out (length characters) emptied, then the text, cut to fit.
    virtual void getText(int slot, int param, char* out, int length) const;
    virtual void getTextString(int slot, int param, std::string& out) const;
    // The first step of parameter param in program slot 0.
    virtual float getStep(int param, int direction) const;
    // out must hold Parameter_c::kNameLength characters.
    virtual void getUnit(int slot, int param, char* out) const;
    virtual void getDisplayText(int slot, int param, char* out, int length);
    // out must hold Parameter_c::kNameLength characters.
    virtual void getName(int slot, int param, char* out) const;

    // The first parameter of program slot n; null when the set is not valid
    // or n is outside 0 .. M - 1.
    virtual Parameter_c* getSlot(int n);
    virtual const Parameter_c* getSlot(int n) const;

    // Upper bound of the block size of a program slot (the true size plus 4
    // per unsaved integer); 0 when there are no parameters. For these three the
    // slot is limited to 0 .. M - 1.
    virtual int getSlotDataSize(int slot) const;
    // Writes the block of a program slot into dst, which holds capacity bytes,
    // and answers its byte size. Answers 0 for a null dst, a set without
    // parameters, or a block that would not fit: nothing is written past dst's
    // capacity.
    virtual int writeSlot(int32_t* dst, int capacity, int slot) const;
    // Reads a block of size bytes (header included) into a program slot and
    // answers size; a locked set reads nothing and answers size. Never reads
    // past size bytes: a block that ends early leaves the parameters it does
    // not reach untouched. Answers 0 for a null src or a set without parameters.
    virtual int readSlot(const int32_t* src, int size, int slot);
    // A locked set ignores resets and program reads.
    virtual void setLocked(bool locked);

    bool isValid() const { return valid_; }
    bool isLocked() const { return locked_; }
    int getPartId() const { return partId_; }
    int getParameterCount() const { return parameterCount_; }
    int getSlotCount() const { return slotCount_; }
    int getBlockOrder() const { return blockOrder_; }
    // The shared descriptor of parameter p (limited like the parameter index).
    const ParameterDescriptor* getDescriptor(int param) const;
    // Counts the replacements of program slot n's rows as a whole (reads,
    // resets, the first slot's copy): it moves with each of them. Any thread.
    unsigned rowReplacements(int n) const { return rowReplacements_.of(n); }

protected:
    // The order word as a block carries it.
    int blockOrderWord() const { return blockOrder_ < 0 ? 0 : blockOrder_; }
    // Builds the table of the first parameter of every program slot.
    virtual void buildSlotTable();

private:
    Parameter_c* parameterAt(int slot, int param);
    const Parameter_c* parameterAt(int slot, int param) const;
    int limitedSlot(int slot) const;
    int limitedParam(int param) const;
    void resetRange(int64_t first, int64_t end);

    std::unique_ptr<Parameter_c[]> parameters_;
    std::unique_ptr<SlotWriteMarks> writeMarks_;
    bool valid_ = false;
    bool defined_ = false;
    bool locked_ = false;
    int32_t partId_ = 0;
    int32_t parameterCount_ = 0;
    int32_t blockOrder_ = -1;
    int32_t slotCount_ = 0;
    RowReplacements rowReplacements_;
    std::unique_ptr<ParameterDescriptor[]> descriptors_;
    std::unique_ptr<Parameter_c*[]> slotTable_;
};
