/*
 * Shows one card's picture and details in a frameless, always-on-top tool window beside the main
 * panel. FillInfo records the card id, shows the cached picture or none, writes the texts, places
 * and shows the window, then asks the card picture cache for a download. The cache's pictureReady
 * signal reaches PictureReady, which shows a picture only while FCardId still names its card. The
 * skin artwork is set on the first show by LoadSkin, and the window hides when it loses activation
 * or is pressed.
 */
#include "uCardAndInfoPreview.h"

#include "CardPictureCache.h"
#include "LayoutTable.h"
#include "PfNames.h"
#include "PopupPlacement.h"
#include "SkinPicture.h"
#include "SkinWidgets.h"
#include "TextLabel.h"

#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>

#include <array>

namespace {

// The window's controls, in window coordinates.
const std::array<TLayoutEntry, 15> Layout = {{
    {"img_Card", 4, 8, 260, 365},
    {"Image1", 280, 27, 289, 46},
    {"Image2", 280, 71, 289, 190},
    {"Image3", 280, 258, 289, 114},
    {"lbl_CardName", 336, 48, 177, 25},
    {"lbl_des", 308, 75, 233, 46},
    {"lbl_cardtype", 307, 119, 173, 20},
    {"lbl_pf", 307, 140, 120, 20},
    {"lbl_dp", 307, 163, 94, 20},
    {"Image4", 405, 163, 17, 17},
    {"lbl_as", 307, 185, 94, 20},
    {"Image5", 405, 186, 17, 17},
    {"lbl_st", 307, 209, 238, 48},
    {"lbl_rarity", 376, 259, 97, 18},
    {"lbl_raritytxt", 376, 287, 97, 18},
}};

const QColor TextColour = QColor::fromRgba(0xFF000000);
const QColor DescriptionColour = QColor::fromRgba(0xFF5E1F01);
const QColor FlavourColour = QColor::fromRgba(0xFF72553F);

// The name is taken under "preview/": skin("dust.png") asks SkinWidgets::Skin for
// "preview/dust.png".
QPixmap skin(const char* file)
{
    return SkinWidgets::Skin(QStringLiteral("preview/") + QLatin1String(file));
}

struct TSkinEntry {
    const char* name;
    const char* file;
};

// Each name here must match a Layout entry and the picture child the constructor makes for it,
// since LoadSkin finds those children by name; Image4 and Image5 share one file.
const std::array<TSkinEntry, 5> SkinTable = {{
    {"Image1", "name_banner.png"},
    {"Image2", "info_panel.png"},
    {"Image3", "rarity_panel.png"},
    {"Image4", "dust.png"},
    {"Image5", "dust.png"},
}};

} // namespace

Tfrm_CardAndInfoPreview::Tfrm_CardAndInfoPreview(TCardPictureCache& cardCache, const TPfNames& names, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), FCardCache(cardCache),
      FPfNames(names)
{
    setObjectName(QStringLiteral("frm_CardAndInfoPreview"));
    setWindowTitle(QStringLiteral("frm_CardAndInfoPreview"));
    setAttribute(Qt::WA_TranslucentBackground);
    // With delete-on-close off, the close in mousePressEvent only hides the window, so the object
    // and its card id stay for the next FillInfo.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(ClientWidth, ClientHeight);

    // Pictures first, so the texts lie over them. Their artwork is decoded when the window is
    // first shown (LoadSkin): most sessions never open it.
    img_Card = new TSkinPicture(QStringLiteral("img_Card"), QPixmap(), TSkinPicture::TWrap::Stretch, this);
    // These pictures are kept in no field: LoadSkin finds them again by object name.
    for (const TSkinEntry& entry : SkinTable)
        new TSkinPicture(QLatin1String(entry.name), QPixmap(), TSkinPicture::TWrap::Stretch, this);

    lbl_CardName = MakeLabel("lbl_CardName", 14, TextColour, Qt::AlignCenter, true);
    lbl_des = MakeLabel("lbl_des", 13, DescriptionColour, Qt::AlignLeft | Qt::AlignTop, false, true);
    lbl_cardtype = MakeLabel("lbl_cardtype", 12, TextColour, Qt::AlignLeft | Qt::AlignVCenter);
    lbl_pf = MakeLabel("lbl_pf", 12, TextColour, Qt::AlignLeft | Qt::AlignVCenter);
    lbl_dp = MakeLabel("lbl_dp", 12, TextColour, Qt::AlignLeft | Qt::AlignVCenter);
    lbl_as = MakeLabel("lbl_as", 12, TextColour, Qt::AlignLeft | Qt::AlignVCenter);
    lbl_st = MakeLabel("lbl_st", 12, FlavourColour, Qt::AlignLeft | Qt::AlignTop, false, true);
    lbl_rarity = MakeLabel("lbl_rarity", 12, TextColour, Qt::AlignCenter);
    lbl_raritytxt = MakeLabel("lbl_raritytxt", 12, Qt::white, Qt::AlignCenter);

    // The table runs after every control exists; SetCardPicture later fits pictures to the size
    // this gives img_Card.
    TLayoutTable::Apply(this, Layout);

    connect(&FCardCache, &TCardPictureCache::pictureReady, this, &Tfrm_CardAndInfoPreview::PictureReady);
}

Tfrm_CardAndInfoPreview::~Tfrm_CardAndInfoPreview() = default;

