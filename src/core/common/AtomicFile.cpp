#include "AtomicFile.h"

#include "LogCategories.h"
#include "LogUrl.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool failed(const QString& fileName, const QString& why, QString* error)
{
    qCWarning(lcCore).noquote() << "cannot write" << TLogUrl::SafePath(fileName) << "-" << why;
    if (error)
        *error = why;
    return false;
}

bool write(const QString& fileName, const QByteArray& bytes, bool ownerOnly, QString* error)
{
    // Unbuffered, so that a refused write is seen here: a buffered one fails only inside
    // commit(), which then still replaces the good file with the cut one.
    QSaveFile file(fileName);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         (!ownerOnly || file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) &&
                         file.write(bytes) == bytes.size() && file.commit();
    return written || failed(fileName, file.errorString(), error);
}

} // namespace

bool TAtomicFile::WriteCache(const QString& fileName, const QByteArray& bytes, QString* error)
{
    // A temporary file is the owner's alone from its creation; it goes away unless renamed.
    QTemporaryFile file(fileName + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return failed(fileName, file.errorString(), error);
    file.close();
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(fileName).constData()) != 0)
        return failed(fileName, QString::fromLocal8Bit(std::strerror(errno)), error);
    file.setAutoRemove(false);
    return true;
}

bool TAtomicFile::Write(const QString& fileName, const QByteArray& bytes, QString* error)
{
    return write(fileName, bytes, false, error);
}

bool TAtomicFile::WritePrivate(const QString& fileName, const QByteArray& bytes, QString* error)
{
    return write(fileName, bytes, true, error);
}
