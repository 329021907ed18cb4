#include "HotKeyCodec.h"

#include <array>

namespace {

// The keys that cannot be the key of a hotkey.
constexpr quint16 VkBack = 8;
constexpr quint16 VkReturn = 13;
constexpr quint16 VkShift = 16;
constexpr quint16 VkControl = 17;
constexpr quint16 VkMenu = 18;
constexpr quint16 VkPause = 19;
constexpr quint16 VkApps = 93;

enum class TDir : quint8 {
    Both,     // virtual key <-> keysym
    ToKeysym, // only virtual key -> keysym
    ToVk,     // only keysym -> virtual key
};

struct TKeyPair {
    quint16 vk;
    quint32 keysym;
    TDir dir;
};

// Windows virtual-key codes and the X11 keysyms of the same keys (values from keysymdef.h and
// XF86keysym.h). For a virtual key the first Both/ToKeysym row wins; for a keysym the first
// Both/ToVk row wins.
constexpr TKeyPair KeyPairs[] = {
    {0x08, 0xff08, TDir::Both},     // Backspace
    {0x09, 0xff09, TDir::Both},     // Tab
    {0x09, 0xfe20, TDir::ToVk},     // ISO_Left_Tab (Shift+Tab)
    {0x0C, 0xff0b, TDir::Both},     // Clear
    {0x0C, 0xff9d, TDir::ToVk},     // KP_Begin (keypad 5 without Num Lock)
    {0x0D, 0xff0d, TDir::Both},     // Return
    {0x0D, 0xff8d, TDir::ToVk},     // KP_Enter
    {0x10, 0xffe1, TDir::Both},     // Shift_L
    {0x10, 0xffe2, TDir::ToVk},     // Shift_R
    {0x11, 0xffe3, TDir::Both},     // Control_L
    {0x11, 0xffe4, TDir::ToVk},     // Control_R
    {0x12, 0xffe9, TDir::Both},     // Alt_L
    {0x12, 0xffea, TDir::ToVk},     // Alt_R
    {0x12, 0xffe7, TDir::ToVk},     // Meta_L
    {0x12, 0xffe8, TDir::ToVk},     // Meta_R
    {0x12, 0xfe03, TDir::ToVk},     // ISO_Level3_Shift (AltGr)
    {0x13, 0xff13, TDir::Both},     // Pause
    {0x14, 0xffe5, TDir::Both},     // Caps_Lock
    {0x1B, 0xff1b, TDir::Both},     // Escape
    {0x20, 0x0020, TDir::Both},     // space
    {0x21, 0xff55, TDir::Both},     // Prior (Page Up)
    {0x21, 0xff9a, TDir::ToVk},     // KP_Prior
    {0x22, 0xff56, TDir::Both},     // Next (Page Down)
    {0x22, 0xff9b, TDir::ToVk},     // KP_Next
    {0x23, 0xff57, TDir::Both},     // End
    {0x23, 0xff9c, TDir::ToVk},     // KP_End
    {0x24, 0xff50, TDir::Both},     // Home
    {0x24, 0xff95, TDir::ToVk},     // KP_Home
    {0x25, 0xff51, TDir::Both},     // Left
    {0x25, 0xff96, TDir::ToVk},     // KP_Left
    {0x26, 0xff52, TDir::Both},     // Up
    {0x26, 0xff97, TDir::ToVk},     // KP_Up
    {0x27, 0xff53, TDir::Both},     // Right
    {0x27, 0xff98, TDir::ToVk},     // KP_Right
    {0x28, 0xff54, TDir::Both},     // Down
    {0x28, 0xff99, TDir::ToVk},     // KP_Down
    {0x29, 0xff60, TDir::Both},     // Select
    {0x2A, 0xff61, TDir::ToKeysym}, // Print (the X11 Print key reports as Snapshot)
    {0x2B, 0xff62, TDir::Both},     // Execute
    {0x2C, 0xff61, TDir::Both},     // Snapshot: Print
    {0x2C, 0xff15, TDir::ToVk},     // Sys_Req
    {0x2D, 0xff63, TDir::Both},     // Insert
    {0x2D, 0xff9e, TDir::ToVk},     // KP_Insert
    {0x2E, 0xffff, TDir::Both},     // Delete
    {0x2E, 0xff9f, TDir::ToVk},     // KP_Delete
    {0x2F, 0xff6a, TDir::Both},     // Help
    {0x5B, 0xffeb, TDir::Both},     // Super_L (left Win)
    {0x5C, 0xffec, TDir::Both},     // Super_R (right Win)
    {0x5D, 0xff67, TDir::Both},     // Menu (context-menu key)
    {0x5F, 0x1008ff2f, TDir::Both}, // XF86Sleep
    {0x6A, 0xffaa, TDir::Both},     // KP_Multiply
    {0x6B, 0xffab, TDir::Both},     // KP_Add
    {0x6C, 0xffac, TDir::Both},     // KP_Separator
    {0x6D, 0xffad, TDir::Both},     // KP_Subtract
    {0x6E, 0xffae, TDir::Both},     // KP_Decimal
    {0x6F, 0xffaf, TDir::Both},     // KP_Divide
    {0x90, 0xff7f, TDir::Both},     // Num_Lock
    {0x91, 0xff14, TDir::Both},     // Scroll_Lock
    {0xA0, 0xffe1, TDir::ToKeysym}, // left Shift
    {0xA1, 0xffe2, TDir::ToKeysym}, // right Shift
    {0xA2, 0xffe3, TDir::ToKeysym}, // left Ctrl
    {0xA3, 0xffe4, TDir::ToKeysym}, // right Ctrl
    {0xA4, 0xffe9, TDir::ToKeysym}, // left Alt
    {0xA5, 0xffea, TDir::ToKeysym}, // right Alt
    {0xA6, 0x1008ff26, TDir::Both}, // XF86Back
    {0xA7, 0x1008ff27, TDir::Both}, // XF86Forward
    {0xA8, 0x1008ff29, TDir::Both}, // XF86Refresh
    {0xA9, 0x1008ff28, TDir::Both}, // XF86Stop
    {0xAA, 0x1008ff1b, TDir::Both}, // XF86Search
    {0xAB, 0x1008ff30, TDir::Both}, // XF86Favorites
    {0xAC, 0x1008ff18, TDir::Both}, // XF86HomePage
    {0xAD, 0x1008ff12, TDir::Both}, // XF86AudioMute
    {0xAE, 0x1008ff11, TDir::Both}, // XF86AudioLowerVolume
    {0xAF, 0x1008ff13, TDir::Both}, // XF86AudioRaiseVolume
    {0xB0, 0x1008ff17, TDir::Both}, // XF86AudioNext
    {0xB1, 0x1008ff16, TDir::Both}, // XF86AudioPrev
    {0xB2, 0x1008ff15, TDir::Both}, // XF86AudioStop
    {0xB3, 0x1008ff14, TDir::Both}, // XF86AudioPlay
    {0xB4, 0x1008ff19, TDir::Both}, // XF86Mail
    {0xBA, 0x003b, TDir::Both},     // semicolon
    {0xBA, 0x003a, TDir::ToVk},     // colon
    {0xBB, 0x003d, TDir::Both},     // equal
    {0xBB, 0x002b, TDir::ToVk},     // plus
    {0xBC, 0x002c, TDir::Both},     // comma
    {0xBC, 0x003c, TDir::ToVk},     // less
    {0xBD, 0x002d, TDir::Both},     // minus
    {0xBD, 0x005f, TDir::ToVk},     // underscore
    {0xBE, 0x002e, TDir::Both},     // period
    {0xBE, 0x003e, TDir::ToVk},     // greater
    {0xBF, 0x002f, TDir::Both},     // slash
    {0xBF, 0x003f, TDir::ToVk},     // question
    {0xC0, 0x0060, TDir::Both},     // grave
    {0xC0, 0x007e, TDir::ToVk},     // asciitilde
    {0xDB, 0x005b, TDir::Both},     // bracketleft
    {0xDB, 0x007b, TDir::ToVk},     // braceleft
    {0xDC, 0x005c, TDir::Both},     // backslash
    {0xDC, 0x007c, TDir::ToVk},     // bar
    {0xDD, 0x005d, TDir::Both},     // bracketright
    {0xDD, 0x007d, TDir::ToVk},     // braceright
    {0xDE, 0x0027, TDir::Both},     // apostrophe
    {0xDE, 0x0022, TDir::ToVk},     // quotedbl
};

// Shifted symbols of the US digit row, so that a keysym read with Shift held still names its key.
constexpr std::array<quint32, 10> ShiftedDigits = {
    0x0029, // parenright on 0
    0x0021, // exclam
    0x0040, // at
    0x0023, // numbersign
    0x0024, // dollar
    0x0025, // percent
    0x005e, // asciicircum
    0x0026, // ampersand
    0x002a, // asterisk
    0x0028, // parenleft on 9
};

} // namespace

