// OsLib_c on the platform layer: the settings store, the presenter, clock and random.
#include "framework/base/system/os_lib.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/os/clock.h"
#include "platform/os/presenter.h"
#include "platform/os/random.h"
#include "platform/os/settings_store.h"
#include "platform/os/trace.h"

using vintrel::os::SettingsLayer;
using vintrel::os::SettingType;
using vintrel::os::SettingValue;

namespace {

// A null pointer becomes an empty text, so the platform calls and the string joins below never
// receive null.
const char* orEmpty(const char* text) {
    return text != nullptr ? text : "";
}

// Either part may be null and counts as empty; "Kit" and "Volume" give the value name "KitVolume".
std::string joined(const char* prefix, const char* name) {
    return std::string(orEmpty(prefix)) + orEmpty(name);
}

// A value as text: texts as they are, blobs as their upper-case hex; nullopt for numbers.
std::optional<std::string> asText(const std::optional<SettingValue>& value) {
    // A value absent at this layer, or stored as a number, yields nullopt, so the caller moves on
    // to the next layer.
    if (!value) return std::nullopt;
    if (value->type == SettingType::Text) return value->text;
    if (value->type == SettingType::Blob) {
        return vintrel::os::encodeHex(value->bytes.data(), value->bytes.size());
    }
    return std::nullopt;
}

// Only '0'-'9' and 'A'-'F' carry a value, matching the upper-case hex that blobs are shown as.
int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;  // lower-case and every other character count 0
}

// Bytes from a text value, two characters per byte; an odd last character is ignored.
std::string bytesFromHexText(const std::string& text) {
    // The byte count rounds down, so "ABC" gives the one byte 0xAB and drops the trailing C; "1F"
    // gives 31, while "1f" gives 16 because f counts 0.
    std::string bytes(text.size() / 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] =
            static_cast<char>(hexDigitValue(text[2 * i]) * 16 + hexDigitValue(text[2 * i + 1]));
    }
    return bytes;
}

std::optional<std::string> blobBytes(const std::optional<SettingValue>& value) {
    // A number never reads as a blob, so it counts as absent; a text is taken as hex and decoded,
    // and a blob is copied byte for byte.
    if (!value || value->type == SettingType::Int) return std::nullopt;
    if (value->type == SettingType::Text) return bytesFromHexText(value->text);
    return std::string(value->bytes.begin(), value->bytes.end());
}

std::optional<SettingValue> readLayer(SettingsLayer layer, const char* valueName,
                                      bool* failed = nullptr) {
    return vintrel::os::settingsStoreFromEnvironment().readLayer(layer, OsLib_c::kRegistryKey,
                                                                 valueName, failed);
}

bool store(const char* valueName, const SettingValue& value) {
    if (valueName == nullptr) return false;
    return vintrel::os::settingsStoreFromEnvironment().write(OsLib_c::kRegistryKey, valueName,
                                                             value);
}

}  // namespace

bool OsLib_c::readRegistryString(const char* valueName, char* out, int size) {
    if (out == nullptr || size <= 0) return false;
    out[0] = '\0';
    if (valueName == nullptr) return false;
    // The user layer wins. The machine layer is read only when the user value is absent, is a
    // number, or is too long for the buffer.
    for (SettingsLayer layer : {SettingsLayer::User, SettingsLayer::Machine}) {
        std::optional<std::string> text = asText(readLayer(layer, valueName));
        // One byte is kept for the terminator: with size 8, a text of up to 7 bytes fits. Out was
        // emptied above, so every false return leaves an empty string.
        if (text && text->size() <= static_cast<size_t>(size - 1)) {
            std::memcpy(out, text->data(), text->size());
            out[text->size()] = '\0';
            return true;
        }
    }
    return false;
}

bool OsLib_c::readRegistryString(const char* prefix, const char* name, char* out, int size) {
    return readRegistryString(joined(prefix, name).c_str(), out, size);
}

bool OsLib_c::writeRegistryString(const char* valueName, const char* text) {
    return store(valueName, SettingValue::ofText(orEmpty(text)));
}

