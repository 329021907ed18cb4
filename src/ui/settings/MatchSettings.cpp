/*
 * Builds the match-tracking section inside a given section widget and routes the changes the
 * member makes into FConfig. The controls are a tracking checkbox, a game-folder field with a
 * browse button, a show-page checkbox and a status label. Fill loads stored values with FFilling
 * raised so the handlers wired in Connect stay quiet. Turning tracking on for the first time waits
 * for a consent dialog's answer. The folder can be typed or picked in a file dialog, and either
 * way changed is emitted. ShowStatus is driven from outside and puts a found folder into the
 * field's placeholder and tooltip.
 */
#include "MatchSettings.h"

#include "GameProcess.h"
#include "HsConfig.h"
#include "OptionWidgets.h"
#include "TextLabel.h"
#include "uMatchTips.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>

namespace {

// This is the folder field's placeholder while nothing was found; ShowStatus restores it whenever
// foundFolder is empty.
const char* const AutoFind = "自动查找";

} // namespace

TMatchSettings::TMatchSettings(THsConfig& config, QWidget* section, QWidget* dialogOwner)
    : QObject(section), FConfig(config), FDialogOwner(dialogOwner)
{
    // Connect dereferences the pointers Build sets, so the order of these two calls matters.
    Build(section);
    Connect();
}

