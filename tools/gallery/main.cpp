// mirvahs-gallery: renders every picture of the skin, every image button in every state and
// mock-ups of the windows into PNG files, and composes the contact sheets:
//   docs/gallery.png          the windows as players see them
//   docs/gallery-buttons.png  every image button in each of its states
//   docs/gallery-pictures.png every picture of :/skin and :/icons
// Usage: QT_QPA_PLATFORM=offscreen mirvahs-gallery [--out DIR] [--docs DIR]
//   --out   folder of the single renderings (default: the build tree's gallery/)
//   --docs  folder of the contact sheets (default: the source tree's docs/)

#include "ButtonShots.h"
#include "Mockups.h"
#include "Sheet.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>

#include "FontSubstitutions.h"

namespace {

using namespace gallery;

// Creates the parent folder first, so nested paths such as pictures/skin/… need no setup. On
// failure it prints the path to stderr and returns false, which callers add to a count or fold
// into the exit status.
bool save(const QImage& img, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter w(path, "png");
    w.setQuality(0); // for PNG: the strongest zlib compression
    if (w.write(img))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

QString fileSafe(QString s)
{
    // Each run of characters other than ASCII letters, digits and underscore becomes one
    // underscore; "btn_A-B.c" becomes "btn_A_B_c".
    s.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), QStringLiteral("_"));
    return s;
}

// Every file of the resource library below :/skin and :/icons, sorted.
QStringList resources()
{
    QStringList out;
    for (const QString& root : {QStringLiteral(":/skin"), QStringLiteral(":/icons")}) {
        // The walk covers subfolders. Only files ending in .png, .gif or .svg are kept.
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (f.endsWith(QLatin1String(".png")) || f.endsWith(QLatin1String(".gif")) ||
                f.endsWith(QLatin1String(".svg")))
                out << f;
        }
    }
    QCollator natural;
    // Numeric mode compares digit runs by their value, so pf_2 sorts before pf_10.
    natural.setNumericMode(true);
    std::sort(out.begin(), out.end(), natural);
    return out;
}

