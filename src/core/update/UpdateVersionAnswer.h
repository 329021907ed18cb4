#pragma once

#include <QByteArray>
#include <QString>

// The answer of the version check: {"ver": <number or string>, "sig": "<base64>"}.
class TUpdateVersionAnswer
{
public:
    enum class Status {
        Ok,
        Empty,      // no body at all
        NotObject,  // not JSON, or JSON but not an object
        MissingVer, // an object without a single "ver" member
    };

    Status status = Status::Empty;
    // The newest version: a JSON number, or a string holding a decimal number with a full stop;
    // any other value reads as 0.
    double version = 0.0;
    // "ver" exactly as the answer writes it: a number's own characters ("1.14", never
    // reformatted), a string's decoded content. This is what the signature covers.
    QByteArray versionText;
    // "sig" when it is a string; empty otherwise.
    QString signature;

    static TUpdateVersionAnswer Parse(const QByteArray& body);
};
