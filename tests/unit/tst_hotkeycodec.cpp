// The hotkey value: decoding, text form, modifier conversions and the keysym table.
#include "HotKeyCodec.h"

#include <QTest>

using TShiftState = THotKeyCodec::TShiftState;

// Each check calls THotKeyCodec's static functions directly, with no codec object or event loop;
// every _data slot feeds its rows to the slot of the same name.
class TestHotKeyCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodeHotKey_data();
    void decodeHotKey();
    void hotKeyToText_data();
    void hotKeyToText();
    void keyToText_data();
    void keyToText();
    void keysWithoutName();
    void shiftStateConversions_data();
    void shiftStateConversions();
    void keyPressBuildsTheSameText();
    void virtualKeyToKeysym_data();
    void virtualKeyToKeysym();
    void keysymToVirtualKey_data();
    void keysymToVirtualKey();
    void namedKeysRoundTripThroughKeysyms();
    void acceptableHotKey_data();
    void acceptableHotKey();
};

// Values pack the key code in the low 12 bits and one modifier in each of bits 12 to 15 (Win
// 0x1000, Shift 0x2000, Ctrl 0x4000, Alt 0x8000, as in shiftStateConversions_data); for example
// 24664 is 0x6058, that is Ctrl and Shift with key 0x58, which is 88.
void TestHotKeyCodec::decodeHotKey_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("key");

    const int all = THotKeyCodec::ssShift | THotKeyCodec::ssAlt | THotKeyCodec::ssCtrl | THotKeyCodec::ssCommand;
    // Only the zero value fails to decode; every other row returns true, even when no usable key
    // is left.
    QTest::newRow("zero") << 0u << false << 0 << 0;
    QTest::newRow("Ctrl+A") << 0x4041u << true << int(THotKeyCodec::ssCtrl) << 65;
    QTest::newRow("Ctrl+Shift+X default") << 24664u << true << int(THotKeyCodec::ssCtrl | THotKeyCodec::ssShift) << 88;
    QTest::newRow("Ctrl+Shift+Alt+F1") << 0xE070u << true
                                       << int(THotKeyCodec::ssCtrl | THotKeyCodec::ssShift | THotKeyCodec::ssAlt)
                                       << 112;
    QTest::newRow("Win+A") << 0x1041u << true << int(THotKeyCodec::ssCommand) << 65;
    // A modifier, Backspace, Enter, Pause or menu key in the key field decodes as key 0 while its
    // modifier bits still come through, so 0x4011 gives Ctrl with key 0.
    QTest::newRow("Ctrl held alone") << 0x4011u << true << int(THotKeyCodec::ssCtrl) << 0;
    // With every bit set the key stays 0x0FFF, since only certain key codes are cleared, and the
    // bits from 16 up are dropped.
    QTest::newRow("all bits") << 4294967295u << true << all << 0x0FFF;
    QTest::newRow("key without modifiers") << 0x0041u << true << 0 << 65;
    QTest::newRow("Backspace") << 0x4008u << true << int(THotKeyCodec::ssCtrl) << 0;
    QTest::newRow("Enter") << 0x000Du << true << 0 << 0;
    QTest::newRow("Shift") << 0x2010u << true << int(THotKeyCodec::ssShift) << 0;
    QTest::newRow("Alt") << 0x8012u << true << int(THotKeyCodec::ssAlt) << 0;
    QTest::newRow("Pause") << 0x4013u << true << int(THotKeyCodec::ssCtrl) << 0;
    QTest::newRow("menu key") << 0x405Du << true << int(THotKeyCodec::ssCtrl) << 0;
    QTest::newRow("modifiers only") << 0xF000u << true << all << 0;
    // 0x00014041 decodes like 0x4041, because bit 16 lies outside the decoded fields.
    QTest::newRow("high bits ignored") << 0x00014041u << true << int(THotKeyCodec::ssCtrl) << 65;
}

void TestHotKeyCodec::decodeHotKey()
{
    QFETCH(quint32, value);
    QFETCH(bool, result);
    QFETCH(int, shift);
    QFETCH(int, key);

    // Both outputs start with values no row expects, so a path that leaves them untouched fails
    // the comparison; even the zero row must reset them to 0.
    TShiftState decodedShift = THotKeyCodec::ssAlt; // stale values must be overwritten
    quint16 decodedKey = 1234;
    QCOMPARE(THotKeyCodec::DecodeHotKey(value, decodedShift, decodedKey), result);
    QCOMPARE(int(decodedShift), shift);
    QCOMPARE(int(decodedKey), key);
}

