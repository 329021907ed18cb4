#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

// Compact JSON written by hand so that members keep the order in which they were added (the
// site answers with its own member order; QJsonObject would sort them) and numbers keep the
// exact text they were given. Non-ASCII text is written as UTF-8.
class JsonText
{
public:
    JsonText& add(const QString& key, qint64 value);
    JsonText& add(const QString& key, int value) { return add(key, static_cast<qint64>(value)); }
    JsonText& add(const QString& key, const QString& value);
    JsonText& add(const QString& key, const char* value) { return add(key, QString::fromUtf8(value)); }
    // A value that is already JSON text (an object, an array or a number's text).
    JsonText& addRaw(const QString& key, const QByteArray& json);

    bool has(const QString& key) const;
    // The object's text without the members named in 'leaveOut'.
    QByteArray toJson(const QSet<QString>& leaveOut = {}) const;

    static QByteArray quote(const QString& text);
    static QByteArray array(const QList<QByteArray>& items);
    // {"total_rows":N,"data":[...]}
    static QByteArray envelope(qint64 totalRows, const QList<QByteArray>& records);

private:
    QList<QPair<QString, QByteArray>> m_members;
};
