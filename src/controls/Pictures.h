#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

namespace tbn {

// The program's own pictures are PNG files in the folder "Pictures" of the program folder, rendered by the
// build from the sources in assets/pictures. A picture is named by its path there without the extension,
// in any letter case: "Check/checked", "Time/time0_active". assets/pictures/README.md lists them.
// A missing or unreadable picture gives a null pixmap. Pictures are read once and then shared.
QPixmap loadPicture(const QString& name);

// Any picture file by its path (the tab pictures of a language, for instance); null when the file is
// missing or unreadable.
QPixmap loadPictureFile(const QString& path);

// Draws a picture into a rectangle: at its own size when it has the rectangle's size, otherwise
// stretched to it with its corners kept (up to 8 pixels of each edge stay as they are).
void drawFittedPicture(QPainter& painter, const QRect& target, const QPixmap& picture);

// Forgets the pictures read so far (after the files changed).
void clearPictureCache();

} // namespace tbn
