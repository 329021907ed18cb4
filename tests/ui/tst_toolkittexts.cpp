/*
 * Checks that the toolkit's own texts come out in Chinese, as chosen by TToolkitTranslations,
 * whatever locale is passed in. Each test installs translators on the application, either through
 * Install or through the program's ConfigureApplication, then builds a standard widget and reads
 * its texts. The cleanup slot removes and deletes the installed translators so that no test sees
 * another's. Message box buttons are read through the accessibility tree and compared sorted.
 */
#include "AppLifetime.h"
#include "ToolkitTranslations.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

// The toolkit's own texts in Chinese whatever the system's language: the buttons of a message
// box as the accessibility tree tells them to a screen reader, the file dialog and the menu of
// an edit field.
class TestToolkitTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void languageFor_data();
    void languageFor();
    void messageBoxButtons_data();
    void messageBoxButtons();
    void fileDialog();
    void editMenu();
    void programConfiguration();
    void cleanup();

private:
    static QStringList AccessibleButtonNames(QWidget* window);
    static void RemoveTranslators();
};

// Walks the accessibility tree breadth-first from the window and collects the Name of each node
// whose role is Button. The result is sorted, so the comparison does not depend on the order in
// which the box lays out its buttons.
QStringList TestToolkitTexts::AccessibleButtonNames(QWidget* window)
{
    QStringList names;
    QList<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(window)};
    while (!pending.isEmpty()) {
        QAccessibleInterface* node = pending.takeFirst();
        // A null interface, whether from the window or a child, is skipped rather than ending the
        // walk.
        if (node == nullptr)
            continue;
        if (node->role() == QAccessible::Button)
            names.append(node->text(QAccessible::Name));
        for (int i = 0; i < node->childCount(); ++i)
            pending.append(node->child(i));
    }
    names.sort();
    return names;
}

void TestToolkitTexts::RemoveTranslators()
{
    // Finds the translators whose parent chain leads to the application object; only those are
    // removed and deleted here.
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

// Qt runs this after every test function and every data row, so each one starts with no translator
// left over from the last.
void TestToolkitTexts::cleanup()
{
    RemoveTranslators();
}

// Every row expects zh_CN or zh_TW. A non-Chinese locale such as de_DE, or C, falls back to zh_CN,
// and zh_SG stays simplified. zh_HK and the Hant script map to zh_TW, while an explicit Hans
// script wins over the Hong Kong territory.
void TestToolkitTexts::languageFor_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("expected");
    QTest::newRow("English") << "en_US"
                             << "zh_CN";
    QTest::newRow("German") << "de_DE"
                            << "zh_CN";
    QTest::newRow("C") << "C"
                       << "zh_CN";
    QTest::newRow("mainland") << "zh_CN"
                              << "zh_CN";
    QTest::newRow("Singapore") << "zh_SG"
                               << "zh_CN";
    QTest::newRow("Taiwan") << "zh_TW"
                            << "zh_TW";
    QTest::newRow("Hong Kong") << "zh_HK"
                               << "zh_TW";
    QTest::newRow("traditional script") << "zh_Hant_MO"
                                        << "zh_TW";
    QTest::newRow("simplified script in Hong Kong") << "zh_Hans_HK"
                                                    << "zh_CN";
}

void TestToolkitTexts::languageFor()
{
    QFETCH(QString, system);
    QFETCH(QString, expected);
    QCOMPARE(TToolkitTranslations::LanguageFor(QLocale(system)), expected);
}

void TestToolkitTexts::messageBoxButtons_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QStringList>("expected");
    const QStringList simplified{QStringLiteral("否(N)"), QStringLiteral("取消"), QStringLiteral("是(Y)"),
                                 QStringLiteral("确定")};
    QTest::newRow("English system") << "en_US" << simplified;
    QTest::newRow("mainland system") << "zh_CN" << simplified;
    QTest::newRow("Taiwan system") << "zh_TW"
                                   << QStringList{QStringLiteral("取消"), QStringLiteral("否(N)"),
                                                  QStringLiteral("是(Y)"), QStringLiteral("確定")};
}

void TestToolkitTexts::messageBoxButtons()
{
    QFETCH(QString, system);
    QFETCH(QStringList, expected);
    // If installing fails, the message shows the translation folder so the missing files can be
    // traced.
    QVERIFY2(TToolkitTranslations::Install(*qApp, QLocale(system)), qPrintable(TToolkitTranslations::Folder()));
    QMessageBox box(QMessageBox::Question, QStringLiteral("运行提示"), QStringLiteral("继续？"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Sorting here matches the sorted names from AccessibleButtonNames, so a row can list its
    // buttons in any order, as the Taiwan row does.
    expected.sort();
    QCOMPARE(AccessibleButtonNames(&box), expected);
}

void TestToolkitTexts::fileDialog()
{
    QVERIFY(TToolkitTranslations::Install(*qApp, QLocale(QStringLiteral("en_US"))));
    QFileDialog dialog(nullptr, QStringLiteral("选择文件夹"), QDir::tempPath());
    // The dialog must not be native: only Qt's own widget dialog has the QDialogButtonBox and the
    // labels searched below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons != nullptr);
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    QCOMPARE(buttons->button(QDialogButtonBox::Open)->text(), QStringLiteral("打开(&O)"));
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels.append(label->text());
    // On failure, all label texts are printed joined by '|', so the texts that did appear can be
    // seen.
    QVERIFY2(labels.contains(QStringLiteral("查找范围：")), qPrintable(labels.join(QLatin1Char('|'))));
}

void TestToolkitTexts::editMenu()
{
    QVERIFY(TToolkitTranslations::Install(*qApp, QLocale(QStringLiteral("en_US"))));
    QLineEdit edit(QStringLiteral("Ctrl + Shift + X"));
    // createStandardContextMenu hands the menu to the caller, so the unique_ptr deletes it.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts.append(action->text().section(QLatin1Char('\t'), 0, 0));
    QCOMPARE(texts.join(QLatin1Char('|')),
             (QStringList{QStringLiteral("撤消(&U)"), QStringLiteral("重做(&R)"), QStringLiteral("剪切(&T)"),
                          QStringLiteral("复制(&C)"), QStringLiteral("粘贴(&P)"), QStringLiteral("删除"),
                          QStringLiteral("全选")}
                  .join(QLatin1Char('|'))));
}

// The program's own set-up loads the translation for the system's language.
void TestToolkitTexts::programConfiguration()
{
    TAppLifetime::ConfigureApplication();
    // Exactly one translator is expected, because cleanup has already removed the ones installed
    // by earlier tests.
    QCOMPARE(qApp->findChildren<QTranslator*>().size(), 1);
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("运行提示"), QStringLiteral(" 卡匣已经运行中！"),
                    QMessageBox::Ok);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QString ok = AccessibleButtonNames(&box).value(0);
    // Either script passes, because the session's system language decides whether the simplified
    // or the traditional translation was loaded.
    QVERIFY2(ok == QStringLiteral("确定") || ok == QStringLiteral("確定"), qPrintable(ok));
}

QTEST_MAIN(TestToolkitTexts)
#include "tst_toolkittexts.moc"
