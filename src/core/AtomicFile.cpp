#include "AtomicFile.h"

#include "LogCategories.h"

#include <QSaveFile>

namespace {

bool write(const QString& fileName, const QByteArray& bytes, bool ownerOnly, QString* error)
{
    // Unbuffered, so that a refused write is seen here: a buffered one fails only inside
    // commit(), which then still replaces the good file with the cut one.
    QSaveFile file(fileName);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         (!ownerOnly || file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) &&
                         file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        qCWarning(lcCore).noquote() << "cannot write" << fileName << "-" << file.errorString();
        if (error)
            *error = file.errorString();
    }
    return written;
}

} // namespace

bool TAtomicFile::Write(const QString& fileName, const QByteArray& bytes, QString* error)
{
    return write(fileName, bytes, false, error);
}

bool TAtomicFile::WritePrivate(const QString& fileName, const QByteArray& bytes, QString* error)
{
    return write(fileName, bytes, true, error);
}
