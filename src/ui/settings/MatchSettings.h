#pragma once

#include <QObject>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class THsConfig;

// The settings window's "对局记牌" section: tracking on or off (the first time only after the
// player has agreed to what is written into the game's log.config), the game's folder, showing
// the match page when a match starts, and what became of the game's logs. Its controls are made
// in the section widget given; each change the member makes goes into the settings and is
// announced by changed.
class TMatchSettings : public QObject
{
    Q_OBJECT

public:
    // dialogOwner: the window the consent question and the folder dialog are shown over.
    TMatchSettings(THsConfig& config, QWidget* section, QWidget* dialogOwner);

    // The controls as the settings say (not a change of the member's).
    void Fill();
    // What became of the game's logs; foundFolder: the game folder found by itself, shown in
    // place of "自动查找" (empty when none was or one was chosen by hand).
    void ShowStatus(const QString& text, const QString& foundFolder);

    QCheckBox* TrackBox() const { return chk_MatchTrack; }
    QCheckBox* ShowPageBox() const { return chk_MatchShowPage; }
    QLineEdit* FolderEdit() const { return edt_MatchFolder; }
    QLabel* StatusLabel() const { return lbl_MatchStatus; }

Q_SIGNALS:
    void changed();

private:
    void Build(QWidget* section);
    void Connect();
    void TrackChanged();
    void ChooseFolder();

    THsConfig& FConfig;
    QWidget* FDialogOwner;
    bool FFilling = false;
    QCheckBox* chk_MatchTrack = nullptr;
    QCheckBox* chk_MatchShowPage = nullptr;
    QLineEdit* edt_MatchFolder = nullptr;
    QPushButton* btn_MatchFolder = nullptr;
    QLabel* lbl_MatchStatus = nullptr;
};
