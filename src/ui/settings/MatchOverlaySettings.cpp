/*
 * Builds the match overlay section inside a given section widget and keeps its controls and the
 * configuration in step. The controls are a main checkbox, two side checkboxes and two percent
 * spin boxes. Every toggle or value change runs Store, which first sets the enabled state of the
 * dependent controls, then writes all five values at once and emits changed. Fill loads the stored
 * options with FFilling raised, so the resulting Store calls write nothing.
 */
#include "MatchOverlaySettings.h"

#include "HsConfig.h"
#include "MatchOverlayOptions.h"
#include "OptionWidgets.h"
#include "TextLabel.h"

#include <QCheckBox>
#include <QSpinBox>

// QObject(section) makes the section widget this object's parent, so it is deleted with the
// section; FConfig is only referenced and must outlive it.
TMatchOverlaySettings::TMatchOverlaySettings(THsConfig& config, QWidget* section) : QObject(section), FConfig(config)
{
    // Build has to come first: the two loops below dereference the control pointers it fills in.
    Build(section);
    for (QCheckBox* box : {chk_MatchOverlay, chk_MatchOverlayDeck, chk_MatchOverlayOpponent})
        connect(box, &QCheckBox::toggled, this, &TMatchOverlaySettings::Store);
    for (QSpinBox* box : {edt_MatchOverlayOpacity, edt_MatchOverlayScale})
        connect(box, &QSpinBox::valueChanged, this, &TMatchOverlaySettings::Store);
}

void TMatchOverlaySettings::Build(QWidget* section)
{
    chk_MatchOverlay = OptionWidgets::CheckBox(section, "chk_MatchOverlay", {118, -1, 260, 19},
                                               QStringLiteral("在游戏画面上显示对局浮窗"));
    chk_MatchOverlayDeck =
        OptionWidgets::CheckBox(section, "chk_MatchOverlayDeck", {118, 24, 120, 19}, QStringLiteral("我的牌库"));
    chk_MatchOverlayOpponent =
        OptionWidgets::CheckBox(section, "chk_MatchOverlayOpponent", {243, 24, 120, 19}, QStringLiteral("对手的牌"));
    OptionWidgets::Text(section, {118, 50, 60, 23}, QStringLiteral("不透明度"));
    // The ranges come from TMatchOverlayOptions, so a stored value outside them is clamped by
    // QSpinBox::setValue when Fill loads it.
    edt_MatchOverlayOpacity = Percent(section, "edt_MatchOverlayOpacity", {178, 50, 64, 23},
                                      TMatchOverlayOptions::MinOpacity, TMatchOverlayOptions::MaxOpacity);
    OptionWidgets::Text(section, {255, 50, 40, 23}, QStringLiteral("大小"));
    edt_MatchOverlayScale = Percent(section, "edt_MatchOverlayScale", {295, 50, 64, 23}, TMatchOverlayOptions::MinScale,
                                    TMatchOverlayOptions::MaxScale);
}

QSpinBox* TMatchOverlaySettings::Percent(QWidget* section, const char* name, const QRect& rect, int min, int max)
{
    auto* box = new QSpinBox(section);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(rect);
    box->setFont(TTextLabel::YaHei(12));
    box->setRange(min, max);
    box->setSingleStep(5);
    box->setSuffix(QStringLiteral("%"));
    return box;
}

void TMatchOverlaySettings::Fill()
{
    const TMatchOverlayOptions options = TMatchOverlayOptions::FromConfig(FConfig.Config);
    FFilling = true;
    chk_MatchOverlay->setChecked(options.enabled);
    chk_MatchOverlayDeck->setChecked(options.deck);
    chk_MatchOverlayOpponent->setChecked(options.opponent);
    edt_MatchOverlayOpacity->setValue(options.opacity);
    edt_MatchOverlayScale->setValue(options.scale);
    FFilling = false;
    // EnableSides is called again after the flag drops because setChecked emits nothing when the
    // box already holds that state, so Store may not have run during the load.
    EnableSides();
}

void TMatchOverlaySettings::EnableSides()
{
    for (QWidget* part : std::initializer_list<QWidget*>{chk_MatchOverlayDeck, chk_MatchOverlayOpponent,
                                                         edt_MatchOverlayOpacity, edt_MatchOverlayScale})
        part->setEnabled(chk_MatchOverlay->isChecked());
}

// Every write of this section's settings.
void TMatchOverlaySettings::Store()
{
    // This runs before the FFilling check, so the dependent controls follow the main box during
    // Fill as well.
    EnableSides();
    if (FFilling)
        return;
    FConfig.Set(&THSConfigVar::HS_MatchOverlay, chk_MatchOverlay->isChecked());
    // The boxes show what is visible, but the keys record what is hidden, hence the negations:
    // ticking the deck box stores HS_MatchOverlayHideDeck = false.
    FConfig.Set(&THSConfigVar::HS_MatchOverlayHideDeck, !chk_MatchOverlayDeck->isChecked());
    FConfig.Set(&THSConfigVar::HS_MatchOverlayHideOpponent, !chk_MatchOverlayOpponent->isChecked());
    FConfig.Set(&THSConfigVar::HS_MatchOverlayOpacity, qint32(edt_MatchOverlayOpacity->value()));
    FConfig.Set(&THSConfigVar::HS_MatchOverlayScale, qint32(edt_MatchOverlayScale->value()));
    Q_EMIT changed();
}
