// mirvahs-demo-site: the demo site on 127.0.0.1 (content, forum, download host and zone site on one
// port), or, with "sign", the signer of update archives.

#include "DemoOptions.h"
#include "DemoServer.h"
#include "UpdateSigner.h"

#include "PrivateRuntimeDir.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <sodium.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

int signArchive(const DemoOptions& options)
{
    QFile file(options.archiveFile);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "mirvahs-demo-site: cannot read %s: %s\n", qPrintable(options.archiveFile),
                     qPrintable(file.errorString()));
        return 1;
    }
    const UpdateSigner signer(options.keySeed);
    std::printf("%s\n", signer.versionAnswer(file.readAll(), options.releaseVersion).constData());
    std::fprintf(stderr, "UpdatePublicKey=%s\n", signer.publicKey().toBase64().constData());
    return 0;
}

// A display-less server has no session runtime directory; Qt's note about it is noise here.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    if (sodium_init() < 0) {
        std::fprintf(stderr, "mirvahs-demo-site: libsodium cannot start\n");
        return 1;
    }
    // Termination requests are taken by one thread below; block them before any thread starts.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    DemoOptions options;
    QString error;
    if (!options.parse(arguments, &error)) {
        if (!error.isEmpty())
            std::fprintf(stderr, "mirvahs-demo-site: %s\n", qPrintable(error));
        std::fprintf(stderr, "%s", qPrintable(DemoOptions::usage()));
        return error.isEmpty() ? 0 : 2;
    }
    if (options.signMode)
        return signArchive(options);

    // Pictures are drawn without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    TPrivateRuntimeDir::Ensure();
    QGuiApplication app(argc, argv);

    DemoServer server(options);
    if (!server.start(&error)) {
        std::fprintf(stderr, "mirvahs-demo-site: %s\n", qPrintable(error));
        return 1;
    }
    if (!options.deployFile.isEmpty() && !server.writeDeploy(options.deployFile, &error)) {
        std::fprintf(stderr, "mirvahs-demo-site: cannot write %s: %s\n", qPrintable(options.deployFile),
                     qPrintable(error));
        return 1;
    }
    // The base URL first, then the admin endpoints' token (tests and scripts read both lines).
    std::printf("%s\nadmin token: %s\n", qPrintable(server.baseUrl()), qPrintable(server.adminToken()));
    std::fflush(stdout);

    // A stop request may arrive before the server listens: keep asking until run() has ended.
    std::atomic<bool> finished = false;
    std::thread stopper([&server, &finished, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        while (!finished) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    server.run();
    finished = true;
    // Lets the waiting thread go when no stop request came.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return 0;
}
