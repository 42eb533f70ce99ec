// The plug-in side of the interface: the record's entries check what they
// are given, dispatcher requests become virtual operations, and host requests
// answer 0 without a host.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/vst2/audio_effect_x.h"
#include "platform/vst2/plugin_entry.h"

namespace {

using namespace vst2;

// Counts RecordingEffect destructions, so the plug-in entry test can see that effClose destroys
// the object. It is reset just before the call it checks.
int gDestroyed = 0;

// Records each virtual operation the dispatcher reaches; 4 programs and 2 parameters go into the
// record.
class RecordingEffect : public AudioEffectX {
public:
    explicit RecordingEffect(HostCallback host) : AudioEffectX(host, 4, 2) {}
    ~RecordingEffect() override { ++gDestroyed; }

    void open() override { ++opened; }
    void suspend() override { ++suspended; }
    void resume() override { ++resumed; }
    void setSampleRate(float rate) override { lastRate = rate; }
    bool getVendorString(char* text) override { return copyTextInto(text, "Vendor"); }
    // Answers 1 only for the text "yes" and -1 for anything else, so a test can tell that the
    // host's text reached canDo unchanged.
    int32_t canDo(const char* text) override { return std::strcmp(text, "yes") == 0 ? 1 : -1; }
    bool getOutputProperties(int32_t index, VstPinProperties* pin) override {
        // The pin index is written into flags, so the test can see the dispatcher's index arrive,
        // for example 7 in and 7 out.
        pin->flags = index;
        return true;
    }
    int32_t processEvents(VstEvents* events) override { return events->numEvents; }
    void processReplacing(float**, float** outputs, int32_t frames) override {
        // The frame count is written into the first output sample, so the test can see whether a
        // block reached this override and with how many frames.
        outputs[0][0] = static_cast<float>(frames);
    }

