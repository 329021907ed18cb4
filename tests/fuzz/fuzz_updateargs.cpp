// The updater's command line: the input split at NUL bytes into arguments. Whatever is parsed is
// built back into seven arguments that parse to the same values.
#include "FuzzInput.h"

#include "UpdateArgs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QStringList arguments;
    for (const QByteArray& part : FuzzBytes(data, size).split('\0'))
        arguments << QString::fromLocal8Bit(part);
    const std::optional<TUpdateArgs> args = TUpdateArgs::Parse(arguments);
    FUZZ_CHECK(args.has_value() == (arguments.size() == TUpdateArgs::ArgCount));
    if (!args)
        return 0;
    const QStringList built = args->Build();
    FUZZ_CHECK(built.size() == TUpdateArgs::ArgCount);
    const std::optional<TUpdateArgs> again = TUpdateArgs::Parse(built);
    FUZZ_CHECK(again && again->checkUrl == args->checkUrl && again->zipUrl == args->zipUrl &&
               again->restartProgram == args->restartProgram && again->showWindow == args->showWindow &&
               again->mainWindow == args->mainWindow);
    return 0;
}
