#pragma once

#include <QString>

// A URL as it may appear in a log line: the values of "serial", "sign", "token", and of
// "keyword", "uid" and "g_uid" (what identifies the member or what the member searched for) in
// its query become "***", a user name and password before the host are dropped, and a login request (one
// carrying a password, or the forum's login call) is not shown at all.
class TLogUrl
{
public:
    TLogUrl() = delete;

    static QString Safe(const QString& url);
    // A file path as it may appear in a log line: the member id of an account folder
    // ("User/<id>/") becomes "***", in the folder's name and in the file name right below it.
    static QString SafePath(const QString& path);

    static constexpr const char* LoginPlaceholder = "(login request)";
};
