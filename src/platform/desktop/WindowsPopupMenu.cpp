/*
 * Wraps a QMenu owned by this object and stores an int command id in each action's data. The
 * menu's triggered signal is turned back into that id and re-emitted as command, so callers never
 * handle QAction. Ids come from a counter that starts at FirstMenuId.
 */
#include "WindowsPopupMenu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

TWindowsPopupMenu::TWindowsPopupMenu(QWidget* window, QObject* parent)
    : QObject(parent), FMainHandle(window), FMenuHandle(std::make_unique<QMenu>())
{
    connect(FMenuHandle.get(), &QMenu::triggered, this, [this](QAction* action) {
        const int id = CommandId(action);
        // A result of 0, for a separator or an entry added with id 0, is never emitted.
        if (id != 0)
            Q_EMIT command(id);
    });
}

TWindowsPopupMenu::~TWindowsPopupMenu() = default;

int TWindowsPopupMenu::AddMenuItem(const QString& caption)
{
    ++FMenuId;
    if (caption.trimmed() == QLatin1String("-"))
        FMenuHandle->addSeparator()->setData(0);
    else
        AddMenuItemWithId(caption, FMenuId);
    return FMenuId;
}

void TWindowsPopupMenu::AddMenuItemWithId(const QString& caption, int id)
{
    QAction* action = FMenuHandle->addAction(caption);
    action->setData(id);
}

void TWindowsPopupMenu::Popup(int x, int y)
{
    const QPoint at = (x == -1 && y == -1) ? QCursor::pos() : QPoint(x, y);
    FMenuHandle->popup(at);
}

int TWindowsPopupMenu::CommandId(const QAction* action)
{
    return action && !action->isSeparator() ? action->data().toInt() : 0;
}
