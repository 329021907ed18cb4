#pragma once

#include "AnswerStore.h"

#include <QString>

#include <functional>

class THttpThread;
class TOfflineMark;

// A list request whose last good answer is kept on disk, so that its page still has something
// to show when the site is down. A good answer is kept and removes the page's offline mark. When
// the request fails (no connection, time-out, an error status) or its answer cannot be read, the
// kept answer is shown as if it had just arrived, the page's error handler runs as it would
// have, and the mark says when the shown answer was kept. Without a kept answer the failure is
// what it always was.
class TKeptAnswerRequest
{
public:
    TKeptAnswerRequest() = delete;

    // What an answer is worth: kept and shown, shown without being kept (a readable answer with
    // nothing to keep), or unreadable (the kept one is shown instead).
    enum class TVerdict { Keep, Skip, Unreadable };
    using TJudge = std::function<TVerdict(const QString& text)>;
    using TFill = std::function<void(const QString& text)>;

    // Sets the worker's data handler and wraps its error handler: call it once the page has
    // bound its indicators and before Start. fill is the page's handler of an answer; it runs
    // for every answer, also an unreadable one, so that the page does what it always does with
    // it. Nothing happens while stillWanted says the worker no longer answers the page's latest
    // request. keyUrl, when given, names the kept answer instead of the worker's URL (requests
    // that differ only in what does not matter to the page share one kept answer).
    static void Bind(THttpThread* worker, const TAnswerStore& store, TOfflineMark* mark, TJudge judge, TFill fill,
                     std::function<bool()> stillWanted = {}, const QString& keyUrl = {});

    // The verdict of a list whose parser says whether it could read the answer.
    static TVerdict ReadableIf(bool readable) { return readable ? TVerdict::Keep : TVerdict::Unreadable; }
};
