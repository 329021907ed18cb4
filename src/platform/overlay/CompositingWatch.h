#pragma once

#include "X11Link.h"

#include <QObject>

// Whether a compositing manager runs on the display: the owner of the screen's
// "_NET_WM_CM_S<n>" selection. A change of owner is read from the display (XFixes); without
// that extension the owner is asked again at each Check.
class TCompositingWatch : public QObject
{
    Q_OBJECT

public:
    explicit TCompositingWatch(TX11Link& link, QObject* parent = nullptr);

    // Starts (or stops) reading the owner's changes; starting asks the owner at once.
    void SetActive(bool active);
    bool Composited() const { return FComposited; }
    // Asks the owner now.
    void Check();

Q_SIGNALS:
    void changed(bool composited);

private:
    void OnEvent(const xcb_generic_event_t* event);
    quint32 Selection();

    TX11Link& FLink;
    bool FActive = false;
    bool FComposited = false;
    int FXFixesEvent = -1; // the first event of XFixes; -1 without it
};