    int opened = 0;
    int suspended = 0;
    int resumed = 0;
    float lastRate = 0.0f;

private:
    static bool copyTextInto(char* target, const char* text) {
        std::strcpy(target, text);
        return true;
    }
};

// Fills unused dispatcher arguments with 0, null and 0.0f, so each call names only what its
// request needs.
intptr_t dispatch(AEffect* e, int32_t opcode, int32_t index = 0, intptr_t value = 0,
                  void* ptr = nullptr, float opt = 0.0f) {
    return e->dispatcher(e, opcode, index, value, ptr, opt);
}

TEST(AudioEffectTest, RecordLeadsBackToItsObject) {
    RecordingEffect effect(nullptr);
    AEffect* record = effect.getAeffect();
    EXPECT_EQ(record->magic, kEffectMagic);
    EXPECT_EQ(AudioEffect::fromAeffect(record), &effect);
    EXPECT_EQ(record->numPrograms, 4);
    EXPECT_EQ(record->numParams, 2);
}

// A copy of the record has the same fields but sits at a different address, so fromAeffect refuses
// it. A magic of 0 and a null pointer are refused as well.
TEST(AudioEffectTest, ForeignOrDamagedRecordsAreRefused) {
    RecordingEffect effect(nullptr);
    AEffect copy = *effect.getAeffect();  // points at an object that does not own it
    AEffect wrongMagic = *effect.getAeffect();
    wrongMagic.magic = 0;
    EXPECT_EQ(AudioEffect::fromAeffect(nullptr), nullptr);
    EXPECT_EQ(AudioEffect::fromAeffect(&copy), nullptr);
    EXPECT_EQ(AudioEffect::fromAeffect(&wrongMagic), nullptr);
    // The entries answer 0 and call nothing for such a record.
    EXPECT_EQ(copy.dispatcher(&copy, effOpen, 0, 0, nullptr, 0.0f), 0);
    EXPECT_EQ(effect.opened, 0);
    EXPECT_EQ(copy.dispatcher(nullptr, effOpen, 0, 0, nullptr, 0.0f), 0);
}

// effMainsChanged with value 1 resumes and with value 0 suspends. Operations that answer bool come
// back as 1 for true, and processEvents' count comes back as the answer (2 here).
TEST(AudioEffectTest, RequestsBecomeOperations) {
    RecordingEffect effect(nullptr);
    AEffect* e = effect.getAeffect();
    dispatch(e, effOpen);
    dispatch(e, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    dispatch(e, effMainsChanged, 0, 1);
    dispatch(e, effMainsChanged, 0, 0);
    EXPECT_EQ(effect.opened, 1);
    EXPECT_EQ(effect.lastRate, 48000.0f);
    EXPECT_EQ(effect.resumed, 1);
    EXPECT_EQ(effect.suspended, 1);
    char vendor[64] = {};
    EXPECT_EQ(dispatch(e, effGetVendorString, 0, 0, vendor), 1);
    EXPECT_STREQ(vendor, "Vendor");
    char yes[] = "yes";
    char no[] = "no";
    EXPECT_EQ(dispatch(e, effCanDo, 0, 0, yes), 1);
    EXPECT_EQ(dispatch(e, effCanDo, 0, 0, no), -1);
    VstPinProperties pin;
    EXPECT_EQ(dispatch(e, effGetOutputProperties, 7, 0, &pin), 1);
    EXPECT_EQ(pin.flags, 7);
    VstEvents events;
    events.numEvents = 2;
    EXPECT_EQ(dispatch(e, effProcessEvents, 0, 0, &events), 2);
    EXPECT_EQ(dispatch(e, effGetVstVersion), kVstVersion);
}

// Overrides only keysRequired, so any other request takes the base class behaviour.
class KeyboardEffect : public AudioEffectX {
public:
    KeyboardEffect() : AudioEffectX(nullptr, 1, 0) {}
    bool keysRequired() override { return true; }
};

// The answer is inverted: the default effect, which needs no keys, answers 1, and an effect that
// requires keys answers 0.
TEST(AudioEffectTest, KeysRequiredAnswersZeroForNeedsKeys) {
    RecordingEffect plain(nullptr);
    KeyboardEffect keyboard;
    EXPECT_EQ(dispatch(plain.getAeffect(), effKeysRequired), 1);
    EXPECT_EQ(dispatch(keyboard.getAeffect(), effKeysRequired), 0);
}

TEST(AudioEffectTest, MissingPointersAnswerZero) {
    RecordingEffect effect(nullptr);
    AEffect* e = effect.getAeffect();
    // Every opcode here carries a pointer argument. With that pointer null, the dispatcher answers
    // 0, as the loop checks for each one.
    const int32_t opcodes[] = {effGetProgramName,
                               effGetParamName,
                               effGetChunk,
                               effSetChunk,
                               effProcessEvents,
                               effGetOutputProperties,
                               effGetVendorString,
                               effCanDo,
                               effGetMidiKeyName,
                               effGetProgramNameIndexed,
                               effGetSpeakerArrangement,
                               effEditGetRect};
    for (int32_t opcode : opcodes) {
        EXPECT_EQ(dispatch(e, opcode, 0, 0, nullptr), 0) << "opcode " << opcode;
    }
}

// A block of 0 frames and a block with null outputs never reach processReplacing, so the sample
// keeps its -1. A 16-frame block with outputs does reach it.
TEST(AudioEffectTest, ProcessEntriesIgnoreEmptyBlocks) {
    RecordingEffect effect(nullptr);
    AEffect* e = effect.getAeffect();
    float sample = -1.0f;
    float* outputs[1] = {&sample};
    e->processReplacing(e, nullptr, outputs, 0);
    e->processReplacing(e, nullptr, nullptr, 16);
    EXPECT_EQ(sample, -1.0f);
    e->processReplacing(e, nullptr, outputs, 16);
    EXPECT_EQ(sample, 16.0f);
}

// With no host, every host request answers 0, false or null. The product string is still cleared
// to empty even though the call answers false.
TEST(AudioEffectTest, HostRequestsAnswerZeroWithoutHost) {
    RecordingEffect effect(nullptr);
    char text[16] = "untouched";
    EXPECT_EQ(effect.getMasterVersion(), 0);
    EXPECT_FALSE(effect.getHostProductString(text, sizeof(text)));
    EXPECT_STREQ(text, "");
    EXPECT_EQ(effect.getHostVendorVersion(), 0);
    EXPECT_EQ(effect.canHostDo("supplyIdle"), 0);
    EXPECT_EQ(effect.getTimeInfo(0x402), nullptr);
    EXPECT_FALSE(effect.isOutputConnected(0));
    EXPECT_FALSE(effect.wantEvents());
    VstEvents events;
    EXPECT_FALSE(effect.sendVstEventsToHost(&events));
}

// Answers a version, which creation needs, and claims pin 0 connected by answering 0.
intptr_t chattyHost(AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
    if (opcode == audioMasterGetProductString) {
        // A host that writes more than the interface allows, up to our scratch.
        std::memset(ptr, 'P', 300);
        return 1;
    }
    if (opcode == audioMasterPinConnected) {
        return 0;  // connected
    }
    return opcode == audioMasterVersion ? kVstVersion : 0;
}

// The host writes 300 bytes into scratch space, but the caller's 24-byte buffer gets at most 23
// characters and a terminator, so strlen is 23.
TEST(AudioEffectTest, HostTextsAreCopiedBoundedAndTerminated) {
    RecordingEffect effect(chattyHost);
    char text[24];
    std::memset(text, 'x', sizeof(text));
    EXPECT_TRUE(effect.getHostProductString(text, sizeof(text)));
    EXPECT_EQ(std::strlen(text), sizeof(text) - 1);
    EXPECT_TRUE(effect.isOutputConnected(3));
}

std::unique_ptr<AudioEffect> makeRecording(HostCallback host) {
    return std::make_unique<RecordingEffect>(host);
}

// A host that answers 0 to every request, the version query included.
intptr_t versionZeroHost(AEffect*, int32_t, int32_t, intptr_t, void*, float) {
    return 0;
}

// No record is made without a host or for a host that reports version 0. The record made for a
// versioned host owns its object: effClose answers 1 and destroys it, which moves gDestroyed from
// 0 to 1.
TEST(PluginEntryTest, CreatesOnlyForAHostThatReportsAVersion) {
    EXPECT_EQ(createPluginEffect(nullptr, makeRecording), nullptr);
    EXPECT_EQ(createPluginEffect(versionZeroHost, makeRecording), nullptr);
    gDestroyed = 0;
    AEffect* e = createPluginEffect(chattyHost, makeRecording);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->magic, kEffectMagic);
    // Closing hands the object back: it is destroyed with its record.
    EXPECT_EQ(dispatch(e, effClose), 1);
    EXPECT_EQ(gDestroyed, 1);
}

}  // namespace

