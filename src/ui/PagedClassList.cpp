/*
 * Builds a page that lists one class's entries a page at a time. It has a row of class buttons, a
 * list, and a bar with previous and next buttons, an "n/m页" hint and a share button. The current
 * page number lives in the list's tag, and FPfType holds the class. ViewByPf and both paging
 * clicks go through LoadPage, which clears the list and starts a request. Readable judges the
 * answer, HandleAnswer fills the list, PageURL supplies the address and Relayout places the
 * children. A serial counter lets only the newest request reach the list and the indicators.
 * SetPageCount stores the count without showing it; ShowPageHint writes it out.
 */
#include "PagedClassList.h"

#include "DeploySettings.h"
#include "HttpThread.h"
#include "KeptAnswerRequest.h"
#include "ListBox.h"
#include "Log.h"
#include "MainPanelHost.h"
#include "OfflineMark.h"
#include "PfButtons.h"
#include "SkinPicture.h"
#include "SkinWidgets.h"
#include "TextLabel.h"
#include "WindowFuncs.h"

#include <QPainter>

namespace {

const QColor PageColour = QColor::fromRgba(0xFFF6DCB5);

} // namespace

TPagedClassList::TPagedClassList(TMainPanelHost* host, const TNames& names, int rowHeight, QWidget* parent)
    : QWidget(parent), FHost(host), FButtonSuffix(names.buttonSuffix)
{
    setObjectName(names.page);

    auto* strip = new QWidget(this);
    strip->setObjectName(names.classStrip);
    FPfButtons = TPfButtons::Create(strip, FButtonSuffix);
    for (TBitmapStateButton* button : std::as_const(FPfButtons))
        connect(button, &TBitmapStateButton::clicked, this, [this, button] { PfButtonClick(button); });
    // Class 0's button starts selected; if no button matches, PfButton gives null and nothing is
    // selected.
    SelectPfButton(PfButton(0));
    FOfflineMark = new TOfflineMark(QRect(86, 106, 180, 12), QColor::fromRgba(0xFF464645), 10, strip);

    // Static, so the separator is loaded once and shared by every page; Tile repeats it along the
    // line.
    static const QPixmap line(QStringLiteral(":/skin/common/separator.png"));
    new TSkinPicture(names.classLine, line, TSkinPicture::TWrap::Tile, this);

    FList = new TListBox(TListBox::TLook::Parchment, this);
    FList->setObjectName(names.list);
    FList->SetItemHeight(rowHeight);
    // The tag is the page number, so the list starts on page 1.
    FList->SetTag(1);

    FBar = new QWidget(this);
    FBar->setObjectName(names.bar);
    new TSkinPicture(names.barLine, line, TSkinPicture::TWrap::Tile, FBar);
    FPrev = SkinWidgets::StripButton(FBar, names.prev, QStringLiteral(":/skin/common/btn_prev.png"),
                                     QStringLiteral("上一页"));
    connect(FPrev, &TBitmapStateButton::clicked, this, &TPagedClassList::PrevPageClick);
    FPageHint = new TTextLabel(names.pageHint, TTextLabel::YaHei(14), QColor::fromRgba(0xFF464645), FBar);
    FPageHint->SetAlignment(Qt::AlignCenter);
    // The hint is drawn at the buttons' disabled opacity.
    FPageHint->SetOpacity(TBitmapStateButton::DisabledOpacity);
    FPageHint->SetText(QStringLiteral("1/1页"));
    FNext = SkinWidgets::StripButton(FBar, names.next, QStringLiteral(":/skin/common/btn_next.png"),
                                     QStringLiteral("下一页"));
    connect(FNext, &TBitmapStateButton::clicked, this, &TPagedClassList::NextPageClick);

    FShare = new TBitmapStateButton(FBar);
    FShare->setObjectName(names.share);
    FShare->SetStripFile(QStringLiteral(":/skin/common/btn_light_103.png"), 3);
    FShare->SetText(QStringLiteral("分享牌组"));
    FShare->SetShowText(true);
    FShare->setFont(TTextLabel::YaHei(14));
    FShare->SetFontColor(QColor::fromRgba(0xFF5C1E10));
    FShare->SetDownCaptionColor(QColor::fromRgba(0xFF5C1E10));
    connect(FShare, &TBitmapStateButton::clicked, this, &TPagedClassList::ShareClick);
}

