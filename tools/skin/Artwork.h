#pragma once
// The artwork of each window. Every function paints its pictures and hands them to the writer.

#include "SkinWriter.h"

namespace skin {

void paintCommon(TSkinWriter& w);
void paintMainWindow(TSkinWriter& w);
void paintClasses(TSkinWriter& w);
void paintPages(TSkinWriter& w);
void paintStartWindow(TSkinWriter& w);
void paintDialogs(TSkinWriter& w);
void paintPreview(TSkinWriter& w);
void paintUpdater(TSkinWriter& w);
void paintIcons(TSkinWriter& w);

// Pieces that several windows draw alike.
QImage defaultAvatar(QSize size);
QImage closeButtonCell(QSize size, int state, bool decorated);
QImage classEmblem(int pfId);
QImage programIcon(int size); // rendered from the SVG of the icon

} // namespace skin
