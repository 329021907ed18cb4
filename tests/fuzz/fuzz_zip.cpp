// An update archive through the secure extraction into a temporary installation folder: nothing
// may appear outside it, and a refused archive leaves the installation exactly as it was.
#include "FuzzInput.h"

#include "UpdateExtractor.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Every entry below root ("dir/", "file=size", "link->target"), sorted.
QStringList snapshot(const QString& root)
{
    QStringList out;
    const QDir base(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString rel = base.relativeFilePath(info.filePath());
        if (info.isSymLink())
            out << rel + QStringLiteral("->") + info.symLinkTarget();
        else if (info.isDir())
            out << rel + QLatin1Char('/');
        else
            out << rel + QLatin1Char('=') + QString::number(info.size());
    }
    out.sort();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The sandbox holds the installation and a sibling that must never change.
    QTemporaryDir sandbox;
    const QString install = sandbox.filePath(QStringLiteral("install"));
    const QString outside = sandbox.filePath(QStringLiteral("outside"));
    QDir().mkpath(install);
    QDir().mkpath(outside);
    QFile old(install + QStringLiteral("/mirvahs"));
    if (old.open(QIODevice::WriteOnly))
        old.write("old program");
    old.close();
    const QStringList before = snapshot(install);

    TUpdateExtractor extractor;
    const bool ok = extractor.Extract(FuzzBytes(data, size), install);

    FUZZ_CHECK(snapshot(outside).isEmpty());
    const QStringList top = QDir(sandbox.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The extractor's staging folder sits beside the installation and is gone afterwards.
    FUZZ_CHECK(top == QStringList({QStringLiteral("install"), QStringLiteral("outside")}));
    if (!ok) {
        FUZZ_CHECK(snapshot(install) == before);
    } else {
        for (const QString& name : extractor.Files()) {
            FUZZ_CHECK(!name.startsWith(QLatin1Char('/')) &&
                       !name.split(QLatin1Char('/')).contains(QStringLiteral("..")));
            FUZZ_CHECK(QFileInfo::exists(install + QLatin1Char('/') + name));
        }
        QDirIterator it(install, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            FUZZ_CHECK(!QFileInfo(it.next()).isSymLink());
    }
    return 0;
}
