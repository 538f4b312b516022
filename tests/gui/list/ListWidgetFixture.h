/*
 * Shared setup for the list widget tests: a 30-row table in the global database, a DbList on a
 * shown form with three columns over it, a log of every signal the list sends, and helpers that
 * deliver mouse and key input straight to the widget. RecordingPainter can stand in for the
 * widget's painter so tests read the drawing operations instead of pixels; widgetPainter keeps the
 * original to put back. SetUp fills the table before the list loads it, sets properties with
 * AutoRedraw off and refreshes once, and connects ListEvents only afterwards so setup leaves no
 * events. saveShot writes images only when TBN_SHOTS_DIR is set.
 */
#pragma once

#include "TempProgramFolder.h"
#include "controls/Canvas.h"
#include "controls/DbList.h"
#include "controls/Drawing.h"
#include "controls/ListRenderer.h"
#include "controls/Pictures.h"
#include "core/Globals.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "platform/Recordset.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tbn::test {

// A table of 30 rows that has a column for every cell format: ItemID 1 to 30 (row r has ID 10 r, so IDs
// and positions differ), Name, Flag (every third row), Rating, Done (a share of 100), Amount, Day (a date
// in December 2026), Note (two lines in row 2) and Grp (runs of equal values for the structure lines).
inline void createListTable()
{
    // The table is created through the global connection, so the list's SQL and any later
    // Recordset see the same rows.
    auto& db = globals().DBConnection;
    db.Execute(QStringLiteral(
        "CREATE TABLE tbl_ListTest (ItemID INTEGER PRIMARY KEY, Name VARCHAR(50), Flag BOOLEAN, "
        "Rating INTEGER, Done DOUBLE, Amount DOUBLE, Day DATETIME, Note VARCHAR(255), Grp VARCHAR(20))"));
    // One name per row in alphabetical order, taken as names[r - 1].
    const char* names[] = {"Adler", "Ahorn", "Bach",   "Berg",   "Brunner", "Dorn",  "Eck",     "Egger",
                           "Fink",  "Frei",  "Graf",   "Gruber", "Haas",    "Huber", "Jung",    "Kaiser",
                           "Koch",  "Lang",  "Maier",  "Moser",  "Neu",     "Ott",   "Pichler", "Reiter",
                           "Roth",  "Sauer", "Schmid", "Vogel",  "Weber",   "Zach"};
    // Row 3, for example, gives ID 30, Bach, Flag -1, Rating 3, Done 30, Amount 3703.5, day 03 and
    // Grp A; Done cycles 10, 20 … 100, 0, because row 11 gives 110 % 110 = 0.
    for (int r = 1; r <= 30; ++r) {
        // Note is an SQL expression inserted unquoted, so row 2 can join two lines with
        // char(13)||char(10) while the other rows get a quoted literal.
        const QString note =
            r == 2 ? QStringLiteral("'Fenster'||char(13)||char(10)||'Terrasse'") : QStringLiteral("'Tisch %1'").arg(r);
        db.Execute(QStringLiteral(
                       "INSERT INTO tbl_ListTest VALUES (%1, '%2', %3, %4, %5, %6, '2026-12-%7 19:30:00', %8, '%9')")
                       .arg(r * 10)
                       .arg(QString::fromLatin1(names[r - 1]))
                       .arg(r % 3 == 0 ? -1 : 0)
                       .arg(r % 12)
                       .arg(r * 10 % 110)
                       .arg(r * 1234.5, 0, 'f', 1)
                       .arg(r, 2, 10, QLatin1Char('0'))
                       .arg(note)
                       .arg(r <= 3 ? "A" : (r <= 4 ? "B" : "C")));
    }
}

// Draws a list on a recording canvas, for tests of the drawing itself.
class RecordingPainter : public ListPainter
{
public:
    // Clearing the list empties the recording, so a test sees nothing drawn.
    void clearList(ListModel&) override { canvas.clear(); }
    // Each full paint starts from an empty canvas, so ops hold only the latest paint: the rows
    // first, then the header over them if shown; paints counts full paints.
    void paintList(ListModel& list) override
    {
        canvas.clear();
        ListRenderer renderer(list, canvas);
        renderer.DrawRows();
        if (list.ShowHeader()) renderer.DrawHeader(0);
        ++paints;
    }
    // Header and column-drag drawing append to the canvas without clearing, so their ops follow
    // those of the last full paint.
    void paintHeader(ListModel& list, int pressedColumn) override
    {
        ListRenderer(list, canvas).DrawHeader(pressedColumn);
    }
    void paintColumnDrag(ListModel& list, dbColumn& column, int gx, int dropX) override
    {
        ListRenderer(list, canvas).DrawColumnDrag(column, gx, dropX);
    }