bool THotKeyCodec::IsAcceptableHotKey(quint32 hotKey)
{
    TShiftState shift;
    quint16 key = 0;
    if (hotKey > 0xFFFF || !DecodeHotKey(hotKey, shift, key) || key == 0)
        return false;
    constexpr quint16 VkF1 = 0x70;
    constexpr quint16 VkF24 = 0x87;
    return shift != TShiftState() || (key >= VkF1 && key <= VkF24);
}

bool THotKeyCodec::IsExcludedKey(quint16 key)
{
    switch (key) {
    case VkBack:
    case VkReturn:
    case VkShift:
    case VkControl:
    case VkMenu:
    case VkPause:
    case VkApps:
        return true;
    default:
        return false;
    }
}

bool THotKeyCodec::DecodeHotKey(quint32 hotKey, TShiftState& shift, quint16& key)
{
    shift = {};
    key = 0;
    if (hotKey == 0)
        return false;
    key = static_cast<quint16>(hotKey & HotKeyKeyMask);
    if (IsExcludedKey(key))
        key = 0;
    if (hotKey & HotKeyShift)
        shift |= ssShift;
    if (hotKey & HotKeyAlt)
        shift |= ssAlt;
    if (hotKey & HotKeyCtrl)
        shift |= ssCtrl;
    if (hotKey & HotKeyWin)
        shift |= ssCommand;
    return true;
}