namespace {

// Lives outside the editor and the effect, so the destroyed count can still be read after the
// effect that owned the editor is gone.
struct EditorCalls {
    int opened = 0;
    int closed = 0;
    int idles = 0;
    int destroyed = 0;
    void* parent = nullptr;
    VstKeyCode lastKey;
    bool lastKeyDown = false;
    int32_t knobMode = -1;
};

// Reports a 950 by 610 rectangle and records each call into the shared EditorCalls.
class FakeEditor : public AEffEditor {
public:
    explicit FakeEditor(EditorCalls& calls) : calls_(calls) {
        rect_.right = 950, rect_.bottom = 610;
    }
    ~FakeEditor() override { ++calls_.destroyed; }
    // The comma expressions set the out value or count first and then answer true.
    bool getRect(ERect** rect) override { return *rect = &rect_, true; }
    bool open(void* parent) override { return ++calls_.opened, calls_.parent = parent, true; }
    void close() override { ++calls_.closed; }
    void idle() override { ++calls_.idles; }
    bool onKeyDown(VstKeyCode& key) override { return record(key, true); }
    bool onKeyUp(VstKeyCode& key) override { return record(key, false); }
    bool setKnobMode(int32_t mode) override { return calls_.knobMode = mode, true; }

private:
    // Keeps the key and its direction, and answers true only for the character 'a', so the
    // dispatcher's answer shows what the editor returned.
    bool record(VstKeyCode& key, bool down) {
        calls_.lastKey = key;
        calls_.lastKeyDown = down;
        return key.character == 'a';
    }
    EditorCalls& calls_;
    ERect rect_;
};

// With no editor registered, the has-editor flag stays unset and every editor request answers 0.
TEST(AudioEffectEditorTest, WithoutAnEditorTheHostSeesNone) {
    RecordingEffect effect(nullptr);
    AEffect* e = effect.getAeffect();
    ERect* rect = nullptr;
    EXPECT_FALSE(effect.hasFlag(effFlagsHasEditor));
    EXPECT_EQ(e->dispatcher(e, effEditGetRect, 0, 0, &rect, 0.0f), 0);
    EXPECT_EQ(e->dispatcher(e, effEditOpen, 0, 0, e, 0.0f), 0);
    EXPECT_EQ(e->dispatcher(e, effEditKeyDown, 'a', 0, nullptr, 0.0f), 0);
}

// Registering an editor sets the flag and routes the editor requests to it. effEditClose only
// closes it; the editor is destroyed only with the effect, at the end of the block.
TEST(AudioEffectEditorTest, RegisteredEditorGetsTheEditorRequestsAndDiesWithTheEffect) {
    EditorCalls calls;
    {
        RecordingEffect effect(nullptr);
        effect.setEditor(std::make_unique<FakeEditor>(calls));
        EXPECT_TRUE(effect.hasFlag(effFlagsHasEditor));
        AEffect* e = effect.getAeffect();
        ERect* rect = nullptr;
        EXPECT_EQ(e->dispatcher(e, effEditGetRect, 0, 0, &rect, 0.0f), 1);
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->right, 950);
        int parent = 0;
        EXPECT_EQ(e->dispatcher(e, effEditOpen, 0, 0, &parent, 0.0f), 1);
        EXPECT_EQ(calls.parent, &parent);
        e->dispatcher(e, effEditIdle, 0, 0, nullptr, 0.0f);
        EXPECT_EQ(e->dispatcher(e, effSetEditKnobMode, 0, 2, nullptr, 0.0f), 1);
        EXPECT_EQ(calls.knobMode, 2);
        e->dispatcher(e, effEditClose, 0, 0, nullptr, 0.0f);
        EXPECT_EQ(calls.opened, 1);
        EXPECT_EQ(calls.idles, 1);
        EXPECT_EQ(calls.closed, 1);
        EXPECT_EQ(calls.destroyed, 0);
    }
    EXPECT_EQ(calls.destroyed, 1);
}

