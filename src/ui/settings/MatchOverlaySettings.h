#pragma once

#include <QObject>

class QCheckBox;
class QSpinBox;
class QWidget;
class THsConfig;

// The settings window's "对局浮窗" section: the overlay over the game on or off, each of its
// sides, its opacity and its scale. Every change the member makes is stored by one function
// (Store) and announced by changed.
class TMatchOverlaySettings : public QObject
{
    Q_OBJECT

public:
    TMatchOverlaySettings(THsConfig& config, QWidget* section);

    // The controls as the settings say (not a change of the member's).
    void Fill();

    QCheckBox* OverlayBox() const { return chk_MatchOverlay; }
    QCheckBox* DeckBox() const { return chk_MatchOverlayDeck; }
    QCheckBox* OpponentBox() const { return chk_MatchOverlayOpponent; }
    QSpinBox* OpacityBox() const { return edt_MatchOverlayOpacity; }
    QSpinBox* ScaleBox() const { return edt_MatchOverlayScale; }

Q_SIGNALS:
    void changed();

private:
    void Build(QWidget* section);
    QSpinBox* Percent(QWidget* section, const char* name, const QRect& rect, int min, int max);
    void Store();
    void EnableSides();

    THsConfig& FConfig;
    bool FFilling = false;
    QCheckBox* chk_MatchOverlay = nullptr;
    QCheckBox* chk_MatchOverlayDeck = nullptr;
    QCheckBox* chk_MatchOverlayOpponent = nullptr;
    QSpinBox* edt_MatchOverlayOpacity = nullptr;
    QSpinBox* edt_MatchOverlayScale = nullptr;
};
