#pragma once
// The checks of the look tests, which render windows as a user sees them: captions that fit, and the pictures
// written for people to look at. Header only, for the widget tests.
#include "controls/ImageButton.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QString>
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

} // namespace tbn::test
