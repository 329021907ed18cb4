#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a text in the code page the site's servers use (936, GBK). Characters the code
// page lacks become '?'.
QByteArray ToAnsiBytes(const QString& text);

// MD5 of the text's GBK bytes as 32 lower-case hexadecimal digits.
QString MD5Hex(const QString& text);
