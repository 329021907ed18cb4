// The second floor for the start-up benchmark: one window with one line of Chinese text in the
// program's font ("微软雅黑" mapped to WenQuanYi Micro Hei the way the program maps it), so the
// first paint loads fontconfig and the face as the program's start window does.
#include "FontSubstitutions.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor-text"));
    window.resize(780, 368);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(14);
    auto* line = new QLabel(QStringLiteral("岚鹿卡匣：卡组、收藏与资讯一览"), &window);
    line->setFont(font);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(line);
    window.show();
    return app.exec();
}