// The dispatcher builds the key record from the index (character), the value (virtual key) and opt
// (modifier). A virtual key of 300 does not fit a byte, and a modifier of -1 is refused, so
// neither reaches the editor and both answer 0.
TEST(AudioEffectEditorTest, KeysReachTheEditorAsTheKeyRecord) {
    struct Case {
        int32_t opcode;
        int32_t character;
        intptr_t virt;
        float modifier;
        intptr_t answer;
        bool reached;
    };
    const Case cases[] = {
        {effEditKeyDown, 'a', 0, float(MODIFIER_SHIFT), 1, true},
        {effEditKeyUp, 'a', 0, 0.0f, 1, true},
        {effEditKeyDown, 0, VKEY_RETURN, float(MODIFIER_CONTROL), 0, true},
        {effEditKeyDown, 'a', 300, 0.0f, 0, false},  // no virtual key of a byte
        {effEditKeyDown, 'a', 0, -1.0f, 0, false},
    };
    for (const Case& c : cases) {
        EditorCalls calls;
        RecordingEffect effect(nullptr);
        effect.setEditor(std::make_unique<FakeEditor>(calls));
        AEffect* e = effect.getAeffect();
        EXPECT_EQ(e->dispatcher(e, c.opcode, c.character, c.virt, nullptr, c.modifier), c.answer);
        // When the key never reached the editor, the record keeps character 0.
        EXPECT_EQ(calls.lastKey.character, c.reached ? c.character : 0);
        if (c.reached) {
            EXPECT_EQ(calls.lastKey.virt, c.virt);
            // The float modifier arrives in the record as a byte, for example MODIFIER_SHIFT
            // converted back from float.
            EXPECT_EQ(calls.lastKey.modifier, uint8_t(c.modifier));
            EXPECT_EQ(calls.lastKeyDown, c.opcode == effEditKeyDown);
        }
    }
}

}  // namespace