void OsLib_c::writeRegistryString(const char* prefix, const char* name, const char* text) {
    writeRegistryString(joined(prefix, name).c_str(), text);
}

bool OsLib_c::readRegistryInt(const char* valueName, int32_t* out) {
    bool failed = false;
    return readRegistryInt(valueName, out, &failed);
}

bool OsLib_c::readRegistryInt(const char* valueName, int32_t* out, bool* failed) {
    bool layerFailed = false;
    // Both outputs are reset before any check, so every early false still leaves 0 and no failure
    // reported.
    if (failed != nullptr) *failed = false;
    if (out == nullptr) return false;
    *out = 0;
    if (valueName == nullptr) return false;
    for (SettingsLayer layer : {SettingsLayer::User, SettingsLayer::Machine}) {
        std::optional<SettingValue> value = readLayer(layer, valueName, &layerFailed);
        if (value && value->type == SettingType::Int) {
            *out = value->number;
            return true;
        }
        // A failed read is reported only when neither layer produced an integer, because a found
        // integer returns true before this line.
        if (layerFailed && failed != nullptr) *failed = true;
    }
    return false;
}

bool OsLib_c::writeRegistryInt(const char* valueName, int32_t value) {
    return store(valueName, SettingValue::ofInt(value));
}

bool OsLib_c::readRegistryHex(const char* valueName, uint8_t** bytes, int* length) {
    if (bytes == nullptr || length == nullptr) return false;
    *bytes = nullptr;
    *length = 0;
    if (valueName == nullptr) return false;
    std::optional<std::string> data;
    for (SettingsLayer layer : {SettingsLayer::User, SettingsLayer::Machine}) {
        data = blobBytes(readLayer(layer, valueName));
        if (data) break;
    }
    // The limit keeps the size plus the two extra zero bytes, and the length handed back, within
    // int.
    if (!data || data->size() > static_cast<size_t>(INT32_MAX - 2)) return false;
    // calloc zeroes the whole buffer, so the two bytes past the data are zero and an empty blob
    // still yields a buffer of two zeros.
    auto* buffer = static_cast<uint8_t*>(std::calloc(data->size() + 2, 1));
    if (buffer == nullptr) return false;
    if (!data->empty()) std::memcpy(buffer, data->data(), data->size());
    *bytes = buffer;
    *length = static_cast<int>(data->size());
    return true;
}

bool OsLib_c::writeRegistryHex(const char* valueName, const uint8_t* bytes, int length) {
    // A null pointer is accepted only with length 0, which stores an empty blob.
    if (length < 0 || (bytes == nullptr && length > 0)) return false;
    return store(valueName, SettingValue::ofBlob(bytes, static_cast<size_t>(length)));
}

void OsLib_c::showError(const char* caption, const char* text) {
    vintrel::os::presenter().showError(orEmpty(caption), orEmpty(text));
}

bool OsLib_c::askYesNo(const char* caption, const char* text) {
    return vintrel::os::presenter().askYesNo(orEmpty(caption), orEmpty(text));
}

uint32_t OsLib_c::getTime() {
    return vintrel::os::clockMs();
}

int OsLib_c::random() {
    return vintrel::os::random15();
}

float OsLib_c::randomUnit() {
    return unitFromRandom(random());
}

float OsLib_c::randomBipolar() {
    return bipolarFromRandom(random());
}

// Scaled in double and rounded once, so the top draw gives exactly 1.0 and never more.
float OsLib_c::unitFromRandom(int draw) {
    // Draw 32767 maps to exactly 1.0 and draw 0 to 0.0.
    return static_cast<float>(draw * (1.0 / 32767.0));
}

float OsLib_c::bipolarFromRandom(int draw) {
    // Draw 0 gives -1.0 and 32767 gives 1.0. Because 32767 is odd, 0.0 is never hit exactly: 16383
    // gives about -0.00003 and 16384 about +0.00003.
    return static_cast<float>(draw * (2.0 / 32767.0) - 1.0);
}

void debugTrace(const char* format, ...) {
    va_list args;
    // The argument list is valid only between va_start and va_end, so it is handed on inside that
    // pair.
    va_start(args, format);
    vintrel::os::traceList(format, args);
    va_end(args);
}
