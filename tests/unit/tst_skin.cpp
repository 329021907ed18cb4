// The skin in the resource library: every picture decodes, and the pictures the windows place
// have the sizes of the windows' layouts (a strip holds three cells of the button's size).

#include <QDirIterator>
#include <QImageReader>
#include <QSvgRenderer>
#include <QtTest>

class TestSkin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyFileDecodes_data();
    void everyFileDecodes();
    void layoutSizes_data();
    void layoutSizes();
    void progressAnimationLoops();
};

// Builds one row per resource file under :/skin and :/icons, recursing into subfolders and
// skipping .md files. Each row is named by its path, so a failure names the file.
void TestSkin::everyFileDecodes_data()
{
    QTest::addColumn<QString>("resource");
    int count = 0;
    for (const QString& root : {QStringLiteral(":/skin"), QStringLiteral(":/icons")}) {
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (!f.endsWith(QLatin1String(".md"))) {
                QTest::newRow(qPrintable(f)) << f;
                ++count;
            }
        }
    }
    // The skin is there at all (the resource library is linked and initialised).
    QVERIFY2(count > 100, "the resource library holds no skin");
}

void TestSkin::everyFileDecodes()
{
    QFETCH(QString, resource);
    // SVG files are checked with QSvgRenderer instead of QImageReader and must also declare a 256
    // × 256 default size. Every other file must decode to a non-null image, with the reader's
    // error text as the failure message.
    if (resource.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer svg(resource);
        QVERIFY(svg.isValid());
        QCOMPARE(svg.defaultSize(), QSize(256, 256));
        return;
    }
    QImageReader reader(resource);
    const QImage img = reader.read();
    QVERIFY2(!img.isNull(), qPrintable(reader.errorString()));
}

