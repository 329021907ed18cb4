#pragma once

#include <QString>
#include <QtGlobal>

// The forum's answer to a login: {"msg": <user id, or 0 or less on failure>, "data": <the
// message for the member on failure>}. "msg" may come as a number or a string holding one.
class TLoginAnswer
{
public:
    enum class Kind {
        Ignore,  // empty, not JSON, no readable "msg", or a failure without "data": say nothing
        Success, // userId is the member's forum user id
        Refused  // message is the forum's text for the member
    };

    Kind kind = Kind::Ignore;
    qint32 userId = 0;
    QString message;

    static TLoginAnswer Parse(const QString& text);
};
