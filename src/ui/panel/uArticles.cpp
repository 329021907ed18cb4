/*
 * Shows one of three article lists (news, guides or videos), chosen with three kind buttons, along
 * with the kind's name, a link to the kind's full index and the list itself. Choosing a kind
 * empties the list, records the kind in FCurselTag, sizes the request to the rows that fit and
 * sends it. Only the answer of the latest request reaches DoVGIRecvData, which adds one row per
 * record. Video rows take their thumbnails from a cache file or fetch them, and clicking a row or
 * the link opens the matching page of the site.
 */
#include "uArticles.h"

#include "AppPaths.h"
#include "ArticleRow.h"
#include "BitmapStateButton.h"
#include "ContentApi.h"
#include "ContentParser.h"
#include "HttpThread.h"
#include "KeptAnswerRequest.h"
#include "LayoutTable.h"
#include "ListBox.h"
#include "LoadIndicator.h"
#include "MainPanelHost.h"
#include "MyFuncs.h"
#include "OfflineMark.h"
#include "PictureFetch.h"
#include "PictureFile.h"
#include "SafeFileName.h"
#include "SiteUrls.h"
#include "SkinPicture.h"
#include "SkinWidgets.h"
#include "TextLabel.h"
#include "WindowFuncs.h"

#include <QFileInfo>
#include <QPainter>
#include <QPointer>

#include <array>

namespace {

const std::array<TLayoutEntry, 9> Layout = {{
    {"lyt8", 0, 0, 280, 61},
    {"btn_GetNews", 1, 20, 92, 42},
    {"btn_GetGonglue", 94, 20, 92, 42},
    {"btn_GetVideo", 187, 20, 92, 42},
    {"lyt9", 0, 61, 280, 45},
    {"lbl_cursel", 16, 10, 48, 25},
    {"btn_LinkMore", 212, 11, 59, 25},
    {"lyt10", 0, 106, 280, 0},
    {"lst_VGI", 0, 0, 280, 0},
}};

const QColor DownColour = QColor::fromRgba(0xFF631400);
const QColor UpColour = QColor::fromRgba(0xFF000000);

} // namespace

TArticlesPage::TArticlesPage(TMainPanelHost* host, const TPageServices& services, QWidget* parent)
    : QWidget(parent), FHost(host), FServices(services)
{
    setObjectName(QStringLiteral("tbtm2"));

    auto* lyt8 = new TSkinPicture(QStringLiteral("lyt8"), QPixmap(), TSkinPicture::TWrap::Tile, this);
    lyt8->SetFill(Qt::black);
    lyt8->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    btn_GetNews = MakeKindButton(QStringLiteral("btn_GetNews"), QStringLiteral("资讯"), lyt8);
    btn_GetGonglue = MakeKindButton(QStringLiteral("btn_GetGonglue"), QStringLiteral("攻略"), lyt8);
    btn_GetVideo = MakeKindButton(QStringLiteral("btn_GetVideo"), QStringLiteral("视频"), lyt8);
    // News starts as the kind shown down, matching the label's initial "资讯".
    SetVGIButtonState(btn_GetNews);

    const QPixmap bar = TPictureFile::Pixmap(QStringLiteral(":/skin/vgi/bar_tile.png"));
    auto* lyt9 = new TSkinPicture(QStringLiteral("lyt9"), bar, TSkinPicture::TWrap::Tile, this);
    lyt9->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    lyt9->SetFill(QColor::fromRgba(0xFF2A1A14));
    lbl_cursel =
        new TTextLabel(QStringLiteral("lbl_cursel"), TTextLabel::YaHei(18), QColor::fromRgba(0xFFF6DCB5), lyt9);
    lbl_cursel->SetText(QStringLiteral("资讯"));
    // The link's caption is drawn left to right by a label of its own (the image button lays its
    // captions out right to left, which would turn "<<更多" into "更多>>").
    btn_LinkMore = new TBitmapStateButton(lyt9);
    btn_LinkMore->setObjectName(QStringLiteral("btn_LinkMore"));
    btn_LinkMore->SetText(QStringLiteral("<<更多"));
    btn_LinkMore->SetShowText(false);
    btn_LinkMore->setCursor(Qt::PointingHandCursor);
    auto* linkText = new TTextLabel(QStringLiteral("text_LinkMore"), TTextLabel::YaHei(12),
                                    QColor::fromRgba(0xFF979797), btn_LinkMore);
    linkText->SetText(QStringLiteral("<<更多"));
    linkText->SetAlignment(Qt::AlignCenter);
    linkText->setGeometry(0, 0, 59, 25);
    // The link is underlined only while the pointer is over it.
    connect(btn_LinkMore, &TBitmapStateButton::mouseEntered, linkText, [linkText] {
        QFont font = linkText->font();
        font.setUnderline(true);
        linkText->setFont(font);
    });
    connect(btn_LinkMore, &TBitmapStateButton::mouseLeft, linkText, [linkText] {
        QFont font = linkText->font();
        font.setUnderline(false);
        linkText->setFont(font);
    });
    connect(btn_LinkMore, &TBitmapStateButton::clicked, this, &TArticlesPage::LinkMoreClick);
    // Between the kind's name and "<<更多".
    new TOfflineMark(QRect(70, 13, 138, 20), QColor::fromRgba(0xFFF6DCB5), 11, lyt9);

    auto* lyt10 = new TSkinPicture(QStringLiteral("lyt10"), QPixmap(), TSkinPicture::TWrap::Tile, this);
    lyt10->SetFill(QColor::fromRgba(0xFF1E1E1E));
    lyt10->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    lst_VGI = new TListBox(TListBox::TLook::Dark, lyt10);
    lst_VGI->setObjectName(QStringLiteral("lst_VGI"));
    lst_VGI->setCursor(Qt::PointingHandCursor);
    lst_VGI->SetItemHeight(TArticleRow::NewsRowHeight);

    // Laid out once at construction; resizeEvent and LoadVGIList lay the page out again.
    Relayout();
}

