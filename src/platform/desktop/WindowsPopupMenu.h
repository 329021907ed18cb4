#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QAction;
class QMenu;

// A popup menu whose entries carry command ids, as the tray icon's menu needs: the chosen
// entry's id is delivered to the owner through `command`. UI thread only.
class TWindowsPopupMenu : public QObject
{
    Q_OBJECT

public:
    static constexpr int FirstMenuId = 20000;

    explicit TWindowsPopupMenu(QWidget* window, QObject* parent = nullptr);
    ~TWindowsPopupMenu() override;

    // Takes the next id (the counter goes up first) and appends an entry with it; a caption that
    // is "-" once blanks around it are trimmed appends a separator, which uses up its id too.
    int AddMenuItem(const QString& caption);
    // Appends an entry with exactly that id; the counter stays as it was.
    void AddMenuItemWithId(const QString& caption, int id);
    // Shows the menu at the screen point, or at the mouse cursor when both are -1; returns at
    // once, the choice arrives later through `command`.
    void Popup(int x, int y);

    int MenuId() const { return FMenuId; }
    QWidget* Window() const { return FMainHandle; }
    QMenu* Menu() const { return FMenuHandle.get(); }
    // The command id of an entry of the menu (0 for a separator).
    static int CommandId(const QAction* action);

Q_SIGNALS:
    void command(int id);

private:
    QPointer<QWidget> FMainHandle;
    std::unique_ptr<QMenu> FMenuHandle;
    int FMenuId = FirstMenuId;
};