// Text joins the modifier prefixes, in the fixed order Ctrl, Shift, Alt, Win, with the key's name;
// zero, or a key that cannot carry a hotkey, reads as 无 whatever the modifiers.
void TestHotKeyCodec::hotKeyToText_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0u << QStringLiteral("无");
    QTest::newRow("Ctrl+A") << 0x4041u << QStringLiteral("Ctrl+A");
    QTest::newRow("default") << 24664u << QStringLiteral("Ctrl+Shift+X");
    QTest::newRow("Ctrl+Shift+Alt+F1") << 0xE070u << QStringLiteral("Ctrl+Shift+Alt+F1");
    QTest::newRow("Win+A") << 0x1041u << QStringLiteral("Win+A");
    QTest::newRow("all modifiers order") << 0xF041u << QStringLiteral("Ctrl+Shift+Alt+Win+A");
    QTest::newRow("Ctrl held alone") << 0x4011u << QStringLiteral("无");
    QTest::newRow("Enter") << 0x000Du << QStringLiteral("无");
    QTest::newRow("Backspace with Alt") << 0x8008u << QStringLiteral("无");
    // A key code with no name still yields its prefixes with an empty name, so 0x0FFF and F13
    // (0x7C) leave a trailing plus sign rather than 无.
    QTest::newRow("all bits: prefixes alone") << 4294967295u << QStringLiteral("Ctrl+Shift+Alt+Win+");
    QTest::newRow("F13 has no name") << 0x407Cu << QStringLiteral("Ctrl+");
    QTest::newRow("bare key") << 0x0070u << QStringLiteral("F1");
    // Pause has a name in the key table, yet bare it still reads as 无, so the excluded-key check
    // comes before naming.
    QTest::newRow("Pause cannot be a key") << 0x0013u << QStringLiteral("无");
    QTest::newRow("keypad point") << 0x406Eu << QStringLiteral("Ctrl+Num .");
    QTest::newRow("backslash") << 0x20DCu << QStringLiteral("Shift+\\");
}

void TestHotKeyCodec::hotKeyToText()
{
    QFETCH(quint32, value);
    QFETCH(QString, text);
    QCOMPARE(THotKeyCodec::HotKeyToText(value), text);
}

void TestHotKeyCodec::keyToText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");

    // These names must stay in step with the set in keysWithoutName, which treats every code not
    // listed here or in the ranges below as unnamed.
    const QList<QPair<int, const char*>> named = {
        {9, "Tab"},        {19, "Pause"},  {20, "Caps Lock"}, {27, "Esc"},       {32, "Space"},        {33, "Page Up"},
        {34, "Page Down"}, {35, "End"},    {36, "Home"},      {37, "Left"},      {38, "Up"},           {39, "Right"},
        {40, "Down"},      {42, "Print"},  {45, "Insert"},    {46, "Delete"},    {106, "Num *"},       {107, "Num +"},
        {109, "Num -"},    {110, "Num ."}, {111, "Num /"},    {144, "Num Lock"}, {145, "Scroll Lock"}, {186, ";"},
        {187, "="},        {188, ","},     {189, "-"},        {190, "."},        {191, "/"},           {192, "`"},
        {219, "["},        {220, "\\"},    {221, "]"},        {222, "'"},
    };
    for (const auto& [key, text] : named)
        QTest::newRow(qPrintable(QStringLiteral("code %1").arg(key))) << key << QString::fromLatin1(text);
    // Digits and letters are named by the character with the same code, so 48 gives 0 and 65 gives
    // A.
    for (int key = 48; key <= 57; ++key)
        QTest::newRow(qPrintable(QStringLiteral("digit %1").arg(key))) << key << QString(QChar(key));
    for (int key = 65; key <= 90; ++key)
        QTest::newRow(qPrintable(QStringLiteral("letter %1").arg(key))) << key << QString(QChar(key));
    // Keypad codes 96 to 105 read as Num 0 to Num 9, and 112 to 123 as F1 to F12, so 112 minus 111
    // gives F1; F13 and above have no name.
    for (int key = 96; key <= 105; ++key)
        QTest::newRow(qPrintable(QStringLiteral("keypad %1").arg(key)))
            << key << QStringLiteral("Num %1").arg(key - 96);
    for (int key = 112; key <= 123; ++key)
        QTest::newRow(qPrintable(QStringLiteral("function %1").arg(key)))
            << key << QStringLiteral("F%1").arg(key - 111);
}

