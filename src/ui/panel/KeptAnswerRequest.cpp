/*
 * Replaces a worker's data and error handlers with closures that share one TBinding, so that a
 * fresh answer, an unreadable one and a failure each choose between the fresh text, the stored
 * text and the offline mark. Both closures hold the binding through a shared_ptr, so it lives as
 * long as the worker keeps either handler.
 */
#include "KeptAnswerRequest.h"

#include "HttpThread.h"
#include "OfflineMark.h"

#include <QPointer>

namespace {

struct TBinding {
    QString url;
    TAnswerStore store;
    // QPointer turns to null if the mark is deleted with its page, and SetMark then does nothing.
    QPointer<TOfflineMark> mark;
    TKeptAnswerRequest::TJudge judge;
    TKeptAnswerRequest::TFill fill;
    std::function<bool()> stillWanted;
    // The error handler the worker had before Bind, still run after the kept answer is shown.
    THttpThread::THTTPErrorEvent pageError;

    // Without a predicate every answer counts as wanted.
    bool StillWanted() const { return !stillWanted || stillWanted(); }

    void SetMark(const QDateTime& keptAt) const
    {
        if (!mark)
            return;
        if (keptAt.isValid())
            mark->ShowKeptAt(keptAt);
        else
            mark->Clear();
    }

    // Shows the kept answer; false when there is none worth showing.
    bool ShowKept() const
    {
        const TAnswerStore::TKept kept = store.Find(url);
        const QString text = kept.found ? QString::fromUtf8(kept.body) : QString();
        // A stored answer is judged again; one that no longer earns Keep is not shown, and the
        // mark is cleared.
        if (!kept.found || judge(text) != TKeptAnswerRequest::TVerdict::Keep) {
            SetMark(QDateTime());
            return false;
        }
        SetMark(kept.keptAt);
        fill(text);
        return true;
    }
};

} // namespace

void TKeptAnswerRequest::Bind(THttpThread* worker, const TAnswerStore& store, TOfflineMark* mark, TJudge judge,
                              TFill fill, std::function<bool()> stillWanted, const QString& keyUrl)
{
    // worker->OnError() must be read here, before SetOnError below replaces it.
    auto binding =
        std::make_shared<TBinding>(TBinding{keyUrl.isEmpty() ? worker->URL() : keyUrl, store, mark, std::move(judge),
                                            std::move(fill), std::move(stillWanted), worker->OnError()});

    worker->SetOnDataFinish([binding](THttpThread* sender, const QString& data) {
        if (!binding->StillWanted())
            return;
        const TVerdict verdict = binding->judge(data);
        // fill runs for every verdict before the verdict is acted on, so the page handles even an
        // unreadable answer as usual.
        binding->fill(data);
        if (verdict != TVerdict::Unreadable) {
            if (verdict == TVerdict::Keep)
                binding->store.Keep(binding->url, data.toUtf8());
            binding->SetMark(QDateTime());
            return;
        }
        // An unreadable answer that has a kept one to stand in for it counts as a failure.
        if (binding->ShowKept() && binding->pageError)
            binding->pageError(sender, QStringLiteral("unreadable answer"));
    });

    worker->SetOnError([binding](THttpThread* sender, const QString& message) {
        if (binding->StillWanted())
            binding->ShowKept();
        if (binding->pageError)
            binding->pageError(sender, message);
    });
}
