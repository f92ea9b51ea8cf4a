#pragma once
// The pictures of the main window that belong to the program itself: its icon, its logo and
// the toolbar's icons, drawn here so that no picture file is needed.

#include <QIcon>
#include <QPixmap>

QIcon ProgramIcon();
QPixmap ProgramLogo();
// A toolbar icon with its greyed look.
QIcon CommandIcon(int id);
// The picture alone.
QIcon CommandIconPicture(int id);
