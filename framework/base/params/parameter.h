// Parameter_c: one integer-valued setting of a part in one program slot. The
// value is always a signed 32-bit integer (a text or a float array is kept
// beside it); the scaled value, the normalised 0..1 value and, for dB levels,
// the linear gain are cached at every write so the audio path reads them
// without computing. Kind, range, names and display rules live in a
// ParameterDescriptor shared by the parameter's instances in all program slots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/base/params/parameter_descriptor.h"
#include "framework/base/threads/shared_value.h"

class Parameter_c {
public:
    // Working buffer of display texts and of texts in program blocks: texts
    // longer than 319 characters are shown and stored cut to that length.
    static constexpr int kTextBufferLength = 320;
    // Buffer length for names and units (at most 23 characters).
    static constexpr int kNameLength = 24;
    // List items are narrower than 32 characters: an item name always fits a
    // buffer of kItemNameLength.
    static constexpr int kMaxItemWidth = 31;
    static constexpr int kItemNameLength = kMaxItemWidth + 1;
    // The note value that means "all notes".
    static constexpr int kAllNotes = 128;
    // The MIDI channel value that means "all channels".
    static constexpr int kAllChannels = 16;

    Parameter_c() = default;
    ~Parameter_c();
    // A parameter owns its text and array; rows are copied with copyFrom.
    Parameter_c(const Parameter_c&) = delete;
    Parameter_c& operator=(const Parameter_c&) = delete;

    // Takes value, cached fields and descriptor of `source`. Its text and float
    // array are copied, never shared, so slots can change independently; a
    // private descriptor is copied too, so each copy still owns exactly one.
    void copyFrom(const Parameter_c& source);

    // Binds the parameter to a (shared) descriptor.
    void setDescriptor(ParameterDescriptor* descriptor);
    // Drops a private descriptor copy; a shared descriptor is left alone.
    void releaseDescriptor();
    const ParameterDescriptor* getDescriptor() const { return descriptor_; }

    // Typed definers: each fills the descriptor and sets the (clamped) default
    // value; each does nothing without a descriptor.
    void defineNumeric(const char* name, const char* unit, float curve, int min, int max,
                       int16_t decimals, int defaultValue, int16_t displayWidth);
    // Defines nothing when itemText is null or width is 32 or more.
    void defineList(const char* name, const char* unit, int min, int max, int16_t width,
                    int defaultValue, const char* itemText, const char* const* extra);
    void defineMidiChannel(const char* name, int min, int max, int defaultValue);
    void defineNote(const char* name, int min, int max, int16_t decimals, int defaultValue);
    // Range minDb..maxDb in steps of 0.2 dB; with minusInfinity one step lower
    // means minus infinity. defaultValue is given in steps.
    void defineDecibel(const char* name, int minDb, int maxDb, int defaultValue,
                       bool minusInfinity);
    // True when the parameter has no descriptor (nothing was defined).
    bool defineOnOff(const char* name, int defaultValue);
    void defineString(const char* name, bool fileNameOnly, bool noExtension,
                      const char* defaultText);
    // count floats, all 0; any older text or array is freed.
    void defineFloatArray(const char* name, int16_t count);
    void definePan(const char* name);
    void defineUnsavedInteger(const char* name, int min, int max, int defaultValue);

    // Stores v without a range check and recomputes the cached fields; every
    // other writer ends here.
    void setValueRaw(int v);
    // v limited to min..max.
    void setValue(int v);
    // From a 0..1 position through the curve; values outside 0..1 are limited.
    void setNormalized(float x);
    // 1 or 0 without a range check.
    void setOn(bool on);
    bool isOn() const;
    bool isInfinite() const;
    // The normalised value computed afresh; 0.5 without a descriptor or for an empty range.
    float calcNormalized() const;
    // The same for another value of the range (a default, say).
    float calcNormalizedOf(int v) const;
    // Normalised width of the first step of the range times 1.001, negative
    // for direction <= 0; 0 without a descriptor.
    float getStep(int direction) const;

    int getValue() const { return value_; }
    float getScaledValue() const { return scaledValue_; }
    float getNormalized() const { return normalizedValue_; }
    float getGain() const { return gain_; }

    // Descriptor getters: 0 or null without a descriptor.
    int getMin() const;
    int getMax() const;
    int getDefault() const;
    float getCurve() const;
    int getDecimals() const;
    int getKind() const;
    const char* getItemText() const;

