#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// What a handler answers: status, content type and body.
struct DemoReply {
    int status = 200;
    QByteArray contentType = "text/plain; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // extra response headers

    static DemoReply json(const QByteArray& body, int status = 200);
    static DemoReply html(const QString& page, int status = 200);
    static DemoReply binary(const QByteArray& bytes, const QByteArray& contentType);
    static DemoReply notFound();
};
