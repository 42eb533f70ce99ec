// Test support for program blobs and bank chunks: an engine opened with ready
// parts and a small set of registered blocks of every kind (plain sets and a
// scrambled-size set), a presenter that records boxes, and helpers that build
// chunk bytes block by block.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/parts/part_test_support.h"
#include "framework/engine/chunks/chunk_block_header.h"
#include "framework/engine/host/synth_test_support.h"
#include "platform/os/scoped_test_env.h"
#include "platform/os/scripted_presenter.h"
#include "platform/vst2/owned_effect.h"

namespace bank_test {

using RecordingPresenter = vintrel::testing::ScriptedPresenter;

// 'ZBX0': a part whose set writes scrambled size words, with a text.
class ScrambledPart : public Part_c {
public:
    int getPartId() const override { return 0x5A425830; }
    void defineParameters(ParaSet_c** shared, int programs) override {
        if (!attachZOBRIXParaSet(shared, programs, 3)) return;
        Parameter_c* row = (*shared)->getSlot(0);
        row[0].defineNumeric("Version", "", 0.0f, 0, 1000, 2, 100, 0);
        row[1].defineString("Name", false, false, "Init");
        row[2].defineNumeric("Depth", "", 0.0f, -50, 50, 0, 0, 0);
        (*shared)->replicateFirstSlot();
    }
};

// 'ARR0': a single-slot part with a float table of a chosen length.
class TablePart : public Part_c {
public:
    explicit TablePart(int elements) : elements_(elements) {}
    int getPartId() const override { return 0x41525230; }
    void defineParameters(ParaSet_c** shared, int programs) override {
        ParaSet_c* set = obtainParaSet(shared, programs, 2);
        if (set == nullptr) return;
        Parameter_c* row = set->getSlot(0);
        row[0].defineNumeric("Version", "", 0.0f, 0, 1000, 2, 100, 0);
        row[1].defineFloatArray("Table", elements_);
        set->replicateFirstSlot();
    }

private:
    int elements_;
};

// The engine with ready parts and these registered blocks:
//   2  'TST0' order 0, part programs      3  'ZBX0' order 1, part programs
//   4  'TST0' order 5, fx programs        5  'TST0' order 9, single slot
// A host that supplies idle calls itself, so that no engine timer runs the
// idle path beside a test that reads the idle queue.
inline intptr_t idleSupplyingHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr,
                                  float) {
    if (opcode == vst2::audioMasterVersion) return vst2::kVstVersion;
    return opcode == vst2::audioMasterCanDo && ptr != nullptr &&
           std::strcmp(static_cast<const char*>(ptr), "supplyIdle") == 0;
}

class BankSynth : public synth_test::TestSynth {
public:
    explicit BankSynth(vst2::HostCallback host = nullptr)
        : TestSynth(host, synth_test::instrumentCounts()) {
        open();
        ready = std::make_unique<synth_test::ReadyParts>(*this);
        int index = -1;
        registerBlock(&index, &sound, 0, 1, kBlockPartPrograms);
        registerBlock(&index, &scrambled, 1, 1, kBlockPartPrograms);
        registerBlock(&index, &send, 5, 1, kBlockFxPrograms);
        registerBlock(&index, &single, 9, 1, kBlockSingleSlot);
    }
    // Closed first: the idle timer a host without idle calls leaves running
    // ends before the parts are taken away.
    ~BankSynth() override {
        close();
        ready.reset();
    }

    bool isProgramUsed(int n) const override { return unused.empty() || unused.count(n) == 0; }
    bool isIgnoredBlockType(int32_t tag) const override { return tag == ignoredTag; }
    void partProgramChanged(int n) override { changedPrograms.push_back(n); }
    int loadFile(Tool::Disk::Path_c path) override {
        loadedFiles.push_back(path.c_str());
        return 1;
    }
    void resetModules() override {
        loadingAtReset = loading();
        readyAtReset = renderReady();
        Synth::resetModules();
    }

    using Synth::audioCommands;
    using Synth::idleCommands;

    ParaSet_c* soundSet() const { return sound.getParaSet(); }
    ParaSet_c* scrambledSet() const { return scrambled.getParaSet(); }
    ParaSet_c* sendSet() const { return send.getParaSet(); }
    ParaSet_c* singleSet() const { return single.getParaSet(); }

    // Moves values so that every program differs from its defaults. Part 7
    // is selected: "Edit Ins" and the parts' "Edited" flags name it.
    void moveEveryValue() {
        ParaSet_c* perPart = partSettings().getParaSet();
        setCurrentPart(7);
        for (int i = 0; i < 435; ++i) {
            perPart->setValue(i, SynGloIns_c::kChannel, i % 17);
            soundSet()->setValue(i, 1, i % 101);
            scrambledSet()->setValue(i, 2, i % 50 - 25);
            scrambledSet()->setText(i, 1, ("Pad " + std::to_string(i)).c_str());
        }
        for (int k = 0; k < 21; ++k) sendSet()->setValue(k, 2, 3 * k);
        singleSet()->setValue(0, 1, 77);
    }

    std::set<int> unused;
    int32_t ignoredTag = 0;
    std::vector<int> changedPrograms;
    std::vector<std::string> loadedFiles;
    bool loadingAtReset = false;
    bool readyAtReset = true;
    TestPart sound, send, single;
    ScrambledPart scrambled;
    std::unique_ptr<synth_test::ReadyParts> ready;
};

// Chunk bytes built block by block.
class ChunkBytes {
public:
    static constexpr int32_t kRealSize = INT32_MIN;

    // A block of the given head and contents words (size = 12 + 4 * words
    // unless given).
    ChunkBytes& block(const char (&tag)[5], int32_t order, std::vector<int32_t> words = {},
                      int32_t size = kRealSize) {
        const int32_t real = 12 + 4 * static_cast<int32_t>(words.size());
        word(chunkTag(tag));
        word(size != kRealSize ? size : real);
        word(order);
        for (int32_t w : words) word(w);
        return *this;
    }
    ChunkBytes& bytes(const uint8_t* data, size_t length) {
        bytes_.insert(bytes_.end(), data, data + length);
        return *this;
    }
    ChunkBytes& word(int32_t value) {
        uint8_t raw[4];
        std::memcpy(raw, &value, 4);
        return bytes(raw, 4);
    }
    const uint8_t* data() const { return bytes_.data(); }
    int size() const { return static_cast<int>(bytes_.size()); }
    std::vector<uint8_t>& raw() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// The chunk as a copy (the engine's buffer is rewritten by the next save).
inline std::vector<uint8_t> saveWholeBank(Synth& synth) {
    void* data = nullptr;
    const int32_t size = synth.getChunk(&data, false);
    if (size <= 0 || data == nullptr) return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
}

// The heads of every block of a chunk, in order.
inline std::vector<ChunkBlockHeader> blockHeads(const std::vector<uint8_t>& chunk) {
    std::vector<ChunkBlockHeader> heads;
    int64_t position = 0;
    ChunkBlockHeader head;
    while (readChunkBlockHeader(chunk.data(), static_cast<int64_t>(chunk.size()), position, head) &&
           head.size >= 12) {
        heads.push_back(head);
        position += head.size;
    }
    return heads;
}

}  // namespace bank_test
