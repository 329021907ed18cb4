#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// One GET request as the server received it: the raw target (path and query exactly as sent)
// and its query items, percent-decoded to bytes ('+' reads as a blank, as in a form).
class DemoRequest
{
public:
    explicit DemoRequest(const QByteArray& target);

    const QByteArray& target() const { return m_target; }
    // The path, percent-decoded (as a UTF-8 text).
    const QString& path() const { return m_path; }

    bool has(const QString& name) const;
    // The first value of the item, decoded to bytes; empty when the item is missing.
    QByteArray bytes(const QString& name) const;
    // The same, read as UTF-8.
    QString text(const QString& name) const;
    // A decimal integer; 'fallback' when the item is missing, empty or not a number.
    qint64 number(const QString& name, qint64 fallback) const;

    // The request's If-None-Match header, as sent (empty when none).
    const QByteArray& ifNoneMatch() const { return m_ifNoneMatch; }
    void setIfNoneMatch(const QByteArray& value) { m_ifNoneMatch = value; }

    static QByteArray percentDecode(const QByteArray& raw, bool plusIsBlank);

private:
    QByteArray m_target;
    QString m_path;
    QList<QPair<QString, QByteArray>> m_items;
    QByteArray m_ifNoneMatch;
};