// Each row pairs a resource with the exact pixel size the layouts expect. Button strips lay three
// cells side by side, so a 20 × 18 window button gives a 60 × 18 file.
void TestSkin::layoutSizes_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    const auto row = [](const QString& res, QSize size) { QTest::newRow(qPrintable(res)) << res << size; };
    // Main window: window buttons 20 × 18, collection button 94 × 87, switches 140 × 55,
    // navigation buttons 26 × 26 (strips of three cells).
    for (const char* b : {"btn_backmain", "btn_setting", "btn_mini", "btn_close"})
        row(QStringLiteral(":/skin/main/%1.png").arg(QLatin1String(b)), {60, 18});
    // The 94 × 87 collection button as a strip of three: 282 × 87.
    row(QStringLiteral(":/skin/main/btn_mycollect.png"), {282, 87});
    row(QStringLiteral(":/skin/main/head_bg.png"), {280, 131});
    row(QStringLiteral(":/skin/main/tab_checked.png"), {140, 55});
    row(QStringLiteral(":/skin/main/tab_unchecked.png"), {140, 55});
    // Three 140 × 55 switch cells side by side: 420 × 55.
    row(QStringLiteral(":/skin/main/btn_tab.png"), {420, 55});
    row(QStringLiteral(":/skin/main/search_bg.png"), {280, 28});
    row(QStringLiteral(":/skin/main/btn_search.png"), {72, 25});
    row(QStringLiteral(":/skin/main/btn_clear.png"), {84, 32});
    for (const char* b : {"btn_backhome", "btn_gotosite", "btn_downloadapp"})
        row(QStringLiteral(":/skin/main/%1.png").arg(QLatin1String(b)), {78, 26});
    // Class pictures 118 × 97 (JpgImage_1 … 9), class buttons 44 × 44 for ids 0 to 10.
    for (int pf = 1; pf <= 9; ++pf)
        row(QStringLiteral(":/skin/pf/pf_%1.png").arg(pf), {118, 97});
    // Eleven class ids times three states give 33 rows, each a single 44 × 44 cell rather than a
    // strip.
    for (int pf = 0; pf <= 10; ++pf)
        for (const char* s : {"normal", "hover", "down"})
            row(QStringLiteral(":/skin/pf/btn_pf_%1_%2.png").arg(pf).arg(QLatin1String(s)), {44, 44});
    row(QStringLiteral(":/skin/pf/select_mark.png"), {44, 44});
    row(QStringLiteral(":/skin/avatar_default.png"), {118, 97});
    // Pages.
    row(QStringLiteral(":/skin/common/btn_primary_112.png"), {336, 37});
    row(QStringLiteral(":/skin/common/btn_light_103.png"), {309, 33}); // AutoSize: 309 / 3 = 103
    row(QStringLiteral(":/skin/common/btn_light_101.png"), {303, 33});
    row(QStringLiteral(":/skin/common/btn_light_98.png"), {294, 33});
    row(QStringLiteral(":/skin/common/btn_prev.png"), {48, 25});
    row(QStringLiteral(":/skin/common/btn_next.png"), {48, 25});
    row(QStringLiteral(":/skin/detail/btn_collect.png"), {252, 25});
    row(QStringLiteral(":/skin/detail/pf_plate.png"), {214, 48});
    row(QStringLiteral(":/skin/detail/card_bar.png"), {253, 26});
    row(QStringLiteral(":/skin/detail/mana_gem.png"), {32, 28});
    row(QStringLiteral(":/skin/detail/bg_tit.png"), {140, 5});
    row(QStringLiteral(":/skin/vgi/btn_kind.png"), {276, 42});
    row(QStringLiteral(":/skin/vgi/thumb_placeholder.png"), {120, 80});
    // Close marks 27 × 24 in all three modes.
    row(QStringLiteral(":/skin/common/btn_close27.png"), {81, 24});
    for (const char* s : {"normal", "hover", "down", "single"})
        row(QStringLiteral(":/skin/common/btn_close27_%1.png").arg(QLatin1String(s)), {27, 24});
    // Windows.
    row(QStringLiteral(":/skin/start/bg.png"), {782, 369});
    row(QStringLiteral(":/skin/start/userbar.png"), {766, 57});
    row(QStringLiteral(":/skin/start/slide_frame.png"), {395, 254});
    row(QStringLiteral(":/skin/start/news_panel.png"), {372, 248});
    row(QStringLiteral(":/skin/start/slide_placeholder.png"), {370, 250});
    row(QStringLiteral(":/skin/login/bg.png"), {381, 295});
    row(QStringLiteral(":/skin/setting/bg.png"), {680, 475});
    row(QStringLiteral(":/skin/tips/exit_bg.png"), {269, 181});
    row(QStringLiteral(":/skin/tips/hotkey_bg.png"), {286, 91});
    row(QStringLiteral(":/skin/tips/login_bg.png"), {344, 172});
    row(QStringLiteral(":/skin/tips/about_bg.png"), {359, 197});
    row(QStringLiteral(":/skin/preview/name_banner.png"), {289, 46});
    row(QStringLiteral(":/skin/preview/info_panel.png"), {289, 190});
    row(QStringLiteral(":/skin/preview/rarity_panel.png"), {289, 114});
    row(QStringLiteral(":/skin/preview/dust.png"), {17, 17});
    row(QStringLiteral(":/skin/preview/card_placeholder.png"), {260, 365});
    row(QStringLiteral(":/skin/search/section_header.png"), {269, 32});
    row(QStringLiteral(":/skin/update/bg.png"), {325, 165});
    // Only the animated picture's size is checked here; progressAnimationLoops checks its frames.
    row(QStringLiteral(":/skin/update/progress.gif"), {234, 18});
    // Icons.
    for (int s : {16, 32, 48, 64, 128, 256})
        row(QStringLiteral(":/icons/mirvahs_%1.png").arg(s), {s, s});
    // The icon without a size suffix must match the largest sized icon, 256 × 256.
    row(QStringLiteral(":/icons/mirvahs.png"), {256, 256});
}

// canRead is checked first, so a missing or undecodable file fails with its path and the reader's
// error instead of a size mismatch against an empty size.
void TestSkin::layoutSizes()
{
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    QImageReader reader(resource);
    QVERIFY2(reader.canRead(), qPrintable(resource + QLatin1String(": ") + reader.errorString()));
    QCOMPARE(reader.size(), size);
}

// Needs more than one frame, a loop count of -1, and two consecutive reads that return different
// images. A GIF whose frames are all identical fails here.
void TestSkin::progressAnimationLoops()
{
    QImageReader gif(QStringLiteral(":/skin/update/progress.gif"));
    QVERIFY(gif.supportsAnimation());
    QVERIFY(gif.imageCount() > 1);
    QCOMPARE(gif.loopCount(), -1); // endless
    // Frames differ: the animation moves.
    const QImage first = gif.read();
    const QImage second = gif.read();
    QVERIFY(!first.isNull() && !second.isNull());
    QVERIFY(first != second);
}

// Only a QCoreApplication is created, so these checks need no display.
QTEST_GUILESS_MAIN(TestSkin)
#include "tst_skin.moc"