// A resource as a picture: PNGs as they are, the GIF as its frames side by side, SVGs rendered.
QImage renderResource(const QString& res, QString* note)
{
    if (res.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer r(res);
        // Each SVG is rendered into a transparent 128×128 image, whatever its own size.
        QImage img(128, 128, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        r.render(&p);
        *note = QStringLiteral("SVG, shown at 128");
        return img;
    }
    if (res.endsWith(QLatin1String(".gif"))) {
        QImageReader r(res);
        // All frames are read in order. The sheet then shows four of them, stacked one above the
        // other with 2-pixel gaps.
        const int n = r.imageCount();
        QList<QImage> frames;
        for (int i = 0; i < n; ++i)
            frames << r.read();
        // The sheet is sized from the first frame: four frame heights plus the three 2-pixel gaps.
        QImage sheet(frames.first().width(), frames.first().height() * 4 + 6, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::transparent);
        QPainter p(&sheet);
        for (int i = 0; i < 4; ++i)
            p.drawImage(0, i * (frames.first().height() + 2), frames.at(i * n / 4));
        *note = QStringLiteral("GIF, %1 frames (4 shown)").arg(n);
        return sheet;
    }
    // Any other file goes through picture(). A failed read gives a null image, whose note reads "0
    // × 0".
    const QImage img = picture(res);
    *note = QStringLiteral("%1 × %2").arg(img.width()).arg(img.height());
    return img;
}

QColor backdropFor(const TButtonSpec& spec)
{
    // The test string joins the strip and threeBase resource paths. The checks run in order and
    // the first match decides the colour.
    const QString res = spec.strip + spec.threeBase;
    if (res.contains(QLatin1String("close27")) || res.contains(QLatin1String("/main/")))
        return QColor(0x56, 0x1D, 0x0F);
    if (res.contains(QLatin1String("vgi/")) || spec.controls == QLatin1String("btn_LinkMore"))
        return QColor(0x10, 0x10, 0x10);
    if (res.contains(QLatin1String("detail/")))
        return QColor(0xF6, 0xDC, 0xB5);
    return QColor(0xF6, 0xDC, 0xB5);
}

QImage buttonsSheet(const QList<TButtonSpec>& specs, const QString& outDir, int* written)
{
    const QList<TShotState> states = allStates();
    // labelW is the label column; colW is the width of each state column. pad surrounds each
    // button inside its row, and top is where the first row starts under the headers.
    const int labelW = 250, colW = 284, pad = 10, top = 140;
    int height = top;
    for (const TButtonSpec& s : specs)
        height += s.size.height() + 2 * pad + 4;
    height += 30;
    // The width is the label column plus one column per state, plus a 40-pixel margin.
    const int width = labelW + colW * int(states.size()) + 40;
    QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x1E, 0x16, 0x13));
    QPainter p(&sheet);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QLinearGradient band(0, 0, 0, 80);
    band.setColorAt(0, QColor(0x5C, 0x1E, 0x10));
    band.setColorAt(1, QColor(0x3A, 0x12, 0x0A));
    p.fillRect(QRect(0, 0, width, 80), band);
    p.fillRect(QRect(0, 80, width, 2), QColor(0xD7, 0xB2, 0x7B));
    text(p, QRectF(28, 10, width, 36), QStringLiteral("岚鹿卡匣 · 图片按钮的全部状态"), yahei(26, true),
         QColor(0xF6, 0xDC, 0xB5));
    text(p, QRectF(28, 46, width, 24),
         QStringLiteral("TBitmapStateButton 在各状态下的绘制：常态、悬停、按下、选中 (Select)、保持按下 (Down)"),
         yahei(13), QColor(0xD7, 0xB2, 0x7B));
    // The header texts are indexed by state column, so there are five of them for at most five
    // states from allStates().
    const QString heads[] = {QStringLiteral("常态 isNormal"), QStringLiteral("悬停 isActive"),
                             QStringLiteral("按下 isDown"), QStringLiteral("选中 isSelect"),
                             QStringLiteral("Down = true")};
    text(p, QRectF(28, 96, labelW, 30), QStringLiteral("控件 / 窗口"), yahei(15, true), QColor(0xD7, 0xB2, 0x7B));
    for (int c = 0; c < states.size(); ++c)
        text(p, QRectF(labelW + c * colW, 96, colW, 30), heads[c], yahei(15, true), QColor(0xD7, 0xB2, 0x7B),
             Qt::AlignCenter);
    int y = top;
    int index = 0;
    for (const TButtonSpec& spec : specs) {
        const int rowH = spec.size.height() + 2 * pad;
        // Every other row, starting with the first, gets a slightly lighter band behind it, so
        // long rows stay easy to follow.
        if (index % 2 == 0)
            p.fillRect(QRect(16, y - 2, width - 32, rowH + 4), QColor(0x26, 0x1C, 0x18));
        text(p, QRectF(28, y, labelW - 30, rowH / 2.0 + 4), spec.controls, yahei(13, true), QColor(0xF6, 0xDC, 0xB5),
             Qt::AlignLeft | Qt::AlignBottom);
        // The second line names the window and the button's image mode: threeBase first, then
        // strip, else no image. For strips, glyph 1 and every other glyph value get different
        // labels.
        QString what = spec.window;
        if (!spec.threeBase.isEmpty())
            what += QStringLiteral(" · 三图模式");
        else if (!spec.strip.isEmpty())
            what += spec.glyph == 1 ? QStringLiteral(" · 单图 Glyph 1") : QStringLiteral(" · 条图 Glyph 3");
        else
            what += QStringLiteral(" · 无图");
        text(p, QRectF(28, y + rowH / 2.0 + 4, labelW - 30, 18), what, yahei(11), QColor(0xA8, 0x94, 0x80),
             Qt::AlignLeft | Qt::AlignTop);
        for (int c = 0; c < states.size(); ++c) {
            const QImage shot = renderButton(spec, states[c]);
            // The file name is the row index padded to two digits, the sanitised control name and
            // the state name. For example, row 3 gives buttons/03_btn_X_<state>.png under outDir.
            const QString name = QStringLiteral("%1/buttons/%2_%3_%4.png")
                                     .arg(outDir)
                                     .arg(index, 2, 10, QLatin1Char('0'))
                                     .arg(fileSafe(spec.controls), stateName(states[c]));
            *written += save(shot, name) ? 1 : 0;
            // Each shot is centred in its column, pad below the row's top edge.
            const QRect cell(labelW + c * colW + (colW - shot.width()) / 2, y + pad, shot.width(), shot.height());
            // A 6-pixel margin of the backdrop colour surrounds the shot, so buttons drawn for
            // dark or light windows are shown on a matching ground.
            p.fillRect(cell.adjusted(-6, -6, 6, 6), backdropFor(spec));
            p.drawImage(cell.topLeft(), shot);
        }
        y += rowH + 4;
        ++index;
    }
    return sheet;
}

