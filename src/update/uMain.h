#pragma once

#include "UpdateArgs.h"

#include <QPixmap>
#include <QStringList>
#include <QWidget>

class QLabel;
class QTimer;
class TProgressPicture;
class TUpdateExtractor;
namespace Updater {
class THttpThread;
}

// The updater's only window: a small borderless panel, always on top, that may stay hidden the
// whole time. It runs the worker, shows its statuses, tells the main program to close, waits for
// it, unpacks the archive and starts the program again.
class Tfrm_Main : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 325;
    static constexpr int ClientHeight = 165;
    // How long the main program may take to end after message 1321 before the update is given up.
    static constexpr int MainProgramWaitMs = 20000;
    // How long the saved archive may take to appear: rounds of a pause.
    static constexpr int ArchiveWaitRounds = 20;
    static constexpr int ArchiveWaitStepMs = 300;

    // `arguments` without the program name. Anything but seven of them: nothing starts and
    // Started() is false.
    explicit Tfrm_Main(const QStringList& arguments, QWidget* parent = nullptr);
    ~Tfrm_Main() override;

    bool Started() const { return FStarted; }
    // Ends the worker before the window goes (called once the event loop has ended); false when
    // it would not end, and the process must then end without running destructors.
    bool Shutdown();

    // The temporary directory without its trailing separator, then "/mirvahs.zip".
    static QString ArchiveFile();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* lbl_CheckMsg = nullptr;
    QLabel* lbl_Progress = nullptr;
    TProgressPicture* img_Progress = nullptr;
    QLabel* lbl_closetips = nullptr;
    QTimer* Timer2 = nullptr;
    TUpdateExtractor* FExtractor = nullptr;
    QPixmap FBackground;

    TUpdateArgs FArgs;
    QString FRestartProgram;
    Updater::THttpThread* FHttp = nullptr;
    int FCloseCount = 0;
    bool FStarted = false;

    void DoHttpMessage(const QString& text, int kind);
    void DoHttpProgress(int percent, int kind);
    void StartCloseCountdown();
    void Timer2Timer();
    void VCLUnZip1StartUnZip(const QString& name);
    void VCLUnZip1UnZipComplete();

    void showCheckMsg(const QString& text, bool error);
    void reportError(const QString& text);
    void installUpdate(const QString& text);
    bool waitForMainProgram(qint64 pid, quint64 window);
    void pause(int ms);
    void terminate();
};