TPagedClassList::~TPagedClassList() = default;

void TPagedClassList::ViewByPf(int pfId)
{
    // Choosing a class starts again from page 1. LoadPage takes pfId directly, so setting FPfType
    // afterwards does not change the address.
    FList->SetTag(1);
    LoadPage(pfId, 1);
    FPfType = pfId;
}

void TPagedClassList::LoadPage(int pfId, int page)
{
    // Cleared at once, so rows of the old page don't stay up while the request runs.
    FList->ClearListBox();
    const QString url = PageURL(pfId, page);
    TLog::Log(url);
    // Only the latest request fills the list: an answer overtaken by a newer request (another
    // class or page chosen meanwhile) is dropped, so the list never mixes two pages.
    const int serial = ++FRequestSerial;
    THttpThread* worker = THttpThread::Create(url, this);
    // The indicators follow this worker only while its serial is still the latest.
    FHost->BindHttpIndicators(worker, [this, serial] { return serial == FRequestSerial; });
    // The same serial check drops an overtaken answer before HandleAnswer.
    TKeptAnswerRequest::Bind(
        worker, KeptAnswers(), FOfflineMark,
        [this](const QString& data) { return TKeptAnswerRequest::ReadableIf(Readable(data)); },
        [this](const QString& data) { HandleAnswer(data); }, [this, serial] { return serial == FRequestSerial; });
    // Started only after both bindings are in place.
    worker->Start();
}

// Only stores the count; ShowPageHint must be called for the hint to change.
void TPagedClassList::SetPageCount(int count)
{
    FPageCount = count;
}

void TPagedClassList::ShowPageHint()
{
    // Page 2 of 5 reads "2/5页".
    FPageHint->SetText(QStringLiteral("%1/%2页").arg(PageNumber()).arg(FPageCount));
}

void TPagedClassList::SelectPfButton(TBitmapStateButton* button)
{
    // The previous button is unselected unless it is the same one; a null button leaves none
    // selected.
    if (FSelected && FSelected != button)
        FSelected->SetSelect(false);
    FSelected = button;
    if (button)
        button->SetSelect(true);
}

void TPagedClassList::PfButtonClick(TBitmapStateButton* button)
{
    if (FSelected)
        FSelected->SetSelect(false);
    // A negative tag becomes class 0.
    ViewByPf(qMax(0, TPfButtons::Tag(button)));
    SelectPfButton(button);
}

void TPagedClassList::NextPageClick()
{
    const int page = PageNumber();
    // Stops at the last page: on page 3 of 3 nothing happens. The tag is set before the request,
    // so PageNumber already gives the requested page.
    if (page < FPageCount) {
        FList->SetTag(page + 1);
        LoadPage(FPfType, page + 1);
    }
}

void TPagedClassList::PrevPageClick()
{
    const int page = PageNumber();
    // Stops at page 1.
    if (page > 1) {
        FList->SetTag(page - 1);
        LoadPage(FPfType, page - 1);
    }
}

void TPagedClassList::ShareClick()
{
    TWindowFuncs::OpenURL(TDeploySettings::Current().zoneSite + QStringLiteral("/special/fx/"));
}

int TPagedClassList::PageNumber() const
{
    // The list's tag holds the page, set by ViewByPf and the paging clicks.
    return FList->Tag();
}

QString TPagedClassList::PageHint() const
{
    return FPageHint->Text();
}

TBitmapStateButton* TPagedClassList::PfButton(int pfId) const
{
    // Finds the table entry for pfId, then the button named after it plus this page's suffix. The
    // first match is returned; null when there is none.
    for (const TPfButtons::TEntry& entry : TPfButtons::Table())
        if (entry.pfId == pfId)
            for (TBitmapStateButton* button : FPfButtons)
                if (button->objectName() == QLatin1String(entry.name) + FButtonSuffix)
                    return button;
    return nullptr;
}

QList<QWidget*> TPagedClassList::HintedControls() const
{
    // Previous and next first, then the class buttons in their made order.
    QList<QWidget*> controls{FPrev, FNext};
    for (TBitmapStateButton* button : FPfButtons)
        controls.append(button);
    return controls;
}

void TPagedClassList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void TPagedClassList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Paints the whole page in its parchment colour beneath the children.
    painter.fillRect(rect(), PageColour);
}
