#pragma once

#include "AppPaths.h"
#include "DeploySettings.h"
#include "UpdateArgs.h"

#include <QPixmap>
#include <QStringList>
#include <QWidget>

class QLabel;
class QTimer;
class TProgressPicture;
class TUpdateFlow;

// The updater's only window: a small borderless panel, always on top, that may stay hidden the
// whole time. It shows the statuses of the update flow, asks the question, counts down and ends
// the program.
class TUpdateWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 325;
    static constexpr int ClientHeight = 165;

    // paths: the program's folders (decided by the updater's entry); deploy: where updates come
    // from and the key they are signed with.
    TUpdateWindow(const TAppPaths& paths, const TDeploySettings& deploy, QWidget* parent = nullptr);
    ~TUpdateWindow() override;

    // `arguments` without the program name. Anything but seven of them: nothing starts and the
    // answer is false.
    bool Begin(const QStringList& arguments);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* lbl_CheckMsg = nullptr;
    QLabel* lbl_Progress = nullptr;
    TProgressPicture* img_Progress = nullptr;
    QLabel* lbl_closetips = nullptr;
    QTimer* Timer2 = nullptr;
    QPixmap FBackground;

    TUpdateArgs FArgs;
    TAppPaths FPaths;
    TDeploySettings FDeploy;
    TUpdateFlow* FFlow = nullptr;
    int FCloseCount = 0;

    void DoHttpMessage(const QString& text, int kind);
    void DoHttpProgress(int percent, int kind);
    void StartCloseCountdown();
    void Timer2Timer();
    void VCLUnZip1StartUnZip(const QString& name);
    void VCLUnZip1UnZipComplete();

    void showCheckMsg(const QString& text, bool error);
    void askQuestion(const QString& text);
    void reportError(const QString& text);
    void tellPackageManaged(const QString& text);
    void installUpdate(const QString& text);
    void terminate();
};
