// mirvahs-make-skin: paints the program's artwork into resources/skin and resources/icons and
// writes resources/skin/README.md. Run it with QT_QPA_PLATFORM=offscreen:
//     mirvahs-make-skin [resources folder]

#include "Artwork.h"
#include "SkinWriter.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString dir = args.size() > 1 ? args.at(1) : QStringLiteral("resources");
    if (!QDir(dir).exists()) {
        std::fprintf(stderr, "usage: mirvahs-make-skin [resources folder]  (%s does not exist)\n", qPrintable(dir));
        return 2;
    }
    // The program names 微软雅黑 and 宋体; on this desktop they are WenQuanYi fonts.
    QFont::insertSubstitution(QStringLiteral("微软雅黑"), QStringLiteral("WenQuanYi Micro Hei"));
    QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("WenQuanYi Zen Hei"));

    skin::TSkinWriter w(dir);
    skin::paintCommon(w);
    skin::paintMainWindow(w);
    skin::paintClasses(w);
    skin::paintPages(w);
    skin::paintStartWindow(w);
    skin::paintDialogs(w);
    skin::paintPreview(w);
    skin::paintUpdater(w);
    skin::paintIcons(w);

    const QString intro = QStringLiteral(
        "# The skin of 岚鹿卡匣\n\n"
        "Original artwork of the program, painted by `tools/skin` (`mirvahs-make-skin`, QPainter; the icon is an "
        "SVG written by the same tool). Do not edit the pictures by hand: change the tool and run it again:\n\n"
        "    cmake --build build --target mirvahs-make-skin\n"
        "    QT_QPA_PLATFORM=offscreen build/bin/mirvahs-make-skin resources\n\n"
        "Every file is compiled into the resource library; the first column is its resource path. "
        "`tools/gallery` renders every picture, every image button in each state and mock-ups of the windows, "
        "and composes the contact sheets `docs/gallery.png` (windows), `docs/gallery-buttons.png` and "
        "`docs/gallery-pictures.png`:\n\n"
        "    cmake --build build --target mirvahs-gallery\n"
        "    QT_QPA_PLATFORM=offscreen build/bin/mirvahs-gallery [--out DIR] [--docs DIR]\n\n"
        "Conventions:\n\n"
        "- **Strip** pictures hold the three states of a button side by side in cells of equal width, left to "
        "right normal, hover, down: give them to `TBitmapStateButton::Bitmap` with `Glyph` 3 "
        "(`UseThreeBitmap` false). The cell size is the button size.\n"
        "- **Three-picture** buttons have `_normal`, `_hover` and `_down` files for `NormalBitmap`, "
        "`ActiveBitmap` and `DownBitmap` (`UseThreeBitmap` true).\n"
        "- Button pictures carry no caption; captions are drawn by the button (`ShowText`) in the colours of "
        "the layout.\n"
        "- Palette: parchment xFFF6DCB5, dark red-brown xFF5C1E10 and xFF4E1F19, gold text xFFD7B27B / "
        "xFFE5CAA5; fonts 微软雅黑 (WenQuanYi Micro Hei) and 宋体 (WenQuanYi Zen Hei).\n");
    if (!w.writeReadme(intro)) {
        std::fprintf(stderr, "cannot write the README\n");
        return 1;
    }
    std::printf("%d files written below %s\n", w.count(), qPrintable(QDir(dir).absolutePath()));
    return w.failed() ? 1 : 0;
}
