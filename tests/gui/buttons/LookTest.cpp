// Renders the controls as a user sees them. With TBN_SHOTS_DIR set, the pictures are written there as PNG
// files to be looked at.
#include "ControlsFixture.h"
#include "controls/ImageButton.h"
#include "controls/ImageCheck.h"
#include "controls/TextBox.h"
#include "platform/gui/OleColor.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

using namespace tbn;

namespace {

class LookTest : public test::ControlsFixture
{
protected:
    // Gives the form an opaque Umber background. setAutoFillBackground is needed for the Window
    // colour to be painted at all, so the shots show the controls against that colour.
    void SetUp() override
    {
        ControlsFixture::SetUp();
        QPalette pal = form->palette();
        pal.setColor(QPalette::Window, oleToQColor(palette::Umber));
        form->setPalette(pal);
        form->setAutoFillBackground(true);
    }

    // Creates, names, places and shows any widget. The parent defaults to form, so nested widgets
    // such as tiles and rows can be built with the same helper.
    template <class T> T* add(const QString& name, const QRect& geometry, QWidget* parent = nullptr)
    {
        auto* w = new T(parent ? parent : form);
        w->setObjectName(name);
        w->setGeometry(geometry);
        w->show();
        return w;
    }

    // The text colour is given as an OLE colour value, Cream by default, and is converted with
    // oleToQColor.
    QLabel* label(const QString& text, const QRect& geometry, quint32 color = palette::Cream, QWidget* parent = nullptr)
    {
        auto* l = add<QLabel>("Label", geometry, parent);
        l->setText(text);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, oleToQColor(color));
        l->setPalette(pal);
        return l;
    }

