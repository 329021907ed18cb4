/*
 * Factory helpers that fill in a DemoReply with a status, a content type and a body for the common
 * kinds of answer.
 */
#include "DemoReply.h"

DemoReply DemoReply::json(const QByteArray& body, int status)
{
    DemoReply reply;
    reply.status = status;
    reply.contentType = "application/json; charset=utf-8";
    reply.body = body;
    return reply;
}

DemoReply DemoReply::html(const QString& page, int status)
{
    DemoReply reply;
    reply.status = status;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = page.toUtf8();
    return reply;
}

DemoReply DemoReply::binary(const QByteArray& bytes, const QByteArray& contentType)
{
    // The status keeps its default of 200.
    DemoReply reply;
    reply.contentType = contentType;
    reply.body = bytes;
    return reply;
}

// The content type keeps the plain-text default, so the 404 body reads as text.
DemoReply DemoReply::notFound()
{
    DemoReply reply;
    reply.status = 404;
    reply.body = "404 Not Found\n";
    return reply;
}