TTextLabel* Tfrm_CardAndInfoPreview::MakeLabel(const char* name, int pixelSize, const QColor& colour,
                                               Qt::Alignment alignment, bool bold, bool wrap)
{
    // Every label trims by character; wrap stays off unless asked, as for the description and
    // flavour text.
    auto* label = new TTextLabel(QLatin1String(name), TTextLabel::YaHei(pixelSize, bold), colour, this);
    label->SetAlignment(alignment);
    label->SetWordWrap(wrap);
    label->SetTrimming(TTextLabel::TTrimming::Character);
    return label;
}

void Tfrm_CardAndInfoPreview::FillInfo(const TCardInfoRec& AInfo)
{
    // Set before anything else, so that a pictureReady still due for the previous card no longer
    // matches and is ignored.
    FCardId = AInfo.m_id;

    // 1. The cached picture. Without one (none yet, or a cache file that is no picture) the
    // window shows no picture until the download brings it: never the previous card's.
    bool cached = false;
    // The returned image is used only when the flag says it came from the cache.
    const QImage picture = FCardCache.Cached(AInfo.m_id, &cached);
    SetCardPicture(cached ? picture : QImage());

    // 2. The texts.
    lbl_CardName->SetText(AInfo.m_cn);
    lbl_des->SetText(AInfo.m_ds);
    lbl_cardtype->SetText(QStringLiteral("卡牌类型：") + AInfo.m_tp);
    lbl_pf->SetText(QStringLiteral("职业：") + FPfNames.GetPfName(AInfo.m_pfid));
    lbl_dp->SetText(QStringLiteral("分解获得：%1").arg(AInfo.m_dp));
    lbl_as->SetText(QStringLiteral("合成需要：%1").arg(AInfo.m_as));
    lbl_st->SetText(AInfo.m_st);
    lbl_rarity->SetText(AInfo.m_ry_lv);
    lbl_raritytxt->SetText(AInfo.m_ry_txt);

    // 3. Beside the main panel, shown.
    if (QWidget* panel = MainPanel())
        PlaceBeside(panel->geometry());
    // The first show runs showEvent, and with it LoadSkin, before the window is painted.
    if (!isVisible())
        show();
    raise();
    activateWindow();

    // 4. The download; its picture shows when it comes (PictureReady), while its card is still
    // the one on show.
    if (!cached && !FCardCache.Download(AInfo.m_id)) {
        // The cache file appeared in the meantime.
        const QImage appeared = FCardCache.Cached(AInfo.m_id);
        // Only a picture that really decoded replaces the empty one shown in step 1.
        if (!appeared.isNull())
            SetCardPicture(appeared);
    }
}

// Connected to the cache in the constructor, so it fires for every download, not only this
// window's.
void Tfrm_CardAndInfoPreview::PictureReady(int cardId, const QImage& image)
{
    // A late picture shows only while its card is still the one on show; otherwise it has
    // only filled its own cache file.
    if (cardId == FCardId && !image.isNull())
        SetCardPicture(image);
}

void Tfrm_CardAndInfoPreview::SetCardPicture(const QImage& picture)
{
    FCardPicture = picture;
    // The box is img_Card's size from Layout, 260 by 365.
    const QSize box(img_Card->width(), img_Card->height());
    QPixmap shown = QPixmap::fromImage(picture);
    // A picture of another size keeps its proportions inside the box.
    if (shown.size() != box && !shown.isNull()) {
        QPixmap fitted(box);
        fitted.fill(Qt::transparent);
        const QPixmap scaled = shown.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&fitted);
        painter.drawPixmap((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2, scaled);
        painter.end();
        shown = fitted;
    }
    // A null picture gives a null pixmap, which clears the card box.
    img_Card->SetPicture(shown);
}

QString Tfrm_CardAndInfoPreview::LabelText(const QString& name) const
{
    // Searches all descendants; an unknown name gives an empty string.
    const auto* label = findChild<TTextLabel*>(name);
    return label ? label->Text() : QString();
}

QWidget* Tfrm_CardAndInfoPreview::MainPanel() const
{
    // When no panel is set, the first top-level widget named frm_HsMain is used; with neither,
    // FillInfo leaves the window where it is.
    if (FMainPanel)
        return FMainPanel;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window->objectName() == QLatin1String("frm_HsMain"))
            return window;
    return nullptr;
}

void Tfrm_CardAndInfoPreview::PlaceBeside(const QRect& panel)
{
    move(TPopupPlacement::Place(panel, size()));
}

void Tfrm_CardAndInfoPreview::LoadSkin()
{
    if (FSkinLoaded)
        return;
    FSkinLoaded = true;
    // The placeholder goes in only when no card picture has been set, so a picture that FillInfo
    // set before the first show is kept.
    if (FCardPicture.isNull())
        img_Card->SetPicture(skin("card_placeholder.png"));
    for (const TSkinEntry& entry : SkinTable)
        if (auto* picture = findChild<TSkinPicture*>(QLatin1String(entry.name), Qt::FindDirectChildrenOnly))
            picture->SetPicture(skin(entry.file));
}

void Tfrm_CardAndInfoPreview::showEvent(QShowEvent* event)
{
    LoadSkin();
    QWidget::showEvent(event);
}

void Tfrm_CardAndInfoPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source composition replaces the pixels instead of blending them, so with the translucent
    // background only the child pictures and labels are seen.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
}

void Tfrm_CardAndInfoPreview::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    close();
}

void Tfrm_CardAndInfoPreview::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Checked after the base handling: once another window becomes active, the visible preview
    // hides, and the next FillInfo shows it again.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        hide();
}