    // Keeps the operations of one kind in drawing order.
    std::vector<RecordingCanvas::Op> ops(RecordingCanvas::Op::Kind kind) const
    {
        std::vector<RecordingCanvas::Op> out;
        for (const auto& op : canvas.ops())
            if (op.kind == kind) out.push_back(op);
        return out;
    }
    std::vector<QString> texts() const
    {
        std::vector<QString> out;
        for (const auto& op : ops(RecordingCanvas::Op::Text))
            out.push_back(op.text);
        return out;
    }

    RecordingCanvas canvas;
    int paints = 0;
};

// A program folder with the list's pictures.
class ListPicturesFolder : public TempProgramFolder
{
public:
    // Copies every PNG of the built program's Pictures/List into the temporary folder and clears
    // the picture cache, once on construction and again on destruction.
    ListPicturesFolder()
    {
        const QDir source(QStringLiteral(TBN_PROGRAM_DIR "/Pictures/List"));
        QDir().mkpath(path(QStringLiteral("Pictures/List")));
        for (const QString& file : source.entryList({QStringLiteral("*.png")}, QDir::Files))
            QFile::copy(source.filePath(file), path(QStringLiteral("Pictures/List/") + file));
        clearPictureCache();
    }
    ~ListPicturesFolder() { clearPictureCache(); }
};

// Picture files of the program folder as icons.
inline Picture picture(const QString& name)
{
    // A missing or unreadable file gives a null pixmap and thus an empty Picture instead of an
    // error.
    const QPixmap pixmap =
        loadPictureFile(QStringLiteral(TBN_PROGRAM_DIR "/Pictures/") + name + QStringLiteral(".png"));
    return pixmap.isNull() ? Picture() : Picture(pixmap);
}

// A plain picture of one colour, to tell icons apart on a canvas.
inline Picture solidIcon(QColor color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return Picture(pixmap);
}

// Everything a list tells its host, in the order it was told.
class ListEvents : public QObject
{
public:
    // Each signal becomes one string with its arguments; coordinates and some flags are dropped so
    // logs stay comparable. The ListEvents object is the connection context, so Qt removes the
    // connections when it is destroyed.
    explicit ListEvents(ListModel& m)
    {
        connect(&m, &ListModel::ItemClick, this,
                [this](const Variant& id, int row, int col, int colX, int button, int shift) {
                    log << QStringLiteral("ItemClick(%1,%2,%3,%4,%5,%6)")
                               .arg(id.text())
                               .arg(row)
                               .arg(col)
                               .arg(colX)
                               .arg(button)
                               .arg(shift);
                });
        connect(&m, &ListModel::ItemDblClick, this, [this](const Variant& id, int row, int col, int, int button, int) {
            log << QStringLiteral("ItemDblClick(%1,%2,%3,%4)").arg(id.text()).arg(row).arg(col).arg(button);
        });
        connect(&m, &ListModel::HeaderClick, this, [this](int col, int, int button, int shift) {
            log << QStringLiteral("HeaderClick(%1,%2,%3)").arg(col).arg(button).arg(shift);
        });
        connect(&m, &ListModel::HeaderDblClick, this,
                [this](int col, int, int, int) { log << QStringLiteral("HeaderDblClick(%1)").arg(col); });
        connect(&m, &ListModel::Click, this, [this] { log << QStringLiteral("Click"); });
        connect(&m, &ListModel::DblClick, this, [this] { log << QStringLiteral("DblClick"); });
        connect(&m, &ListModel::KeyDown, this,
                [this](int& key, int& shift) { log << QStringLiteral("KeyDown(%1,%2)").arg(key).arg(shift); });
        connect(&m, &ListModel::KeyPress, this,
                [this](int& ascii) { log << QStringLiteral("KeyPress(%1)").arg(ascii); });
        connect(&m, &ListModel::KeyUp, this,
                [this](int key, int shift) { log << QStringLiteral("KeyUp(%1,%2)").arg(key).arg(shift); });
        connect(&m, &ListModel::MouseDown, this, [this](int button, int shift, float, float) {
            log << QStringLiteral("MouseDown(%1,%2)").arg(button).arg(shift);
        });
        connect(&m, &ListModel::MouseMove, this,
                [this](int button, int, float, float) { log << QStringLiteral("MouseMove(%1)").arg(button); });
        connect(&m, &ListModel::MouseUp, this,
                [this](int button, int, float, float) { log << QStringLiteral("MouseUp(%1)").arg(button); });
        connect(&m, &ListModel::ValueChanged, this,
                [this](const Variant& id, const QString& field, const Variant& value) {
                    log << QStringLiteral("ValueChanged(%1,%2,%3)").arg(id.text(), field, value.text());
                });
        connect(&m, &ListModel::OLEStartDrag, this,
                [this](QMimeData*, int& effects) { log << QStringLiteral("OLEStartDrag(%1)").arg(effects); });
        connect(&m, &ListModel::OLEDragOver, this, [this](QMimeData*, int& effect, int, int, float, float, int state) {
            log << QStringLiteral("OLEDragOver(%1,%2)").arg(effect).arg(state);
        });
        connect(&m, &ListModel::OLEDragDrop, this, [this](QMimeData*, int& effect, int, int, float, float) {
            log << QStringLiteral("OLEDragDrop(%1)").arg(effect);
        });
        connect(&m, &ListModel::OLECompleteDrag, this,
                [this](int effect) { log << QStringLiteral("OLECompleteDrag(%1)").arg(effect); });
    }
    // The events of one kind ("ItemClick", ...), whole.
    QStringList only(const QString& kind) const
    {
        // A kind matches only whole names: "Click" finds "Click" but not "ItemClick(…)" or
        // "DblClick", because those neither equal it nor start with "Click(".
        QStringList out;
        for (const QString& e : log)
            if (e == kind || e.startsWith(kind + QLatin1Char('('))) out << e;
        return out;
    }
    QString take()
    {
        // Returns the log joined with spaces and empties it, so each call returns only the events
        // since the previous one.
        const QString all = log.join(QLatin1Char(' '));
        log.clear();
        return all;
    }