void TestHotKeyCodec::keyToText()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QCOMPARE(THotKeyCodec::KeyToText(static_cast<quint16>(key)), text);
}

// Scans the whole 12-bit key range, so a name added to the codec outside these lists also has to
// be added here and to keyToText_data.
void TestHotKeyCodec::keysWithoutName()
{
    // Every code the table does not name reads as empty text.
    const QSet<int> named = [] {
        QSet<int> s = {9,   19,  20,  27,  32,  33,  34,  35,  36,  37,  38,  39,  40,  42,  45,  46,  106,
                       107, 109, 110, 111, 144, 145, 186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222};
        for (int k = 48; k <= 57; ++k)
            s.insert(k);
        for (int k = 65; k <= 90; ++k)
            s.insert(k);
        for (int k = 96; k <= 105; ++k)
            s.insert(k);
        for (int k = 112; k <= 123; ++k)
            s.insert(k);
        return s;
    }();
    for (int key = 0; key <= 0x0FFF; ++key) {
        if (!named.contains(key) && !THotKeyCodec::KeyToText(static_cast<quint16>(key)).isEmpty())
            QFAIL(qPrintable(QStringLiteral("code %1 has a name").arg(key)));
    }
    // 0xFFFF, beyond the 12-bit key field, is checked on its own and must also read as empty.
    QVERIFY(THotKeyCodec::KeyToText(0xFFFF).isEmpty());
}

// Each row pairs one modifier set with its bits in the hotkey value, its modifier mask (Alt 1,
// Ctrl 2, Shift 4, Win 8) and its prefix text; Shift+Ctrl gives 0x6000, 6 and Ctrl+Shift+, because
// the text follows a fixed order, not the flag order.
void TestHotKeyCodec::shiftStateConversions_data()
{
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("hotKeyBits");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");

    // An empty set converts to zero bits, a zero mask and a null string.
    QTest::newRow("none") << 0 << 0 << 0 << QString();
    QTest::newRow("Shift") << int(THotKeyCodec::ssShift) << 0x2000 << 4 << QStringLiteral("Shift+");
    QTest::newRow("Alt") << int(THotKeyCodec::ssAlt) << 0x8000 << 1 << QStringLiteral("Alt+");
    QTest::newRow("Ctrl") << int(THotKeyCodec::ssCtrl) << 0x4000 << 2 << QStringLiteral("Ctrl+");
    QTest::newRow("Win") << int(THotKeyCodec::ssCommand) << 0x1000 << 8 << QStringLiteral("Win+");
    QTest::newRow("Shift+Ctrl") << int(THotKeyCodec::ssShift | THotKeyCodec::ssCtrl) << 0x6000 << 6
                                << QStringLiteral("Ctrl+Shift+");
    QTest::newRow("all") << int(THotKeyCodec::ssShift | THotKeyCodec::ssAlt | THotKeyCodec::ssCtrl |
                                THotKeyCodec::ssCommand)
                         << 0xF000 << 15 << QStringLiteral("Ctrl+Shift+Alt+Win+");
    QTest::newRow("Alt+Win") << int(THotKeyCodec::ssAlt | THotKeyCodec::ssCommand) << 0x9000 << 9
                             << QStringLiteral("Alt+Win+");
}

void TestHotKeyCodec::shiftStateConversions()
{
    QFETCH(int, shift);
    QFETCH(int, hotKeyBits);
    QFETCH(int, modifiers);
    QFETCH(QString, text);

    // fromInt rebuilds the flag set from the plain int column.
    const TShiftState state = TShiftState::fromInt(shift);
    QCOMPARE(int(THotKeyCodec::ShiftStateToHotKey(state)), hotKeyBits);
    QCOMPARE(int(THotKeyCodec::ShiftStateToModifiers(state)), modifiers);
    QCOMPARE(THotKeyCodec::ShiftStateToText(state), text);

    // Encoding then decoding gives the same modifiers back.
    TShiftState decoded;
    quint16 key = 0;
    // Adding key 65 keeps the value non-zero and clear of the excluded keys, so decoding succeeds
    // even for the empty set.
    QVERIFY(THotKeyCodec::DecodeHotKey(THotKeyCodec::ShiftStateToHotKey(state) | 65u, decoded, key));
    QCOMPARE(decoded, state);
    QCOMPARE(int(key), 65);
}