quint16 THotKeyCodec::ShiftStateToHotKey(TShiftState shift)
{
    quint16 result = 0;
    if (shift.testFlag(ssCtrl))
        result |= HotKeyCtrl;
    if (shift.testFlag(ssShift))
        result |= HotKeyShift;
    if (shift.testFlag(ssAlt))
        result |= HotKeyAlt;
    if (shift.testFlag(ssCommand))
        result |= HotKeyWin;
    return result;
}

quint32 THotKeyCodec::ShiftStateToModifiers(TShiftState shift)
{
    quint32 result = 0;
    if (shift.testFlag(ssAlt))
        result |= ModAlt;
    if (shift.testFlag(ssCtrl))
        result |= ModControl;
    if (shift.testFlag(ssShift))
        result |= ModShift;
    if (shift.testFlag(ssCommand))
        result |= ModWin;
    return result;
}

QString THotKeyCodec::ShiftStateToText(TShiftState shift)
{
    QString result;
    if (shift.testFlag(ssCtrl))
        result += QLatin1String("Ctrl+");
    if (shift.testFlag(ssShift))
        result += QLatin1String("Shift+");
    if (shift.testFlag(ssAlt))
        result += QLatin1String("Alt+");
    if (shift.testFlag(ssCommand))
        result += QLatin1String("Win+");
    return result;
}

