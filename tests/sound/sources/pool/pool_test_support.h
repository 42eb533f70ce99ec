// Test support for the sample pool: an engine double that keeps the messages
// the pool posts and the changes it hands to the idle path, a presenter whose
// answers a test scripts, WAV files made in code whose samples say which file
// they are, and a fixture with a fresh pool in a fresh folder.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/base/files/file_fixture.h"
#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/parts/part_engine.h"
#include "platform/os/scoped_test_env.h"
#include "platform/os/scripted_presenter.h"
#include "sound/sources/pool/rex_info.h"
#include "sound/sources/pool/sample_pool_messages.h"
#include "sound/sources/pool/wave_ram2.h"
#include "sound/sources/samples/sample_file_builder.h"

namespace pool_fixtures {

struct DeferredChange {
    Part_c* part;
    int slot;
    int param;
};

// Keeps copies of the payloads and the deferred changes it receives.
class RecordingEngine : public PartEngine_i {
public:
    void notifyBlockMembers(int, int, Part_c*, int) override {}
    void patchRoutePart(Part_c*, int) override {}
    void handleEditorData(int index, PSUData_i* payload) override {
        indices.push_back(index);
        if (auto* info = dynamic_cast<InstrumentSamplesInfo_c*>(payload))
            samplesInfo.push_back(*info);
        if (auto* path = dynamic_cast<SearchPathInfo_c*>(payload))
            searchPaths.push_back(path->folder.c_str());
        if (auto* rex = dynamic_cast<Tool::Rex::Info_c*>(payload)) rexInfo.push_back(*rex);
    }
    bool deferParameterChange(Part_c* part, int slot, int param) override {
        deferred.push_back({part, slot, param});
        return true;
    }

    std::vector<int> indices;
    std::vector<InstrumentSamplesInfo_c> samplesInfo;
    std::vector<std::string> searchPaths;
    std::vector<Tool::Rex::Info_c> rexInfo;
    std::vector<DeferredChange> deferred;
};

using ScriptedPresenter = vintrel::testing::ScriptedPresenter;

// Holds a lock on a thread of its own, as a loader does, until it goes out of
// scope (or release is called).
class LockHolder {
public:
    explicit LockHolder(Lock_c& lock)
        : thread_([this, &lock] {
              lock.lock();
              held_ = true;
              while (!release_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
              lock.unlock();
          }) {
        while (!held_) std::this_thread::yield();
    }
    ~LockHolder() { release(); }
    void release() {
        release_ = true;
        if (thread_.joinable()) thread_.join();
    }

private:
    std::atomic<bool> held_{false};
    std::atomic<bool> release_{false};
    std::thread thread_;
};

using sample_fixtures::wavOf;

// `frames` mono frames of one value: the value tells the files apart.
inline std::string steadyWav(int frames, int16_t value, uint32_t rate = 44100) {
    return wavOf(std::vector<int16_t>(static_cast<size_t>(frames), value), 1, rate);
}

// A fresh pool (on the heap: it is large) with an engine double, in a fresh
// folder with its own settings.
class PoolFixture : public FileFixture {
protected:
    PoolFixture() : pool(std::make_unique<WaveRAM2_c>()) {
        pool->attachSynth(&engine, nullptr);
        pool->setAskForMissing(false);
        // As the instrument runs it: samples normalised, not stored as running sums.
        pool->setIntegrateSamples(false);
    }

    int param(int zone, int k) const { return pool_layout::zoneParameter(zone, k); }
    int value(int set, int zone, int k) const { return pool->getValue(set, param(zone, k)); }
    // A value written through the part interface (the change handling runs).
    void set(int s, int zone, int k, int v) { pool->setValue(s, param(zone, k), v); }
    void setText(int s, int zone, int k, const std::string& text) {
        pool->setText(s, param(zone, k), text.c_str());
    }
    // Loads a file into a zone through its "Filename".
    std::string load(int s, int zone, const std::string& name, const std::string& bytes) {
        const std::string path = makeFile(name, bytes);
        setText(s, zone, pool_layout::kFilename, path);
        return path;
    }
    WaveSample_c& zone(int s, int z) const { return *pool->getZone(s, z); }

    vintrel::testing::SettingsSandbox settings;
    RecordingEngine engine;
    std::unique_ptr<WaveRAM2_c> pool;
};

}  // namespace pool_fixtures
