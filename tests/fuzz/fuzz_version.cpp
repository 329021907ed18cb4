// The update server's version answer.
#include "FuzzInput.h"

#include "UpdateArgs.h"
#include "UpdateVersionAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TUpdateVersionAnswer answer = TUpdateVersionAnswer::Parse(FuzzBytes(data, size));
    // Only an Ok answer may carry version text, which is read as UTF-8 below.
    FUZZ_CHECK(answer.status == TUpdateVersionAnswer::Status::Ok || answer.versionText.isEmpty());
    const QString offered = QString::fromUtf8(answer.versionText);
    // The comparison with the program's own version only has to run through, so its result is
    // dropped.
    TUpdateArgs::IsNewer(offered, TUpdateArgs::VersionText(TUpdateArgs::ProgramVersion));
    // A total order: the same answer either way round.
    FUZZ_CHECK(TUpdateArgs::CompareVersions(offered, QStringLiteral("1.13")) ==
               -TUpdateArgs::CompareVersions(QStringLiteral("1.13"), offered));
    // The numeric version is formatted too, whatever value the answer gave it.
    TUpdateArgs::VersionText(answer.version);
    return 0;
}