void TMatchSettings::Build(QWidget* section)
{
    chk_MatchTrack = OptionWidgets::CheckBox(section, "chk_MatchTrack", {118, -1, 260, 19},
                                             QStringLiteral("从游戏日志记录对局中的卡牌"));
    OptionWidgets::Text(section, {85, 24, 80, 23}, QStringLiteral("游戏文件夹："));
    edt_MatchFolder = new QLineEdit(section);
    edt_MatchFolder->setObjectName(QStringLiteral("edt_MatchFolder"));
    edt_MatchFolder->setGeometry(160, 24, 185, 23);
    edt_MatchFolder->setFont(TTextLabel::YaHei(12));
    edt_MatchFolder->setPlaceholderText(QString::fromUtf8(AutoFind));
    btn_MatchFolder = new QPushButton(QStringLiteral("选择"), section);
    btn_MatchFolder->setObjectName(QStringLiteral("btn_MatchFolder"));
    btn_MatchFolder->setGeometry(350, 24, 55, 23);
    btn_MatchFolder->setFont(TTextLabel::YaHei(12));
    btn_MatchFolder->setFocusPolicy(Qt::NoFocus);
    chk_MatchShowPage = OptionWidgets::CheckBox(section, "chk_MatchShowPage", {118, 54, 193, 19},
                                                QStringLiteral("对局开始时显示对局页"));
    lbl_MatchStatus = OptionWidgets::Text(section, {85, 78, 320, 60}, QString());
    lbl_MatchStatus->setObjectName(QStringLiteral("lbl_MatchStatus"));
    lbl_MatchStatus->setTextFormat(Qt::PlainText); // a refusal may quote a path of the prefix
    // With word wrap the 320 by 60 label holds several lines of status.
    lbl_MatchStatus->setWordWrap(true);
    lbl_MatchStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TMatchSettings::Connect()
{
    // The member's changes only: filling the controls sets FFilling.
    connect(chk_MatchTrack, &QCheckBox::toggled, this, [this] {
        if (!FFilling)
            TrackChanged();
    });
    connect(chk_MatchShowPage, &QCheckBox::toggled, this, [this] {
        if (!FFilling)
            FConfig.Set(&THSConfigVar::HS_MatchShowPage, chk_MatchShowPage->isChecked());
    });
    connect(edt_MatchFolder, &QLineEdit::editingFinished, this, [this] {
        // The text is trimmed before the compare, so leaving the field unedited or only adding
        // surrounding spaces stores nothing and emits nothing.
        const QString folder = edt_MatchFolder->text().trimmed();
        if (FFilling || folder == FConfig.Config.HS_MatchGameFolder)
            return;
        FConfig.Set(&THSConfigVar::HS_MatchGameFolder, folder);
        Q_EMIT changed();
    });
    connect(btn_MatchFolder, &QPushButton::clicked, this, &TMatchSettings::ChooseFolder);
}

void TMatchSettings::Fill()
{
    FFilling = true;
    chk_MatchTrack->setChecked(FConfig.Config.HS_MatchTrack);
    chk_MatchShowPage->setChecked(FConfig.Config.HS_MatchShowPage);
    // QLineEdit::setText does not emit editingFinished, so this line would not store anything even
    // without the flag.
    edt_MatchFolder->setText(FConfig.Config.HS_MatchGameFolder);
    FFilling = false;
}

void TMatchSettings::ShowStatus(const QString& text, const QString& foundFolder)
{
    lbl_MatchStatus->setText(text);
    if (foundFolder.isEmpty()) {
        edt_MatchFolder->setPlaceholderText(QString::fromUtf8(AutoFind));
        edt_MatchFolder->setToolTip(QString());
        return;
    }
    // The folder's name comes from the prefix's registry: shown as text, never as markup.
    // The field is narrow: the home folder as "~", the middle left out, the whole in the tip.
    const QString home = QDir::homePath();
    const QString brief =
        foundFolder.startsWith(home + QLatin1Char('/')) ? QLatin1Char('~') + foundFolder.mid(home.size()) : foundFolder;
    // width() is read at call time, so a status shown right after Build elides against the field's
    // built width of 185.
    const int room = edt_MatchFolder->width() - 10;
    edt_MatchFolder->setPlaceholderText(
        edt_MatchFolder->fontMetrics().elidedText(QStringLiteral("自动找到：") + brief, Qt::ElideMiddle, room));
    edt_MatchFolder->setToolTip(
        Qt::convertFromPlainText(QStringLiteral("自动找到：") + foundFolder, Qt::WhiteSpaceNoWrap));
}

void TMatchSettings::TrackChanged()
{
    // Unticking is stored at once and never asks anything.
    if (!chk_MatchTrack->isChecked()) {
        FConfig.Set(&THSConfigVar::HS_MatchTrack, false);
        Q_EMIT changed();
        return;
    }
    // Once consent has been stored, ticking again stores true without the question.
    if (FConfig.Config.HS_MatchConsented) {
        FConfig.Set(&THSConfigVar::HS_MatchTrack, true);
        Q_EMIT changed();
        return;
    }
    // The first time: the player is told what will be written, and decides.
    auto* ask = new Tfrm_MatchTips(TGameProcess::IsRunning(), FDialogOwner);
    ask->setAttribute(Qt::WA_DeleteOnClose);
    connect(ask, &QDialog::finished, this, [this](int result) {
        const bool agreed = result == Tfrm_MatchTips::ResultAgree;
        // Any result other than ResultAgree counts as a refusal: consent and tracking are both
        // stored false.
        FConfig.Set(&THSConfigVar::HS_MatchConsented, agreed);
        FConfig.Set(&THSConfigVar::HS_MatchTrack, agreed);
        // The box is set under FFilling so its toggled handler does not re-enter TrackChanged and
        // ask again.
        FFilling = true;
        chk_MatchTrack->setChecked(agreed);
        FFilling = false;
        // A refusal emits nothing.
        if (agreed)
            Q_EMIT changed();
    });
    ask->OpenOver(FDialogOwner);
}

void TMatchSettings::ChooseFolder()
{
    // The dialog opens at the stored folder and, being created with new and WA_DeleteOnClose,
    // frees itself after closing.
    auto* dialog = new QFileDialog(FDialogOwner, QStringLiteral("选择游戏文件夹"), FConfig.Config.HS_MatchGameFolder);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& folder) {
        // setText does not trigger editingFinished, so the folder is stored exactly once, on the
        // next line.
        edt_MatchFolder->setText(folder);
        FConfig.Set(&THSConfigVar::HS_MatchGameFolder, folder);
        Q_EMIT changed();
    });
    dialog->open();
}
