// The update server's version answer.
#include "FuzzInput.h"

#include "UpdateArgs.h"
#include "UpdateVersionAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TUpdateVersionAnswer answer = TUpdateVersionAnswer::Parse(FuzzBytes(data, size));
    FUZZ_CHECK(answer.status == TUpdateVersionAnswer::Status::Ok || answer.versionText.isEmpty());
    TUpdateArgs::IsNewer(answer.version, TUpdateArgs::ProgramVersion);
    TUpdateArgs::VersionText(answer.version);
    return 0;
}