    QStringList log;
};

// A list widget on a form over the table of createListTable: rows of 16 pixels below the header of 21, 340 x 181
// pixels (10 whole rows), columns Name (120), Day (100, a date), Amount (80).
class ListWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        createListTable();
        form.resize(400, 300);
        list = new DbList(&form, QStringLiteral("dbl_Objects"));
        list->setGeometry(0, 0, 340, 181);
        // Redrawing is off while the properties and columns are set; turning it back on followed
        // by Refresh loads and draws the list once.
        m().setAutoRedraw(false);
        m().setInitSQLOrder(QStringLiteral("ItemID"));
        m().setSQLSelect(QStringLiteral("SELECT * FROM tbl_ListTest"));
        m().setIDField(QStringLiteral("ItemID"));
        m().setKeybSearchField(QStringLiteral("Name"));
        m().setRowHeight(16);
        m().Columns.Clear();
        m().Columns.Add("name", "Name", "Name", 0, "Name @", "", 120);
        m().Columns.Add("day", "Datum", "Day", 10, "Day @", "", 100);
        m().Columns.Add("amount", "Betrag", "Amount", 12, "Amount @", "", 80, 1);
        m().setAutoRedraw(true);
        m().Refresh();
        form.show();
        // An ASSERT in SetUp ends the test here if the form is never exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Created after Refresh and show, so nothing of the setup is logged.
        events = std::make_unique<ListEvents>(m());
        widgetPainter = m().painter();
    }

    ListModel& m() { return list->model(); }
    // The middle of a screen row (0 the top drawn row) at x.
    static QPoint row(int screenRow, int x = 20) { return QPoint(x, 21 + 16 * screenRow + 8); }
    static QPoint header(int x) { return QPoint(x, 10); }

    // Builds the event with the local point and its global mapping and delivers it synchronously
    // with sendEvent, bypassing the window system.
    void send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers mods)
    {
        QMouseEvent e(type, QPointF(pos), list->mapToGlobal(QPointF(pos)), button, buttons, mods);
        QApplication::sendEvent(list, &e);
    }
    void press(QPoint pos, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonPress, pos, button, button, mods);
    }
    void move(QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        // A move carries no button of its own, only the buttons held, left by default.
        send(QEvent::MouseMove, pos, Qt::NoButton, buttons, mods);
    }
    void release(QPoint pos, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        // After a release no button is held any more.
        send(QEvent::MouseButtonRelease, pos, button, Qt::NoButton, mods);
    }
    void click(QPoint pos, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        press(pos, mods, button);
        release(pos, mods, button);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(list, k, mods); }
    // The selected IDs in the order of selecting.
    QString selected() const { return list->model().GetSelectedIDs(QStringLiteral(",")); }
    int vValue() { return m().scrollBars().Value(cScrollBars::Vertical); }

    // Members are destroyed in reverse order: events disconnect first, the form then deletes list
    // as its child, and the folder goes last.
    test::TempProgramFolder folder;
    QWidget form;
    DbList* list = nullptr;
    std::unique_ptr<ListEvents> events;
    ListPainter* widgetPainter = nullptr; // the widget's own, to put back after a recording
};

inline void saveShot(const QImage& image, const QString& name)
{
    const QString dir = qEnvironmentVariable("TBN_SHOTS_DIR");
    // Without the variable nothing is written, so shots cost nothing in ordinary runs.
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    image.save(QDir(dir).filePath(name));
}

} // namespace tbn::test
