/*
 * Watches the deck log's lines for a "With Deck:" header and reads the lines after it as the name,
 * the deck id and the deck code. A header starts a fresh deck in FReading. Only a code that
 * decodes moves that deck into FDeck, with a serial one above the previous one, so a header with
 * no valid code leaves the last deck as it was.
 */
#include "DecksLog.h"

#include "DeckCode.h"
#include "PowerLogLine.h"

namespace {

// The text of a line after its level letter, clock and (when there is one) method.
QByteArrayView messageOf(QByteArrayView line)
{
    // Trailing CR and blanks are removed first, so CRLF lines read the same as LF lines.
    while (!line.isEmpty() && (line.back() == '\r' || line.back() == ' '))
        line.chop(1);
    if (line.size() > 2 && line[1] == ' ') {
        const qsizetype clockEnd = line.indexOf(' ', 2);
        // The clock is cut only when it parses as one, so a line without a level and clock prefix
        // is kept as it is.
        if (clockEnd > 0 && TPowerLogLine::ClockMs(line.sliced(2, clockEnd - 2)) >= 0)
            line = line.sliced(clockEnd + 1);
    }
    const qsizetype method = line.indexOf("() - ");
    // The method is cut only when the text before "() - " holds no blank, that is, when it is a
    // single word.
    if (method > 0 && !line.first(method).contains(' '))
        line = line.sliced(method + 5);
    return line.trimmed();
}

bool isDeckCodeText(QByteArrayView text)
{
    // A code must be 8 to 4096 characters drawn only from letters, digits, '+', '/' and '=';
    // anything else is never tried as a code.
    if (text.size() < 8 || text.size() > 4096)
        return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
              c == '='))
            return false;
    return true;
}

} // namespace

void TDecksLog::ReadLine(QByteArrayView line)
{
    const QByteArrayView message = messageOf(line);
    if (message.startsWith("Finding Game With Deck:") || message.startsWith("Starting Arena Game With Deck:")) {
        FReading = TDeck();
        // At most four lines after the header are read for its deck.
        FLinesLeft = 4;
        return;
    }
    if (FLinesLeft <= 0)
        return;
    --FLinesLeft;
    if (message.startsWith("### ")) {
        FReading.name = QString::fromUtf8(message.sliced(4).trimmed());
    } else if (message.startsWith("# Deck ID:")) {
        FReading.deckId = message.sliced(10).trimmed().toLongLong();
    } else if (isDeckCodeText(message)) {
        const QString code = QString::fromLatin1(message);
        if (TDeckCode::Decode(code).error == TDeckCode::TDecodeError::None) {
            FReading.code = code;
            // serial grows only when a code decodes, so it counts valid decks found.
            FReading.serial = FDeck.serial + 1;
            FDeck = FReading;
        }
        // After a code-shaped line, whether it decoded or not, reading stops until the next
        // header.
        FLinesLeft = 0;
    }
}
