#pragma once

#include <QFlags>
#include <QString>
#include <QtGlobal>

// The stored hotkey value and its text form, without any window system.
//
// A hotkey value keeps a Windows virtual-key code in bits 0-11 and the modifiers in bits 12-15
// (Win 0x1000, Shift 0x2000, Ctrl 0x4000, Alt 0x8000); 0 means no hotkey. The virtual-key codes
// stay the stored form on every platform; the X11 side converts them to keysyms with
// VirtualKeyToKeysym and back with KeysymToVirtualKey.
class THotKeyCodec
{
public:
    // The modifier set; the Win key travels as ssCommand.
    enum TShift : quint8 {
        ssShift = 0x1,
        ssAlt = 0x2,
        ssCtrl = 0x4,
        ssCommand = 0x8,
    };
    Q_DECLARE_FLAGS(TShiftState, TShift)

    // Modifier bits of a hotkey value.
    static constexpr quint16 HotKeyWin = 0x1000;
    static constexpr quint16 HotKeyShift = 0x2000;
    static constexpr quint16 HotKeyCtrl = 0x4000;
    static constexpr quint16 HotKeyAlt = 0x8000;
    static constexpr quint16 HotKeyKeyMask = 0x0FFF;

    // Modifier flags of a system hotkey registration.
    static constexpr quint32 ModAlt = 1;
    static constexpr quint32 ModControl = 2;
    static constexpr quint32 ModShift = 4;
    static constexpr quint32 ModWin = 8;

    // False (no modifiers, key 0) for the value 0. Otherwise true: key is the low 12 bits, or 0
    // when that is a key that cannot carry a hotkey (Backspace, Enter, Shift, Ctrl, Alt, Pause,
    // the menu key); the modifiers come from bits 12-15.
    static bool DecodeHotKey(quint32 hotKey, TShiftState& shift, quint16& key);
    // The modifier bits of a hotkey value for the given modifiers.
    static quint16 ShiftStateToHotKey(TShiftState shift);
    // The registration flags: Alt 1, Ctrl 2, Shift 4, Win 8.
    static quint32 ShiftStateToModifiers(TShiftState shift);
    // "Ctrl+", "Shift+", "Alt+", "Win+", in that order, each when held.
    static QString ShiftStateToText(TShiftState shift);
    // The key's name; empty for a key without one.
    static QString KeyToText(quint16 key);
    // "无" for 0 or a value whose key decodes to 0; otherwise the prefixes and the key's name.
    static QString HotKeyToText(quint32 hotKey);
    // True for the keys that decode as no key.
    static bool IsExcludedKey(quint16 key);
    // Whether the value may be a system-wide hotkey: a key with Ctrl, Alt, Shift or Win held, or
    // a function key (F1 to F24) alone. A bare letter, digit or sign would be taken from every
    // program the player types in.
    static bool IsAcceptableHotKey(quint32 hotKey);

    // The X11 keysym of a virtual-key code, 0 when the code has none.
    static quint32 VirtualKeyToKeysym(quint16 virtualKey);
    // The virtual-key code of an X11 keysym, 0 when there is none. Letters map from both cases,
    // left and right modifier keys to the generic Shift, Ctrl and Alt codes.
    static quint16 KeysymToVirtualKey(quint32 keysym);

protected:
    // Only class-level operations; a derived helper class may still be an object.
    THotKeyCodec() = default;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(THotKeyCodec::TShiftState)
