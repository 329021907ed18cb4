// The stored hotkey value (any 32-bit number in the settings file) and the keysyms of X events.
#include "FuzzInput.h"

#include "HotKeyCodec.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    quint32 value = 0;
    std::memcpy(&value, data, std::min(size, sizeof value));
    THotKeyCodec::TShiftState shift;
    quint16 key = 0;
    const bool set = THotKeyCodec::DecodeHotKey(value, shift, key);
    FUZZ_CHECK(set == (value != 0));
    FUZZ_CHECK(key <= THotKeyCodec::HotKeyKeyMask);
    // Only a key without a name (and no modifier held) gives no text at all.
    FUZZ_CHECK(!THotKeyCodec::HotKeyToText(value).isEmpty() ||
               (shift == THotKeyCodec::TShiftState() && THotKeyCodec::KeyToText(key).isEmpty()));
    if (set && key != 0)
        FUZZ_CHECK((THotKeyCodec::ShiftStateToHotKey(shift) | key) == (value & 0xFFFF));
    THotKeyCodec::ShiftStateToModifiers(shift);
    const quint32 keysym = THotKeyCodec::VirtualKeyToKeysym(quint16(value));
    THotKeyCodec::KeysymToVirtualKey(value);
    if (keysym != 0)
        FUZZ_CHECK(THotKeyCodec::KeysymToVirtualKey(keysym) != 0);
    return 0;
}