// The nine class emblems with their names, and the eleven class buttons under them.
QImage emblemStrip()
{
    const QString names[] = {QStringLiteral("德鲁伊"), QStringLiteral("猎人"), QStringLiteral("法师"),
                             QStringLiteral("圣骑士"), QStringLiteral("牧师"), QStringLiteral("潜行者"),
                             QStringLiteral("战士"),   QStringLiteral("萨满"), QStringLiteral("术士")};
    const int cellW = 126;
    // The height is 97 pixels for the emblems, 24 for their labels and 58 for the row of class
    // buttons.
    QImage img(9 * cellW, 97 + 24 + 58, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    for (int i = 0; i < 9; ++i) {
        p.drawImage(i * cellW + 4, 0, picture(QStringLiteral(":/skin/pf/pf_%1.png").arg(i + 1)));
        text(p, QRectF(i * cellW, 98, cellW, 22), QStringLiteral("%1  pf_%2").arg(names[i]).arg(i + 1), yahei(13, true),
             QColor(0xF6, 0xDC, 0xB5), Qt::AlignCenter);
    }
    // This centres eleven 52-pixel button slots under the nine emblem cells: (1134 - 572) / 2 =
    // 281.
    const int bx = (9 * cellW - 11 * 52) / 2;
    for (int pf = 0; pf <= 10; ++pf)
        p.drawImage(bx + pf * 52, 97 + 30, picture(QStringLiteral(":/skin/pf/btn_pf_%1_normal.png").arg(pf)));
    return img;
}

QImage iconStrip()
{
    const int sizes[] = {16, 22, 24, 32, 48, 64, 128};
    // The width is the seven icon sizes plus six 14-pixel gaps, 418 in all. The height fits the
    // largest icon.
    QImage img(16 + 22 + 24 + 32 + 48 + 64 + 128 + 6 * 14, 128, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    int x = 0;
    for (int s : sizes) {
        // Each icon is placed at y = 128 - size, so all icons share a bottom edge.
        p.drawImage(x, 128 - s, picture(QStringLiteral(":/icons/mirvahs_%1.png").arg(s)));
        x += s + 14;
    }
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Font substitutions are installed before any rendering, so the family names used by the
    // helpers resolve to installed fonts.
    InstallFontSubstitutions();
    // The defaults are the build and source folders the program was compiled with.
    QString outDir = QStringLiteral(MIRVAHS_BINARY_DIR "/gallery");
    QString docsDir = QStringLiteral(MIRVAHS_SOURCE_DIR "/docs");
    const QStringList args = app.arguments();
    // Each option needs a value after it. Any other argument, or an option missing its value,
    // prints the usage and exits with status 2.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--out") && i + 1 < args.size())
            outDir = args[++i];
        else if (args[i] == QLatin1String("--docs") && i + 1 < args.size())
            docsDir = args[++i];
        else {
            std::fprintf(stderr, "usage: mirvahs-gallery [--out DIR] [--docs DIR]\n");
            return 2;
        }
    }
    // written counts the single renderings saved. ok falls to false when a resource cannot be read
    // or a contact sheet cannot be written, and decides the exit status.
    int written = 0;
    bool ok = true;

    // Every picture of the resource library.
    const QStringList all = resources();
    // An empty resource list stops the run with status 1 before any sheet is written.
    if (all.isEmpty()) {
        std::fprintf(stderr, "the resource library holds no skin\n");
        return 1;
    }
    TSheet pictures(1600, QStringLiteral("岚鹿卡匣 · 皮肤图片一览"),
                    QStringLiteral("资源库 :/skin 与 :/icons 中的全部图片（小图放大显示，棋盘格为透明部分）"));
    QString folder;
    for (const QString& res : all) {
        const QString dir = QFileInfo(res).path();
        // A heading is added whenever a file's folder differs from the previous file's, so the
        // sorted order decides how files are grouped.
        if (dir != folder) {
            folder = dir;
            pictures.heading(dir + QLatin1Char('/'));
        }
        QString note;
        const QImage img = renderResource(res, &note);
        // An unreadable resource is reported, marks the run as failed and gets no tile. The
        // remaining files are still processed.
        if (img.isNull()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(res));
            ok = false;
            continue;
        }
        // mid(2) drops the leading ":/", and ".png" is always appended: ":/skin/a.png" is saved as
        // pictures/skin/a.png.png under outDir.
        written += save(img, outDir + QStringLiteral("/pictures/") + res.mid(2) + QStringLiteral(".png")) ? 1 : 0;
        TTile t{img, QFileInfo(res).fileName(), note};
        // Pictures no larger than 48×48 are shown at double size. A 48×48 picture takes up 96×96,
        // and its note says so.
        if (img.width() <= 48 && img.height() <= 48) {
            t.zoom = 2;
            t.note += QStringLiteral("  (×2)");
        }
        pictures.add(t);
    }
    // The sheet is filled with an opaque background before painting, so converting to RGB32 only
    // drops the alpha channel.
    ok &= save(pictures.render().convertToFormat(QImage::Format_RGB32),
               docsDir + QStringLiteral("/gallery-pictures.png"));

    // Every image button in every state.
    ok &= save(buttonsSheet(allButtons(), outDir, &written).convertToFormat(QImage::Format_RGB32),
               docsDir + QStringLiteral("/gallery-buttons.png"));

    // The windows.
    TSheet windows(1760, QStringLiteral("岚鹿卡匣 · 皮肤"),
                   QStringLiteral("由皮肤图片与图片按钮按各窗口布局拼出的示意（示例文字）"));
    // This sheet centres each row, unlike the pictures sheet.
    windows.setCentred(true);
    struct Mock {
        QImage image;
        QString name, note, file;
    };
    // Each entry gives the mock-up image, its caption, its note and the base of its file name
    // under windows/.
    const QList<Mock> mocks = {
        {mockMainPanel(TMainPage::Decks), QStringLiteral("主面板 · 查看卡组"), QStringLiteral("Tfrm_HsMain, 页 0"),
         QStringLiteral("main_decks")},
        {mockMainPanel(TMainPage::Detail), QStringLiteral("主面板 · 卡组详情"), QStringLiteral("页 2"),
         QStringLiteral("main_detail")},
        {mockMainPanel(TMainPage::Collection), QStringLiteral("主面板 · 我的收藏"), QStringLiteral("页 3"),
         QStringLiteral("main_collection")},
        {mockMainPanel(TMainPage::Articles), QStringLiteral("主面板 · 推荐资讯"), QStringLiteral("页 1"),
         QStringLiteral("main_articles")},
        {mockSearchWindow(), QStringLiteral("搜索窗口"), QStringLiteral("Tfrm_Search"), QStringLiteral("search")},
        {mockStartWindow(), QStringLiteral("启动窗口"), QStringLiteral("Tfrm_Start"), QStringLiteral("start")},
        {mockLoginWindow(), QStringLiteral("登录窗口"), QStringLiteral("Tfrm_Login"), QStringLiteral("login")},
        {mockUpdater(), QStringLiteral("更新程序"), QStringLiteral("update"), QStringLiteral("update")},
        {mockSettingsWindow(), QStringLiteral("设置"), QStringLiteral("Tfrm_Setting"), QStringLiteral("settings")},
        {mockCardPreview(), QStringLiteral("卡牌预览"), QStringLiteral("Tfrm_CardAndInfoPreview"),
         QStringLiteral("card_preview")},
        {mockAbout(), QStringLiteral("关于"), QStringLiteral("Tfrm_About"), QStringLiteral("about")},
        {mockExitTips(), QStringLiteral("退出提示"), QStringLiteral("Tfrm_ExitTips"), QStringLiteral("exit_tips")},
        {mockLoginTips(), QStringLiteral("登录提示"), QStringLiteral("Tfrm_LoginTips"), QStringLiteral("login_tips")},
        {mockHotkeyTips(), QStringLiteral("热键提示"), QStringLiteral("Tfrm_HotkeyTips"),
         QStringLiteral("hotkey_tips")},
    };
    // Each window is saved on its own, then shown on the desktop backdrop rather than a
    // checkerboard.
    for (const Mock& m : mocks) {
        written += save(m.image, outDir + QStringLiteral("/windows/") + m.file + QStringLiteral(".png")) ? 1 : 0;
        TTile t{m.image, m.name, m.note};
        t.desktop = true;
        windows.add(t);
    }
    // The emblem and icon strips go on the same sheet after the windows, also on the desktop
    // backdrop.
    TTile emblems{emblemStrip(), QStringLiteral("职业徽记与职业按钮"),
                  QStringLiteral("pf/pf_1 … pf_9, btn_pf_0 … btn_pf_10")};
    emblems.desktop = true;
    windows.add(emblems);
    TTile icons{iconStrip(), QStringLiteral("程序与托盘图标"), QStringLiteral("icons/mirvahs_*.png")};
    icons.desktop = true;
    windows.add(icons);
    ok &= save(windows.render().convertToFormat(QImage::Format_RGB32), docsDir + QStringLiteral("/gallery.png"));

    // The summary prints absolute paths, even when relative folders were given on the command
    // line.
    std::printf("%d single renderings in %s; contact sheets in %s\n", written, qPrintable(QDir(outDir).absolutePath()),
                qPrintable(QDir(docsDir).absolutePath()));
    // The exit status is 0 only if every resource was read and all three contact sheets were
    // written; otherwise it is 1.
    return ok ? 0 : 1;
}
