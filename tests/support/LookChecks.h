#pragma once
// The checks of the look tests, which render windows as a user sees them: captions that fit, and the pictures
// written for people to look at. Header only, for the widget tests.
#include "controls/ImageButton.h"
#include "dialogs/MessageDialog.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QString>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

namespace tbn::test {

// The button's caption fits between its caption margins in the caption's font.
inline void expectCaptionFits(const ImageButton* b)
{
    const QFontMetrics fm(b->CaptionFont1()->font());
    EXPECT_LE(fm.horizontalAdvance(b->Caption()), b->contentsRect().marginsRemoved(b->captionMargins()).width());
}

// The label's text, wrapped where the label wraps (or, with onOneLine, unwrapped), fits inside it: nothing
// clipped.
inline void expectTextFits(const QLabel* label, bool onOneLine = false)
{
    const int flags = int(label->alignment()) | (label->wordWrap() && !onOneLine ? int(Qt::TextWordWrap) : 0);
    const QRect needed = label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text());
    EXPECT_TRUE(label->contentsRect().contains(needed)) << "clipped: " << label->text().toStdString();
}

// With TBN_SHOTS_DIR set, writes the picture there under the file name, to be looked at.
inline void saveShot(const QImage& shot, const QString& fileName)
{
    const QString dir = qEnvironmentVariable("TBN_SHOTS_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/" + fileName));
}

// The extent of what is drawn on the button's face at rest: the pixels, away from its edge, that differ clearly
// from the face.
inline QRect glyphBounds(ImageButton* button)
{
    const QImage shot = button->grab().toImage();
    const QColor face = shot.pixelColor(4, shot.height() / 2);
    QRect bounds;
    for (int y = 3; y < shot.height() - 3; ++y)
        for (int x = 3; x < shot.width() - 3; ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (std::abs(c.red() - face.red()) + std::abs(c.green() - face.green()) +
                    std::abs(c.blue() - face.blue()) >
                90)
                bounds |= QRect(x, y, 1, 1);
        }
    return bounds;
}

// With TBN_SHOTS_DIR set: the window with the error dialog of the title and message over its middle, as the user
// sees them.
inline void saveShotWithMessage(QWidget* window, const QString& title, const QString& message,
                                const QString& fileName)
{
    if (qEnvironmentVariableIsEmpty("TBN_SHOTS_DIR")) return;
    MessageDialog dialog;
    dialog.setDialogType(MessageDialog::Error);
    dialog.setTitle(title);
    dialog.setMessage(message);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QImage shot = window->grab().toImage();
    const QImage box = dialog.grab().toImage();
    QPainter(&shot).drawImage((shot.width() - box.width()) / 2, (shot.height() - box.height()) / 2, box);
    saveShot(shot, fileName);
}

} // namespace tbn::test