    // Writes the shot only when TBN_SHOTS_DIR is set, creating the folder first. Without the
    // variable, only the pixel checks run.
    void save(const QImage& shot, const QString& name)
    {
        const QString dir = qEnvironmentVariable("TBN_SHOTS_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        EXPECT_TRUE(shot.save(dir + "/" + name));
    }
};

TEST_F(LookTest, Buttons)
{
    form->resize(780, 470);
    const char* captions[] = {"Speichern", "Übernehmen", "Abbrechen", "Löschen"};
    ImageButton* plain[4];
    for (int i = 0; i < 4; ++i) {
        // Four plain buttons, 145 pixels apart. The last one is disabled later.
        plain[i] = add<ImageButton>("btn_Plain", QRect(20 + i * 145, 20, 130, 40));
        plain[i]->setCaption(captions[i]);
    }
    ImageButton* picks[2];
    const char* pickCaptions[] = {"Ganzer Tag", "Mittagszeit (11:30 – 14:30)"};
    for (int i = 0; i < 2; ++i) {
        picks[i] = add<ImageButton>("btn_Select", QRect(20, 80 + i * 62, 335, 52));
        picks[i]->setCaption(pickCaptions[i]);
        // As a pick list prepares its buttons.
        picks[i]->CaptionFont1()->setSize(14);
        // Font2 and Font3 are set from Font1 only after Font1 has been enlarged to 14.
        picks[i]->setCaptionFont2(picks[i]->CaptionFont1());
        picks[i]->setCaptionFont3(picks[i]->CaptionFont1());
        picks[i]->setMargins("6;6;6;11");
    }
    const char* times[] = {"Time/time0", "Time/time1", "Time/time2", "Time/time3", "Time/time_user"};
    ImageButton* timeButtons[5];
    for (int i = 0; i < 5; ++i) {
        timeButtons[i] = add<ImageButton>("btn_SelectTime", QRect(20 + i * 74, 220, 64, 64));
        // Each stem names a picture that also has _active and _normal variants, as the pictures
        // test requires of the Time set.
        timeButtons[i]->setPictures(times[i]);
    }
    const char* dialogs[] = {"Dialog/information", "Dialog/error", "Dialog/question"};
    for (int i = 0; i < 3; ++i) {
        auto* pic = add<QLabel>("pic_Dialog", QRect(400 + i * 74, 220, 64, 64));
        pic->setPixmap(loadPicture(dialogs[i]));
    }
    // Object tiles on their two backgrounds.
    const struct
    {
        const char* stem;
        bool selected;
        const char* name;
        const char* persons;
    } tiles[] = {{"Object/ok1", false, "Tisch 4", "(4 Personen)"},
                 {"Object/sel3", true, "Tisch 12", "(6 Personen)"},
                 {"Object/nok2", false, "Wintergarten", "(40 Personen)"},
                 {"Object/noksel1", true, "Tisch 7", "(2 Personen)"}};
    ImageButton* tileButtons[4];
    for (int i = 0; i < 4; ++i) {
        // Each tile is 176 wide at a step of 177, leaving one pixel between tiles.
        auto* tile = add<QWidget>("pic_Object", QRect(20 + i * 177, 300, 176, 126));
        QPalette pal = tile->palette();
        // A selected tile gets the rust background, the others the light sand one.
        pal.setColor(QPalette::Window, tiles[i].selected ? QColor(170, 92, 46) : QColor(221, 202, 162));
        tile->setPalette(pal);
        tile->setAutoFillBackground(true);
        tileButtons[i] = add<ImageButton>("btn_Object", QRect(28, 6, 120, 72), tile);
        tileButtons[i]->setPictures(tiles[i].stem);
        // The caption is light on a selected tile and dark on the others, so it contrasts with the
        // background set above.
        const quint32 text = tiles[i].selected ? oleRgb(251, 248, 242) : oleRgb(51, 42, 41);
        auto* name = label(tiles[i].name, QRect(0, 80, 176, 20), text, tile);
        name->setAlignment(Qt::AlignCenter);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        label(tiles[i].persons, QRect(0, 100, 176, 18), text, tile)->setAlignment(Qt::AlignCenter);
    }
    // The button states are set after show, so each visible button is in a different state when
    // the shot is taken: disabled, hovered, pressed, hovered, focused.
    plain[3]->setEnabled(false);
    show();
    enter(plain[1]);
    // The press is held, not released, so plain[2] is drawn pressed. It is released after the
    // checks.
    QTest::mousePress(plain[2], Qt::LeftButton, {}, QPoint(5, 5));
    enter(picks[1]);
    enter(timeButtons[2]);
    enter(tileButtons[0]);
    plain[0]->setFocus(Qt::TabFocusReason);

    const QImage shot = image(form);
    save(shot, "buttons.png");
    // The hovered button shows its rust face, the pressed one its dark sand face.
    EXPECT_EQ(QColor(shot.pixel(plain[1]->geometry().topLeft() + QPoint(8, 20))), QColor(170, 92, 46));
    EXPECT_EQ(QColor(shot.pixel(plain[2]->geometry().topLeft() + QPoint(8, 20))), QColor(201, 183, 144));
    // Releases the press started above so the button does not stay held.
    QTest::mouseRelease(plain[2], Qt::LeftButton, {}, QPoint(5, 5));
}

TEST_F(LookTest, CheckBoxes)
{
    form->resize(420, 260);
    const char* prefs[] = {"Fensterplatz", "Nichtraucher", "Kinderstuhl", "Rollstuhlgerecht", "Ruhiger Tisch"};
    ImageCheck* checks[5];
    for (int i = 0; i < 5; ++i) {
        // Five checks stacked at their own 27-pixel height, so the rows touch.
        checks[i] = add<ImageCheck>("lbl_Prefs", QRect(20, 20 + i * 27, 220, 27));
        checks[i]->setCaption(QString(prefs[i]) + " ");
        // Even rows are checked: rows 0, 2 and 4 are on, rows 1 and 3 are off.
        checks[i]->setValue(i % 2 == 0);
    }
    checks[4]->setEnabled(false);
    auto* row = add<QWidget>("dbl_Venues", QRect(260, 20, 140, 60));
    QPalette pal = row->palette();
    pal.setColor(QPalette::Window, QColor(240, 228, 203));
    row->setPalette(pal);
    row->setAutoFillBackground(true);
    // The two list pictures are shown as plain labels beside the captions of the row.
    auto* on = add<QLabel>("img_CheckedList", QRect(10, 8, 16, 16), row);
    on->setPixmap(loadPicture("Check/checked_list"));
    auto* off = add<QLabel>("img_UncheckedList", QRect(10, 34, 16, 16), row);
    off->setPixmap(loadPicture("Check/unchecked_list"));
    label("Saal", QRect(34, 6, 100, 20), palette::Umber, row);
    label("Terrasse", QRect(34, 32, 100, 20), palette::Umber, row);
    show();
    enter(checks[1]);
    checks[2]->setFocus(Qt::TabFocusReason);

    const QImage shot = image(form);
    save(shot, "checkboxes.png");
    const QRect first = checks[0]->geometry();
    // The check picture is 22 high and centred in the 27-high row, so boxTop = 20 + (27 - 22) / 2
    // = 22. The x position adds 2 pixels of room for the focus ring plus 4 into the box. checks[0]
    // is checked, so rust is expected there.
    const int boxTop = first.top() + (first.height() - 22) / 2;
    EXPECT_EQ(QColor(shot.pixel(first.left() + 2 + 4, boxTop + 4)), QColor(170, 92, 46));
}

TEST_F(LookTest, TextBoxes)
{
    form->resize(520, 330);
    label("Nachname", QRect(20, 20, 110, 26));
    auto* last = add<TextBox>("tbx_LastName", QRect(130, 20, 250, 26));
    last->setText("Müller-Lüdenscheidt");
    // With AutoSelOnFocus set, the focus given below selects the whole name in the shot.
    last->setAutoSelOnFocus(true);
    label("Vorname", QRect(20, 56, 110, 26));
    auto* first = add<TextBox>("tbx_FirstName", QRect(130, 56, 250, 26));
    first->setText("Jürgen");
    label("Passwort", QRect(20, 92, 110, 26));
    auto* password = add<TextBox>("tbx_Password", QRect(130, 92, 250, 26));
    password->setPasswordChar("l");
    password->setText("Geheimnis");
    label("Bemerkungen", QRect(20, 128, 110, 26));
    auto* comments = add<TextBox>("tbx_Comments", QRect(130, 128, 370, 110));
    comments->setMultiLine(true);
    // 2 gives a vertical bar as needed with wrapping to the widget width. The six lines overflow
    // the 110-pixel height, so the bar shows.
    comments->setScrollBars(2);
    comments->setText("Stammgast seit 2019. Möchte immer den Tisch am Fenster.\r\nAllergie: Nüsse, Sellerie."
                      "\r\nBei größeren Gruppen bitte vorher anrufen.\r\nZahlt gern bar.\r\nGeburtstag im März."
                      "\r\nLetzter Besuch: Ostern.");
    label("Ort", QRect(20, 250, 110, 26));
    auto* city = add<TextBox>("tbx_City", QRect(130, 250, 250, 26));
    city->setText("Zürich");
    // A disabled field, drawn for comparison.
    city->setEnabled(false);
    show();
    // Focusing first and then last leaves last focused and first not, so the shot shows the focus
    // colour and the normal back colour side by side.
    first->setFocus();
    last->setFocus();

    const QImage shot = image(form);
    save(shot, "textboxes.png");
    // Two pixels in from the left edge lies inside the field, past the border.
    EXPECT_EQ(QColor(shot.pixel(last->geometry().left() + 2, last->geometry().center().y())), QColor(240, 228, 203));
    EXPECT_EQ(QColor(shot.pixel(first->geometry().left() + 2, first->geometry().center().y())), QColor(221, 202, 162));
    EXPECT_TRUE(comments->plainTextEdit()->verticalScrollBar()->isVisible());
}

} // namespace
