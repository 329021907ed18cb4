#pragma once
// Mock-ups of the windows, put together from the skin's pictures and the image buttons at the
// positions of the windows' layouts, with sample texts. They show the skin as players see it.

#include <QImage>

namespace gallery {

enum class TMainPage { Decks = 0, Articles = 1, Detail = 2, Collection = 3 };

QImage mockMainPanel(TMainPage page);
QImage mockSearchWindow();
QImage mockStartWindow();
QImage mockLoginWindow();
QImage mockSettingsWindow();
QImage mockExitTips();
QImage mockHotkeyTips();
QImage mockLoginTips();
QImage mockAbout();
QImage mockCardPreview();
QImage mockUpdater();

} // namespace gallery
