// Settings helper for the tests: one store operation per run, on the store the environment
// names. Texts travel as hex so that any byte survives the command line and the pipe.
//   write-text NAME HEX | write-int NAME N | write-blob NAME HEX
//   write-many PREFIX COUNT [LOCK_WAIT_MS]  (the store's own lock wait when none is given)
//   read NAME          -> prints "text HEX", "int N", "blob HEX" or "absent"
// Exit status 0 when the operation succeeded.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/os/settings_store.h"

using namespace vintrel::os;

namespace {

constexpr const char* kKey = "Software\\Morvask";

std::string hexToText(const char* digits) {
    auto bytes = decodeHex(digits);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

int writeValue(const std::string& verb, const char* name, const char* argument) {
    SettingsStore store = settingsStoreFromEnvironment();
    SettingValue value;
    if (verb == "write-text") value = SettingValue::ofText(hexToText(argument));
    if (verb == "write-int") value = SettingValue::ofInt(static_cast<int32_t>(std::atol(argument)));
    if (verb == "write-blob") {
        auto bytes = decodeHex(argument);
        if (!bytes) return 2;
        value = SettingValue::ofBlob(bytes->data(), bytes->size());
    }
    return store.write(kKey, name, value) ? 0 : 1;
}

int writeMany(const char* prefix, int count, const char* lockWaitMs) {
    SettingsStore store = lockWaitMs == nullptr
                              ? settingsStoreFromEnvironment()
                              : SettingsStore(SettingsPaths::fromEnvironment(),
                                              std::chrono::milliseconds(std::atol(lockWaitMs)));
    for (int i = 0; i < count; ++i) {
        if (!store.write(kKey, std::string(prefix) + std::to_string(i), SettingValue::ofInt(i)))
            return 1;
    }
    return 0;
}

int readValue(const char* name) {
    auto value = settingsStoreFromEnvironment().read(kKey, name, {true, true, true});
    if (!value) {
        std::printf("absent\n");
    } else if (value->type == SettingType::Int) {
        std::printf("int %d\n", value->number);
    } else if (value->type == SettingType::Text) {
        auto* data = reinterpret_cast<const uint8_t*>(value->text.data());
        std::printf("text %s\n", encodeHex(data, value->text.size()).c_str());
    } else {
        std::printf("blob %s\n", encodeHex(value->bytes.data(), value->bytes.size()).c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    std::string verb = argv[1];
    if (verb == "read") return readValue(argv[2]);
    if (argc < 4) return 2;
    if (verb == "write-many")
        return writeMany(argv[2], std::atoi(argv[3]), argc > 4 ? argv[4] : nullptr);
    return writeValue(verb, argv[2], argv[3]);
}
