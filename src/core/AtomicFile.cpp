#include "AtomicFile.h"

#include "LogCategories.h"

#include <QSaveFile>

bool TAtomicFile::Write(const QString& fileName, const QByteArray& bytes, QString* error)
{
    // Unbuffered, so that a refused write is seen here: a buffered one fails only inside
    // commit(), which then still replaces the good file with the cut one.
    QSaveFile file(fileName);
    // Every file we keep is the player's alone, whatever an older copy's permissions were.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                         file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        qCWarning(lcCore).noquote() << "cannot write" << fileName << "-" << file.errorString();
        if (error)
            *error = file.errorString();
    }
    return written;
}
