// Renders each dialog as the user sees it, with the texts of the German language file, and checks that
// every caption fits. With TBN_SHOTS_DIR set, the pictures are written there as PNG files to be looked at.
#include "DialogsFixture.h"
#include "LookChecks.h"
#include "controls/TextBox.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/SearchDialog.h"
#include "platform/Version.h"
#include "platform/gui/OleColor.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <memory>

using namespace tbn;

namespace {

// Every test here reads its texts through GetText once the German language file is in use, so the
// titles and captions asserted below are the German ones.
class DialogPictures : public test::DialogsFixture
{
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        // This must follow DialogsFixture::SetUp, which resets the language state; in the other
        // order the German file would be dropped again before the test body runs.
        test::useLanguageFile(test::germanLanguageFile());
    }

    // Shows the dialog, checks its captions and colours, and saves its picture.
    void shoot(DialogFrame& dialog, const QString& name)
    {
        // The dialog must be shown and exposed first, because labels of a hidden dialog report
        // isVisible as false and the loop below would skip every one of them.
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            // Hidden labels and labels without text have no caption to measure.
            if (!label->isVisible() || label->text().isEmpty()) continue;
            SCOPED_TRACE(label->objectName().toStdString());
            test::expectTextFits(label);
            // U+2026 is the ellipsis character, so a text ending in it was cut short to fit its
            // label.
            EXPECT_FALSE(label->text().endsWith(QChar(0x2026))) << "elided";
            EXPECT_TRUE(dialog.rect().contains(label->geometry()));
        }
        for (ImageButton* b : dialog.findChildren<ImageButton*>()) {
            if (!b->isVisible()) continue;
            SCOPED_TRACE(b->objectName().toStdString());
            test::expectCaptionFits(b);
            EXPECT_TRUE(dialog.rect().contains(b->geometry()));
        }
        // Three pixels are sampled: the middle six pixels above the bottom for the body, the
        // middle of the left edge for the border, and eight pixels in from the right at height 20
        // for the title strip.
        const QImage shot = dialog.grab().toImage();
        // The program's colours: umber body, a light title strip, the dark sand border.
        EXPECT_EQ(QColor(shot.pixel(dialog.width() / 2, dialog.height() - 6)), oleToQColor(palette::Umber));
        EXPECT_EQ(QColor(shot.pixel(0, dialog.height() / 2)), oleToQColor(palette::SandDark));
        // The title strip is only checked for being light, lightness above 180 out of 255, and not
        // for one exact colour.
        EXPECT_GT(QColor(shot.pixel(dialog.width() - 8, 20)).lightness(), 180);
        test::saveShot(shot, name + ".png");
    }
};

} // namespace

TEST_F(DialogPictures, Error)
{
    MessageDialog dialog;
    dialog.setDialogType(MessageDialog::Error);
    dialog.setTitle(GetText(102));
    // GetText fills the date and the time into text 103.
    dialog.setMessage(GetText(103, "24.12.2026", "19:30"));
    shoot(dialog, "error");
    // The title is read back in capitals, as the dialog shows it.
    EXPECT_EQ(dialog.findChild<QLabel*>("lbl_Title")->text(), "TISCHE BEREITS RESERVIERT");
}

TEST_F(DialogPictures, ErrorOfASaveOverARowChangedMeanwhile)
{
    // The longest of the texts, and one with a name filled in.
    const QString messages[] = {GetText(976), GetText(979, QStringLiteral("Ida Bergmann"))};
    // Each name is used both as the trace label and as the file name of the saved picture.
    const char* const names[] = {"changed-meanwhile-reservation", "changed-meanwhile-entry"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        MessageDialog dialog;
        dialog.setDialogType(MessageDialog::Error);
        dialog.setTitle(GetText(975));
        dialog.setMessage(messages[i]);
        shoot(dialog, QLatin1String(names[i]));
        EXPECT_EQ(dialog.findChild<QLabel*>("lbl_Title")->text(), "NICHT GESPEICHERT");
    }
}

TEST_F(DialogPictures, Information)
{
    MessageDialog dialog;
    dialog.setDialogType(MessageDialog::Information);
    dialog.setTitle(GetText(38));
    dialog.setMessage(GetText(39));
    shoot(dialog, "information");
}

TEST_F(DialogPictures, Question)
{
    MessageDialog dialog;
    dialog.setDialogType(MessageDialog::Question);
    dialog.setTitle(GetText(92));
    dialog.setMessage(GetText(93));
    shoot(dialog, "question");
    EXPECT_EQ(dialog.findChild<QLabel*>("lbl_Title")->text(), "ÖFFNUNGSZEIT NACH MITTERNACHT");
    EXPECT_EQ(test::button(&dialog, "btn_Cancel")->Caption(), "Abbrechen");
}

TEST_F(DialogPictures, LongQuestion)
{
    MessageDialog dialog;
    dialog.setDialogType(MessageDialog::Question);
    dialog.setTitle(GetText(40));
    // Text 41 takes one argument, a date and a time together.
    dialog.setMessage(GetText(41, "24.12.2026 18:45"));
    shoot(dialog, "question_long");
}

TEST_F(DialogPictures, About)
{
    AboutDialog dialog;
    dialog.setTitle(GetText(167));
    // The CRLF pairs leave an empty line between the two texts, and the version text follows text
    // 171 after a space.
    dialog.setMessage(GetText(170) + "\r\n\r\n" + GetText(171) + " " + QLatin1String(version::Text));
    shoot(dialog, "about");
    EXPECT_EQ(test::button(&dialog, "btn_OK")->Caption(), "Schließen");
}

TEST_F(DialogPictures, Search)
{
    SearchDialog dialog;
    dialog.setTitle(GetText(146));
    dialog.setMessage(GetText(149));
    // The dialog is shown before typing so the line edit takes the key clicks; shoot shows it
    // again later.
    dialog.show();
    auto* field = dialog.findChild<TextBox*>("tbx_Search");
    QTest::keyClicks(field->lineEdit(), "M");
    // The umlaut is sent as event text with no key code, as a typed character rather than as a
    // key.
    QTest::sendKeyEvent(QTest::Click, field->lineEdit(), Qt::Key_unknown, QStringLiteral("ü"), Qt::NoModifier);
    QTest::keyClicks(field->lineEdit(), "ller");
    EXPECT_EQ(test::button(&dialog, "btn_OK")->Caption(), "Suchen");
    EXPECT_EQ(field->toolTip(), "") << "tool tips are off";
    shoot(dialog, "search");
}
