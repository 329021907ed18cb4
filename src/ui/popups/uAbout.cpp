#include "uAbout.h"

#include "OptionWidgets.h"
#include "PictureFile.h"
#include "TextLabel.h"
#include "WindowFuncs.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr QSize ClientSize(359, 197);
constexpr QRect Label1Rect(96, 65, 145, 20);
constexpr QRect Label2Rect(96, 94, 145, 25);
constexpr QRect Label3Rect(96, 125, 113, 25);
// Small, in the gap between the maker's name and the address line.
constexpr QRect VersionRect(96, 83, 200, 13);

} // namespace

Tfrm_About::Tfrm_About(const QString& maker, const QString& address, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      FMaker(maker), FAddress(address)
{
    setObjectName(QStringLiteral("frm_About"));
    setWindowTitle(QStringLiteral("关于"));
    setFixedSize(ClientSize);
    TWindowFuncs::CenterOnWorkArea(this);
}

Tfrm_About::~Tfrm_About() = default;

// The texts are made when the window is first shown: most runs never show it.
void Tfrm_About::Build()
{
    if (Label1)
        return;
    Label1 = OptionWidgets::Text(this, Label1Rect, FMaker);
    Label1->setObjectName(QStringLiteral("Label1"));
    lbl_Version = new QLabel(QStringLiteral("版本 %1").arg(QCoreApplication::applicationVersion()), this);
    lbl_Version->setObjectName(QStringLiteral("lbl_Version"));
    lbl_Version->setGeometry(VersionRect);
    lbl_Version->setFont(TTextLabel::YaHei(11));
    lbl_Version->setStyleSheet(QStringLiteral("color: #5c5c5c; background: transparent;"));
    Label2 = OptionWidgets::Text(this, Label2Rect, QStringLiteral("卡匣网址："));
    Label2->setObjectName(QStringLiteral("Label2"));
    // The address may be longer than its box: shown whole, never cut off mid-way unseen.
    Label3 = OptionWidgets::Text(this, Label3Rect, FAddress);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->adjustSize();
    Label3->resize(qMax(Label3->width(), Label3Rect.width()), Label3Rect.height());
}

void Tfrm_About::setVisible(bool visible)
{
    if (visible)
        Build();
    QDialog::setVisible(visible);
}

void Tfrm_About::ShowAbout()
{
    if (isVisible())
        return;
    setModal(true);
    open();
}

QString Tfrm_About::MakerText()
{
    Build();
    return Label1->text();
}

QString Tfrm_About::VersionText()
{
    Build();
    return lbl_Version->text();
}

QString Tfrm_About::AddressText()
{
    Build();
    return Label3->text();
}

void Tfrm_About::paintEvent(QPaintEvent*)
{
    // The artwork is decoded when the window is first painted: most runs never show it.
    if (FBackground.isNull())
        FBackground = TPictureFile::Pixmap(QStringLiteral(":/skin/tips/about_bg.png"));
    QPainter painter(this);
    if (!FBackground.isNull())
        painter.drawTiledPixmap(rect(), FBackground);
    else
        painter.fillRect(rect(), Qt::white);
}

void Tfrm_About::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    close();
}
