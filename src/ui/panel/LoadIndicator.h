#pragma once

#include <QObject>
#include <QString>

#include <functional>

class THttpThread;

// The main panel's loading and error indicators as one object, shared by the panel (which
// draws them), its pages (which show them around their requests) and any stand-in host of a
// test. Showing the loading indicator hides the error one; the error hides the loading one.
class TLoadIndicator : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static QString LoadingText();

    void ShowLoadTips(bool visible, const QString& text);
    void ShowLoadError();
    // Binds the indicators to a list request's worker about to be started: the loading
    // indicator shows at once and while the answer arrives, hides when it has arrived; an error
    // shows the error indicator (the message logged under "Error" and reported by
    // errorReported). With stillWanted, the indicators follow the worker only while it still
    // answers the page's latest request.
    void BindHttpIndicators(THttpThread* worker, std::function<bool()> stillWanted = {});

    bool Loading() const { return FLoading; }
    bool Error() const { return FError; }
    QString Text() const { return FText; }

Q_SIGNALS:
    // Loading, error or text changed.
    void changed();
    // The error indicator was shown (each time, also when it was up already).
    void errorShown();
    void errorReported(const QString& message);

private:
    bool FLoading = false;
    bool FError = false;
    QString FText;
};