void TestHotKeyCodec::keyPressBuildsTheSameText()
{
    // A value built from a key press reads as the prefixes followed by the key's name, unless the
    // key cannot carry a hotkey.
    const TShiftState shifts[] = {{},
                                  THotKeyCodec::ssCtrl,
                                  THotKeyCodec::ssCtrl | THotKeyCodec::ssShift,
                                  THotKeyCodec::ssAlt | THotKeyCodec::ssCommand};
    for (const TShiftState shift : shifts) {
        // Key 0 is left out; codes 1 to 255 cover every key code a key press gives.
        for (int key = 1; key <= 255; ++key) {
            const quint32 value = quint32(key) | THotKeyCodec::ShiftStateToHotKey(shift);
            // The expected text is built from the codec's own parts, which ties HotKeyToText to
            // IsExcludedKey, ShiftStateToText and KeyToText rather than to fixed strings.
            const QString expected =
                THotKeyCodec::IsExcludedKey(static_cast<quint16>(key))
                    ? QStringLiteral("无")
                    : THotKeyCodec::ShiftStateToText(shift) + THotKeyCodec::KeyToText(static_cast<quint16>(key));
            QCOMPARE(THotKeyCodec::HotKeyToText(value), expected);
        }
    }
}

// Virtual key codes map to X11 keysyms; letters go to the lowercase keysym, so 0x41 becomes 0x61,
// while digits and Space keep their code.
void TestHotKeyCodec::virtualKeyToKeysym_data()
{
    QTest::addColumn<int>("vk");
    QTest::addColumn<quint32>("keysym");

    QTest::newRow("A") << 0x41 << 0x61u;
    QTest::newRow("Z") << 0x5A << 0x7au;
    QTest::newRow("0") << 0x30 << 0x30u;
    QTest::newRow("X") << 0x58 << 0x78u;
    QTest::newRow("F1") << 0x70 << 0xffbeu;
    QTest::newRow("F12") << 0x7B << 0xffc9u;
    QTest::newRow("F24") << 0x87 << 0xffd5u;
    QTest::newRow("Num 0") << 0x60 << 0xffb0u;
    QTest::newRow("Num .") << 0x6E << 0xffaeu;
    QTest::newRow("Space") << 0x20 << 0x20u;
    QTest::newRow("Page Up") << 0x21 << 0xff55u;
    QTest::newRow("Delete") << 0x2E << 0xffffu;
    QTest::newRow("Esc") << 0x1B << 0xff1bu;
    // Print and Snapshot share one keysym, so that keysym can lead back to only one of them.
    QTest::newRow("Print") << 0x2A << 0xff61u;
    QTest::newRow("Snapshot") << 0x2C << 0xff61u;
    QTest::newRow("left Win") << 0x5B << 0xffebu;
    QTest::newRow(";") << 0xBA << 0x3bu;
    QTest::newRow("'") << 0xDE << 0x27u;
    QTest::newRow("left Ctrl") << 0xA2 << 0xffe3u;
    // Code 0, an unassigned code and a code past 255 all give keysym 0.
    QTest::newRow("no key") << 0 << 0u;
    QTest::newRow("unassigned 0x07") << 0x07 << 0u;
    QTest::newRow("out of range") << 0x0FFF << 0u;
}

void TestHotKeyCodec::virtualKeyToKeysym()
{
    QFETCH(int, vk);
    QFETCH(quint32, keysym);
    QCOMPARE(THotKeyCodec::VirtualKeyToKeysym(static_cast<quint16>(vk)), keysym);
}

