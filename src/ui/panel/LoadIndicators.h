#pragma once

#include <QObject>
#include <QString>

class QTimer;
class QWidget;
class TTextLabel;

// The main panel's two indicators over its pages: "正在加载中..." with its busy wheel while a
// list is on its way, and the red line "很遗憾，从网络加载出错啦！" when it failed. Both lie over
// the pages, transparent, and let the mouse through; the panel's layout table places them by
// name. When the page in view shows its kept answer instead (its offline mark is up), the red
// line would cover the rows: it goes after a moment, and the mark stays.
class TLoadIndicators : public QObject
{
    Q_OBJECT

public:
    static constexpr int KeptAnswerErrorMs = 3000;

    explicit TLoadIndicators(QWidget* body);

    void ShowLoadTips(bool visible, const QString& text);
    void ShowLoadError();

    bool LoadTipsVisible() const;
    bool LoadErrorVisible() const;
    QString LoadTipsText() const;

private:
    bool KeptAnswerInView() const;

    QWidget* FBody;
    QWidget* pnl_Loadtips = nullptr;
    TTextLabel* Text_LoadTips = nullptr;
    QWidget* pnl_LoadErrorTips = nullptr;
    QTimer* FErrorFade = nullptr;
};