    // Set or clear the flags in the current descriptor, shared or private.
    void setInfiniteAtMax(bool on);
    void setNoteNameDisplay(bool on);
    // Range changes: the parameter takes a private descriptor copy first, so
    // the other program slots keep the shared range. setMax returns the new
    // default (the old one when nothing changed).
    int setMax(int m);
    void setMin(int m);
    void setDefault(int d);

    // Kind 2: selectItem; kind 7: the text is copied (an empty or null text
    // becomes the shared empty text); other kinds: nothing.
    void setString(const char* text);
    // Selects the item whose name is `text`; see parameter_text.cpp for the
    // search and what happens when nothing matches.
    void selectItem(const char* text);
    // The value of the item named `text`, or 0 when there is none.
    int findItem(const char* text) const;
    // The selected item's name, exactly the item width long, terminated; out
    // must hold kItemNameLength characters. A value outside the range names
    // the nearest item, never a text outside the item run.
    void getItemName(char* out) const;
    // The parameter's own text ("" when it has none); valid until it changes.
    const char* getText() const;
    // At most length - 1 characters of the text, terminated.
    void getString(char* out, int length) const;
    void getTextString(std::string& out) const;
    // At most length - 1 characters of the name or unit, terminated. getName
    // empties out first; getUnit leaves it untouched without a descriptor.
    void getName(char* out, int length) const;
    void getUnit(char* out, int length) const;
    // The value as text, at most length - 1 characters, terminated. For a list
    // the value is limited to its range first (and kept so).
    void getDisplayText(char* out, int length);

    // Element index of a float array (limited to the last element, a negative
    // index meaning element 0); 0 or nothing without an array.
    float getFloat(int index) const;
    void setFloat(int index, float value);
    // The writable array: its slot is reset by every reset from now on, as
    // writes through the pointer cannot be seen.
    float* getFloatArray();
    const float* getFloatArray() const { return floats(); }

    // Back to the default value; an own text goes back to the default text
    // (or empty), a float array to zeros. Every other writer marks the
    // parameter's slot written; this one does not, so a set's reset leaves
    // its slots unmarked.
    void resetToDefault();

private:
    // A set copies its first row into the others with the marks of each copy
    // left out, then marks every slot at once.
    friend class ParaSet_c;
    void copyUnmarkedFrom(const Parameter_c& source);

    ParameterDescriptor* privateDescriptor();
    // Frees the private descriptor copy, if any; descriptor_ is left dangling
    // for the caller to replace.
    void dropPrivateDescriptor();
    float normalizedOf(int v) const;
    float gainOf(int v) const;
    ParameterForms formsOf(int v) const;
    // Stores the default's forms in the descriptor, after a definer or a
    // range change wrote its fields; then the value goes to the default.
    void keepDefaultForms();
    void startAtDefault();
    // setValueRaw(default), from the descriptor's kept forms when they are
    // those of its fields as they are, without marking the slot.
    void takeDefault();
    // setValueRaw without marking the slot.
    void storeValue(int v);
    // The slot holding this parameter is marked written (see SlotWriteMarks).
    void markWritten() const;
    void setOwnText(const char* text);
    bool hasOwnText() const { return text() != nullptr; }
    char* text() const { return floatCount_ == 0 ? data_.text : nullptr; }
    float* floats() const { return floatCount_ > 0 ? data_.floats : nullptr; }
    // Frees the text or the float array, whichever the parameter holds.
    void freeData();
    int lastFloatIndex() const;
    int limitedFloatIndex(int index) const;
    int limited(int v) const;
    bool buildDisplayText(char* buffer);

    // A set holds one parameter per parameter and program slot (hundreds of
    // thousands in an instance), so the small fields fill the gaps beside
    // the pointers rather than padding of their own, the text and the float
    // array share one pointer (a parameter holds at most one of them), and
    // nothing is virtual.
    // The value and its cached forms: the host's thread writes them while
    // the audio thread reads them.
    SharedValue<float> scaledValue_;
    SharedValue<float> normalizedValue_;
    SharedValue<float> gain_;
    // Elements allocated in data_.floats; 0 when data_ holds a text or nothing.
    int32_t floatCount_ = 0;
    // Shared, or this parameter's private copy when ownsDescriptor_ is set
    // (then freed with the parameter or by releaseDescriptor).
    ParameterDescriptor* descriptor_ = nullptr;
    SharedValue<int32_t> value_;
    bool ownsDescriptor_ = false;
    // Owned. A null text means the one process-wide empty text.
    union Data {
        char* text;
        float* floats;
    };
    Data data_{nullptr};
};
