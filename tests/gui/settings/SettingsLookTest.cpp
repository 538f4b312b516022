/*
 * Opens the settings editor and the user editor on German data with umlauts and checks that no
 * visible label, image button, single-line text box or image check cuts off its caption. Each test
 * first writes its rows through execute and only then opens the shared form, so the form loads the
 * changed values. A screenshot of each form is written only when TBN_SHOTS_DIR is set; otherwise
 * the tests only assert.
 */
#include "SettingsFixture.h"

#include <QLabel>

using namespace tbn;
using namespace tbn::test;

namespace {

class SettingsLookTest : public SettingsFixture
{
protected:
    // Every caption of the form fits its label and every button caption its button.
    static void expectNothingClipped(QWidget* form)
    {
        for (QLabel* label : form->findChildren<QLabel*>()) {
            // Empty and hidden labels are skipped, because only a visible caption can show up
            // clipped.
            if (label->text().isEmpty() || !label->isVisible()) continue;
            SCOPED_TRACE(label->objectName().toStdString() + " " + label->text().toStdString());
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        }
        for (ImageButton* button : form->findChildren<ImageButton*>()) {
            SCOPED_TRACE(button->objectName().toStdString());
            // A button caption is measured with the button's own caption font, not the widget
            // font, against the width left inside its left and right caption margins.
            const QFontMetrics metrics(button->CaptionFont1()->font());
            EXPECT_LE(metrics.horizontalAdvance(button->Caption()),
                      button->width() - button->captionMargins().left() - button->captionMargins().right());
        }
        for (TextBox* box : form->findChildren<TextBox*>()) {
            // Multi-line boxes wrap their text, and tbx_AcDatabase is exempt by name. Each other
            // box needs its text width plus 10 pixels of room.
            if (box->MultiLine() || box->objectName() == "tbx_AcDatabase") continue;
            SCOPED_TRACE(box->objectName().toStdString() + " " + box->Text().toStdString());
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->Text()) + 10, box->width());
        }
        for (ImageCheck* check : form->findChildren<ImageCheck*>())
            EXPECT_LE(check->sizeHint().width(), check->width()) << check->Caption().toStdString();
    }
    static void save(QWidget* form, const QString& name)
    {
        const QString dir = qEnvironmentVariable("TBN_SHOTS_DIR");
        // Without the variable nothing is written, so ordinary runs leave no files behind.
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        EXPECT_TRUE(form->grab().save(dir + "/" + name + ".png"));
    }
};

TEST_F(SettingsLookTest, SettingsEditor)
{
    execute("UPDATE tbl_Settings SET Company='Gasthof Zum Löwen', SignPerson='Jürg Müller', "
            "JobDescription='Geschäftsführer', City='Zürich', TimegridFX=2, ResvAutoDeleteFX=3, MutDate='2026-12-11 "
            "00:00:00', MutUser='Anna Adler'");
    execute("UPDATE tbl_Prefs SET PrefText='Fensterplatz' WHERE PrefID=1");
    auto* form = open<EditorSettings>("frm_EditorSettings");
    ASSERT_TRUE(form);
    EXPECT_EQ(child<QLabel>(form, "lbl_Title")->text(), "EINSTELLUNGEN");
    EXPECT_EQ(child<QLabel>(form, "Label", 6)->text(), "Alte Reservationen löschen");
    expectNothingClipped(form);
    save(form, "frm_EditorSettings");
}

TEST_F(SettingsLookTest, UserEditor)
{
    execute("INSERT INTO tbl_Users (UserID, SalutationFX, LastName, FirstName, Address, ZIP, City, Login, UserTypeFX, "
            "MutDate, MutUser) VALUES (2, 2, 'Müller', 'Jürg', 'Bahnhofstrasse 1', '8001', 'Zürich', 'juerg', 2, "
            "'2026-12-11 00:00:00', 'Anna Adler')");
    auto* form = open<EditorUser>("frm_EditorUser");
    ASSERT_TRUE(form);
    form->ShowUserID(2);
    EXPECT_EQ(child<QLabel>(form, "lbl_Title")->text(), "BENUTZER");
    expectNothingClipped(form);
    save(form, "frm_EditorUser");
}

} // namespace
