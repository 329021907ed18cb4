#include "LoadIndicator.h"

#include "HttpThread.h"
#include "LogCategories.h"

QString TLoadIndicator::LoadingText()
{
    return QStringLiteral("正在加载中...");
}

void TLoadIndicator::ShowLoadTips(bool visible, const QString& text)
{
    FLoading = visible;
    FText = text;
    FError = false;
    Q_EMIT changed();
}

void TLoadIndicator::ShowLoadError()
{
    FLoading = false;
    FText = LoadingText();
    FError = true;
    Q_EMIT changed();
    Q_EMIT errorShown();
}

void TLoadIndicator::BindHttpIndicators(THttpThread* worker, std::function<bool()> stillWanted)
{
    auto current = [stillWanted] { return !stillWanted || stillWanted(); };
    // The request is on its way: the indicator shows now, not only once the answer's body
    // begins to arrive, so a slow server does not leave an empty list without a word.
    ShowLoadTips(true, LoadingText());
    worker->SetOnStart([this, current](THttpThread*) {
        if (current())
            ShowLoadTips(true, LoadingText());
    });
    worker->SetOnFinish([this, current](THttpThread*) {
        if (current())
            ShowLoadTips(false, LoadingText());
    });
    worker->SetOnError([this, current](THttpThread*, const QString& message) {
        if (!current())
            return;
        ShowLoadError();
        qCDebug(lcUi).noquote() << "Error" << message;
        Q_EMIT errorReported(message);
    });
}