// The reverse map folds case and shifted symbols onto the key that types them, and left or right
// modifier variants onto the plain modifier key.
void TestHotKeyCodec::keysymToVirtualKey_data()
{
    QTest::addColumn<quint32>("keysym");
    QTest::addColumn<int>("vk");

    QTest::newRow("a") << 0x61u << 0x41;
    QTest::newRow("A") << 0x41u << 0x41;
    QTest::newRow("exclam is the 1 key") << 0x21u << 0x31;
    QTest::newRow("parenright is the 0 key") << 0x29u << 0x30;
    QTest::newRow("Shift_R") << 0xffe2u << 0x10;
    QTest::newRow("Control_L") << 0xffe3u << 0x11;
    QTest::newRow("Alt_R") << 0xffeau << 0x12;
    QTest::newRow("AltGr") << 0xfe03u << 0x12;
    QTest::newRow("ISO_Left_Tab") << 0xfe20u << 0x09;
    QTest::newRow("KP_Enter") << 0xff8du << 0x0D;
    // Keypad Home goes to the Home key while KP_7 goes to numpad 7, so keypad keysyms are not all
    // folded onto the numpad codes.
    QTest::newRow("KP_Home") << 0xff95u << 0x24;
    QTest::newRow("KP_7") << 0xffb7u << 0x67;
    QTest::newRow("Print is Snapshot") << 0xff61u << 0x2C;
    QTest::newRow("F13") << 0xffcau << 0x7C;
    QTest::newRow("underscore") << 0x5fu << 0xBD;
    QTest::newRow("Menu") << 0xff67u << 0x5D;
    // Unknown keysyms and NoSymbol both give 0.
    QTest::newRow("unknown") << 0x12345u << 0;
    QTest::newRow("NoSymbol") << 0u << 0;
}

void TestHotKeyCodec::keysymToVirtualKey()
{
    QFETCH(quint32, keysym);
    QFETCH(int, vk);
    QCOMPARE(int(THotKeyCodec::KeysymToVirtualKey(keysym)), vk);
}

void TestHotKeyCodec::namedKeysRoundTripThroughKeysyms()
{
    // Every key with a name has a keysym, and that keysym leads back to the same key, except
    // Print, which an X11 keyboard reports as the Snapshot key.
    for (int vk = 1; vk <= 0xFF; ++vk) {
        if (THotKeyCodec::KeyToText(static_cast<quint16>(vk)).isEmpty())
            continue;
        const quint32 keysym = THotKeyCodec::VirtualKeyToKeysym(static_cast<quint16>(vk));
        QVERIFY2(keysym != 0, qPrintable(QStringLiteral("code %1").arg(vk)));
        const int back = THotKeyCodec::KeysymToVirtualKey(keysym);
        // Print 0x2A goes out as keysym 0xff61 and comes back as 0x2C, the Snapshot code, as
        // keysymToVirtualKey_data expects.
        QCOMPARE(back, vk == 0x2A ? 0x2C : vk);
    }
}

// A hotkey needs at least one modifier unless its key is F1 to F24, codes 0x70 to 0x87; 0x88, just
// past F24, is refused bare.
void TestHotKeyCodec::acceptableHotKey_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("Ctrl+Shift+X") << 0x6058u << true;
    QTest::newRow("Alt+A") << 0x8041u << true;
    QTest::newRow("Win+A") << 0x1041u << true;
    QTest::newRow("Shift+1") << 0x2031u << true;
    QTest::newRow("bare A") << 0x0041u << false;
    QTest::newRow("bare 1") << 0x0031u << false;
    QTest::newRow("bare Space") << 0x0020u << false;
    QTest::newRow("bare Num 5") << 0x0065u << false;
    QTest::newRow("bare F1") << 0x0070u << true;
    QTest::newRow("bare F12") << 0x007Bu << true;
    QTest::newRow("bare F24") << 0x0087u << true;
    QTest::newRow("past F24") << 0x0088u << false;
    // A value whose key decodes to 0, such as Ctrl alone, is refused despite having a modifier.
    QTest::newRow("Ctrl alone") << 0x4011u << false;
    QTest::newRow("none") << 0u << false;
    // Unlike DecodeHotKey, which ignores bits from 16 up, any such bit makes the value
    // unacceptable: 0x16058 is Ctrl+Shift+X with bit 16 set.
    QTest::newRow("bits above 16") << 0x16058u << false;
}

void TestHotKeyCodec::acceptableHotKey()
{
    QFETCH(quint32, value);
    QFETCH(bool, acceptable);
    QCOMPARE(THotKeyCodec::IsAcceptableHotKey(value), acceptable);
}

QTEST_GUILESS_MAIN(TestHotKeyCodec)
#include "tst_hotkeycodec.moc"