TArticlesPage::~TArticlesPage() = default;

TBitmapStateButton* TArticlesPage::MakeKindButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = SkinWidgets::CaptionButton(parent, name, QStringLiteral(":/skin/vgi/btn_kind.png"), text,
                                              TTextLabel::YaHei(18), UpColour);
    button->SetDownCaptionColor(DownColour);
    // Each kind button passes itself, so one handler tells the three apart.
    connect(button, &TBitmapStateButton::clicked, this, [this, button] { KindButtonClick(button); });
    return button;
}

void TArticlesPage::SetVGIButtonState(QWidget* button)
{
    // Any other widget leaves all three buttons as they are. Otherwise exactly one button is down
    // and drawn in DownColour, and the other two are up in UpColour.
    if (button != btn_GetNews && button != btn_GetGonglue && button != btn_GetVideo)
        return;
    for (TBitmapStateButton* each : {btn_GetNews, btn_GetGonglue, btn_GetVideo}) {
        const bool down = each == button;
        each->SetDown(down);
        each->SetFontColor(down ? DownColour : UpColour);
    }
}

void TArticlesPage::KindButtonClick(TBitmapStateButton* button)
{
    SetVGIButtonState(button);
    // Any button other than news or guides counts as videos; the label takes the button's own
    // caption.
    const TKind kind = button == btn_GetNews ? KindNews : button == btn_GetGonglue ? KindGuides : KindVideos;
    LoadVGIList(kind, button->Text());
}

void TArticlesPage::LoadNewsIfEmpty()
{
    // An empty list means nothing was loaded yet; a page already showing any kind is left alone.
    if (lst_VGI->RowCount() == 0)
        LoadVGIList(KindNews, QStringLiteral("资讯"));
}

void TArticlesPage::LoadVGIList(TKind kind, const QString& labelText)
{
    lst_VGI->ClearListBox();
    // The list's height counts below: the page may not have been laid out yet if it was never
    // shown at its size.
    Relayout();
    lbl_cursel->SetText(labelText);
    // Set before the request, so that DoVGIRecvData, DoVGIItemClick and LinkMoreClick read the
    // kind now on show.
    FCurselTag = kind;

    // The rows that fit, counted with the row height in force before this request.
    const int pageSize = TContentApi::ArticlePageSize(lst_VGI->height(), lst_VGI->ItemHeight());
    // Changed after pageSize is counted. Switching from news to videos counts the rows with the
    // news row height; the video height applies from the next request on.
    lst_VGI->SetItemHeight(kind == KindVideos ? TArticleRow::VideoRowHeight : TArticleRow::NewsRowHeight);
    FLastPageSize = pageSize;

    const TSiteUrls& urls = FServices.urls;
    auto kindURL = [kind, &urls](int size) {
        switch (kind) {
        case KindNews:
            return urls.NewsListURL(size);
        case KindGuides:
            return urls.GuideListURL(size);
        case KindVideos:
            return urls.VideoListURL(size);
        case KindNone:
            break;
        }
        return QString();
    };
    const QString url = kindURL(pageSize);
    // An empty address stops here, after the list has been emptied and the label changed.
    if (url.isEmpty())
        return;

    // Only the latest request fills the list: an answer of a kind no longer on show is dropped.
    const int serial = ++FRequestSerial;
    THttpThread* worker = THttpThread::Create(url, this);
    FServices.indicator.BindHttpIndicators(worker, [this, serial] { return serial == FRequestSerial; });
    const bool video = kind == KindVideos;
    TKeptAnswerRequest::Bind(
        worker, TAnswerStore::ForLists(FServices.paths), findChild<TOfflineMark*>(),
        [video](const QString& data) {
            // An answer counts as readable only when it parses as an article list for this kind.
            return TKeptAnswerRequest::ReadableIf(TContentParser::ParseArticleList(data, video).ok);
        },
        [this](const QString& data) { DoVGIRecvData(data); }, [this, serial] { return serial == FRequestSerial; },
        kindURL(0)); // one kept list per kind, whatever room the list had
    worker->Start();
}