QString THotKeyCodec::KeyToText(quint16 key)
{
    if (key >= 48 && key <= 57)
        return QString(QChar(key));
    if (key >= 65 && key <= 90)
        return QString(QChar(key));
    if (key >= 96 && key <= 105)
        return QLatin1String("Num ") + QString::number(key - 96);
    if (key >= 112 && key <= 123)
        return QLatin1Char('F') + QString::number(key - 111);
    switch (key) {
    case 9:
        return QStringLiteral("Tab");
    case 19:
        return QStringLiteral("Pause");
    case 20:
        return QStringLiteral("Caps Lock");
    case 27:
        return QStringLiteral("Esc");
    case 32:
        return QStringLiteral("Space");
    case 33:
        return QStringLiteral("Page Up");
    case 34:
        return QStringLiteral("Page Down");
    case 35:
        return QStringLiteral("End");
    case 36:
        return QStringLiteral("Home");
    case 37:
        return QStringLiteral("Left");
    case 38:
        return QStringLiteral("Up");
    case 39:
        return QStringLiteral("Right");
    case 40:
        return QStringLiteral("Down");
    case 42:
        return QStringLiteral("Print");
    case 45:
        return QStringLiteral("Insert");
    case 46:
        return QStringLiteral("Delete");
    case 106:
        return QStringLiteral("Num *");
    case 107:
        return QStringLiteral("Num +");
    case 109:
        return QStringLiteral("Num -");
    case 110:
        // The keypad decimal point, named like its neighbours.
        return QStringLiteral("Num .");
    case 111:
        return QStringLiteral("Num /");
    case 144:
        return QStringLiteral("Num Lock");
    case 145:
        return QStringLiteral("Scroll Lock");
    case 186:
        return QStringLiteral(";");
    case 187:
        return QStringLiteral("=");
    case 188:
        return QStringLiteral(",");
    case 189:
        return QStringLiteral("-");
    case 190:
        return QStringLiteral(".");
    case 191:
        return QStringLiteral("/");
    case 192:
        return QStringLiteral("`");
    case 219:
        return QStringLiteral("[");
    case 220:
        return QStringLiteral("\\");
    case 221:
        return QStringLiteral("]");
    case 222:
        return QStringLiteral("'");
    default:
        return QString();
    }
}

QString THotKeyCodec::HotKeyToText(quint32 hotKey)
{
    TShiftState shift;
    quint16 key = 0;
    if (!DecodeHotKey(hotKey, shift, key) || key == 0)
        return QStringLiteral("无");
    return ShiftStateToText(shift) + KeyToText(key);
}

quint32 THotKeyCodec::VirtualKeyToKeysym(quint16 virtualKey)
{
    if (virtualKey >= '0' && virtualKey <= '9')
        return virtualKey; // XK_0 .. XK_9
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return virtualKey + ('a' - 'A'); // XK_a .. XK_z: the unshifted symbol of the key
    if (virtualKey >= 0x60 && virtualKey <= 0x69)
        return 0xffb0 + (virtualKey - 0x60); // XK_KP_0 .. XK_KP_9
    if (virtualKey >= 0x70 && virtualKey <= 0x87)
        return 0xffbe + (virtualKey - 0x70); // XK_F1 .. XK_F24
    for (const TKeyPair& pair : KeyPairs) {
        if (pair.vk == virtualKey && pair.dir != TDir::ToVk)
            return pair.keysym;
    }
    return 0;
}

quint16 THotKeyCodec::KeysymToVirtualKey(quint32 keysym)
{
    if (keysym >= '0' && keysym <= '9')
        return static_cast<quint16>(keysym);
    if (keysym >= 'A' && keysym <= 'Z')
        return static_cast<quint16>(keysym);
    if (keysym >= 'a' && keysym <= 'z')
        return static_cast<quint16>(keysym - ('a' - 'A'));
    if (keysym >= 0xffb0 && keysym <= 0xffb9)
        return static_cast<quint16>(0x60 + (keysym - 0xffb0));
    if (keysym >= 0xffbe && keysym <= 0xffd5)
        return static_cast<quint16>(0x70 + (keysym - 0xffbe));
    for (size_t digit = 0; digit < ShiftedDigits.size(); ++digit) {
        if (ShiftedDigits[digit] == keysym)
            return static_cast<quint16>('0' + digit);
    }
    for (const TKeyPair& pair : KeyPairs) {
        if (pair.keysym == keysym && pair.dir != TDir::ToKeysym)
            return pair.vk;
    }
    return 0;
}
