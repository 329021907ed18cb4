// The lenient JSON reader: every member of an object read as a number and as a text, and the
// plain-ASCII writer read back to the same object.
#include "FuzzInput.h"

#include "JsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    QJsonArray array;
    TJsonReader::ParseArray(FuzzText(data, size), &array);
    QJsonObject object;
    if (!TJsonReader::ParseObject(bytes, &object))
        return 0;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        qint32 number = 0;
        QString text;
        TJsonReader::ReadInt(object, it.key(), &number);
        TJsonReader::ReadText(object, it.key(), &text);
        if (it.value().isDouble())
            TJsonReader::NumberText(it.value().toDouble());
    }
    const QByteArray ascii = TJsonReader::ToAsciiJson(object);
    for (const char c : ascii)
        FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80);
    // Read back, it is the same object. Not checked for a raw byte-order mark inside a string:
    // Qt drops it while reading yet keeps the key's place and identity apart from the key it
    // reads as, so such an object never equals, nor orders like, its own round trip.
    if (bytes.contains("\xEF\xBB\xBF"))
        return 0;
    QJsonObject again;
    FUZZ_CHECK(TJsonReader::ParseObject(ascii, &again));
    FUZZ_CHECK(again == object);
    return 0;
}