void TArticlesPage::DoVGIRecvData(const QString& text)
{
    // The kind is read when the answer arrives; the serial check has already dropped answers of
    // earlier kinds, so this is the kind that was requested.
    const bool video = FCurselTag == KindVideos;
    const TParsedList<TVGIData> list = TContentParser::ParseArticleList(text, video);
    if (!list.ok)
        return;
    // A list reporting no rows, or one with no records, adds nothing. Either way, the selection is
    // cleared once the answer parses.
    if (list.totalRows > 0 && !list.records.isEmpty()) {
        lst_VGI->BeginUpdate();
        for (const TVGIData& record : list.records)
            AddArticleRow(record, video);
        lst_VGI->EndUpdate();
    }
    lst_VGI->SelectRow(nullptr);
}

void TArticlesPage::AddArticleRow(const TVGIData& record, bool video)
{
    auto* row = new TArticleRow(video);
    row->SetRecord(record);
    connect(row, &TListRow::clicked, this, &TArticlesPage::DoVGIItemClick);
    lst_VGI->AddRow(row);
    if (video) {
        // The temp folder is made if needed before a path inside it is formed or a thumbnail is
        // saved there.
        FServices.paths.ForceTempDir();
        // The cache file is named by the thumbnail URL's last segment, and only when that name
        // stays inside the cache folder; otherwise the picture is fetched but not cached.
        const QString cacheFile =
            TSafeFileName::PathIn(FServices.paths.TempDir(), TMyFuncs::ExtractUrlFileName(record.m_thumbUrl));
        if (!cacheFile.isEmpty() && QFileInfo::exists(cacheFile)) {
            const QImage thumb = TPictureFetch::LoadFile(cacheFile);
            // A cache file that exists but does not load leaves the row without a thumbnail, and
            // the picture is not fetched again.
            if (!thumb.isNull())
                row->SetThumb(QPixmap::fromImage(thumb));
        } else if (!record.m_thumbUrl.isEmpty()) {
            UpdateVideothumb(record.m_thumbUrl, cacheFile, row);
        }
    }
    row->ApplyStyle();
}

void TArticlesPage::UpdateVideothumb(const QString& url, const QString& cacheFile, TArticleRow* row)
{
    // The QPointer becomes null if the row is destroyed before the fetch ends.
    QPointer<TArticleRow> target(row);
    auto* fetch = new TPictureFetch(url, cacheFile, this);
    connect(fetch, &TPictureFetch::finished, this, [this, target](const QImage& image, const QByteArray&, bool saved) {
        // Saves are counted across all of the page's fetches. Every SavesPerTrim-th save trims the
        // picture folders to PictureCacheBytes and restarts the count, even when the row is gone.
        if (saved && ++FSavedSinceTrim >= TCacheLimit::SavesPerTrim) {
            FSavedSinceTrim = 0;
            TCacheLimit::Trim(TCacheLimit::PictureFolders(FServices.paths), TCacheLimit::PictureCacheBytes);
        }
        // A row that has left the list (another kind was loaded meanwhile) gets nothing.
        if (!target || target->IsDetached())
            return;
        if (!image.isNull()) {
            target->SetThumb(QPixmap::fromImage(image));
            target->ApplyStyle();
        }
        // Emitted only for a row still in the list, along with whether a picture arrived.
        Q_EMIT thumbnailDone(target, !image.isNull());
    });
    fetch->Start();
}

void TArticlesPage::DoVGIItemClick(TListRow* row)
{
    if (!row)
        return;
    lst_VGI->SelectRow(row);
    // The address is formed from the kind on show and the row's text; an empty address opens
    // nothing.
    const QString url = FServices.urls.ArticleURL(FCurselTag, row->Text());
    if (!url.isEmpty())
        TWindowFuncs::OpenURL(url);
}

void TArticlesPage::LinkMoreClick()
{
    // The index of the kind on show; an empty address opens nothing.
    const QString url = FServices.urls.ArticleIndexURL(FCurselTag);
    if (!url.isEmpty())
        TWindowFuncs::OpenURL(url);
}

QString TArticlesPage::CurselText() const
{
    return lbl_cursel->Text();
}

TBitmapStateButton* TArticlesPage::KindButton(TKind kind) const
{
    switch (kind) {
    case KindNews:
        return btn_GetNews;
    case KindGuides:
        return btn_GetGonglue;
    case KindVideos:
        return btn_GetVideo;
    case KindNone:
        break;
    }
    // Null for KindNone.
    return nullptr;
}

void TArticlesPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void TArticlesPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(0xFFF6DCB5));
}

void TArticlesPage::Relayout()
{
    // Places every named part from the table; runs at construction, on each resize and before each
    // list request.
    TLayoutTable::Apply(this, Layout);
}
