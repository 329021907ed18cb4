/*
 * Turns the forum's login answer into a TLoginAnswer: a positive "msg" becomes the user id, else a
 * readable "data" becomes the refusal text, and anything else stays Ignore.
 */
#include "LoginAnswer.h"

#include "JsonReader.h"

#include <QJsonObject>

TLoginAnswer TLoginAnswer::Parse(const QString& text)
{
    TLoginAnswer answer;
    QJsonObject object;
    qint32 msg = 0;
    if (text.isEmpty() || !TJsonReader::ParseObject(text, &object) ||
        !TJsonReader::ReadInt(object, QStringLiteral("msg"), &msg))
        return answer;
    if (msg > 0) {
        answer.kind = Kind::Success;
        answer.userId = msg;
    } else if (TJsonReader::ReadText(object, QStringLiteral("data"), &answer.message)) {
        answer.kind = Kind::Refused;
    }
    return answer;
}
