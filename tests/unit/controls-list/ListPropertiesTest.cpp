/*
 * Unit tests for ListModel's persisted properties and helpers: which properties WriteProperties
 * stores and in what order, that a round trip through a PropertySet reproduces every entry, and
 * how ReadProperties treats missing or unreadable entries. Further tests pin down when setters
 * emit propertyChanged and count a paint, depending on AutoRedraw and user mode, along with the
 * errors raised for the read-only RecordCount, the layout and duration helpers, and the debug file
 * that AddLog_ writes. changeEverything moves every property off its default in designer mode, so
 * the writer has something to store.
 */
#include "controls/ListModel.h"
#include "controls/PropertySet.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tbn;

namespace {

// Returns the number of the Error that f throws, or 0 when it returns normally.
int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

// The names that WriteProperties stores, in the order it writes them, when every property differs
// from its default.
const QStringList kPersistedOrder = {
    "ForeColor", "Enabled", "Font", "BorderStyle", "RecordSet", "RowHeight", "ShowHeader", "Appearance", "BackColor",
    "InitSQLWhere", "InitSQLOrder", "StretchIcons", "IDField", "MultiSelect", "UseDefaultSQLOrder",
    "UseDefaultSQLWhere", "SelectedColor", "AllowColumnResize", "AllowColumnReorder", "SQLSelect", "AutoRedraw",
    "HeaderGradientFrom", "HeaderGradientTo", "HeaderGradientDirection", "OLEDropMode", "OLEDragMode", "DragStyle",
    "NoInternalDrag", "KeybSearchField", "BooleanImageEditable", "AltIDField", "KeyboardSelect", "HooverSelect",
    "UseSelectAll"};

// Every property away from its default (in the designer, so that nothing loads).
void changeEverything(ListModel& list)
{
    QFont font(QStringLiteral("DejaVu Serif"), 13);
    list.setForeColor(0x102030);
    list.setEnabled(false);
    list.setFont(font);
    list.setBorderStyle(1);
    list.setRowHeight(20);
    list.setShowHeader(false);
    list.setAppearance(0);
    list.setBackColor(0xA2CADD);
    list.setInitSQLWhere("Active<>0");
    list.setInitSQLOrder("LastName");
    list.setStretchIcons(true);
    list.setIDField("ClientID");
    list.setMultiSelect(true);
    list.setUseDefaultSQLOrder(false);
    list.setUseDefaultSQLWhere(false);
    list.setSelectedColor(0x0000FF);
    list.setAllowColumnResize(false);
    list.setAllowColumnReorder(false);
    list.setSQLSelect("SELECT * FROM tbl_Clients");
    list.setAutoRedraw(false);
    list.setHeaderGradientFrom(1);
    list.setHeaderGradientTo(2);
    list.setHeaderGradientDirection(0);
    list.setOLEDropMode(1);
    list.setOLEDragMode(1);
    list.setDragStyle(1);
    list.setNoInternalDrag(true);
    list.setKeybSearchField("LastName");
    list.setBooleanImageEditable(false);
    list.setAltIDField("GroupFX");
    list.setKeyboardSelect(true);
    list.setHooverSelect(true);
    list.setUseSelectAll(false);
}

} // namespace

TEST(ListProperties, DefaultsAreNotStored)
{
    ListModel list;
    // The ambient font supplies the default Font, so a font equal to it is not written.
    list.setAmbientFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    // InitProperties sets every property to its default; the checks below show that the colour
    // defaults are system colours and that RowHeight defaults to 16.
    list.InitProperties();
    EXPECT_EQ(list.ForeColor(), syscolor::ButtonText);
    EXPECT_EQ(list.BackColor(), syscolor::ButtonFace);
    EXPECT_EQ(list.SelectedColor(), syscolor::Highlight);
    EXPECT_EQ(list.HeaderGradientTo(), syscolor::DarkShadow3D);
    EXPECT_EQ(list.RowHeight(), 16);
    EXPECT_EQ(list.Font(), QFont(QStringLiteral("DejaVu Sans"), 8));

    PropertySet bag;
    list.WriteProperties(bag);
    // Nothing differs from its default, so nothing is written; on failure the message lists any
    // names that were written.
    EXPECT_TRUE(bag.isEmpty()) << bag.names().join(',').toStdString();

    // Loading an empty set gives the defaults.
    ListModel other;
    other.setAmbientFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    other.setUserMode(false);
    // other is first moved off every default, so reading the empty bag has to reset each property
    // for the second write to stay empty.
    changeEverything(other);
    other.ReadProperties(bag);
    PropertySet again;
    other.WriteProperties(again);
    EXPECT_TRUE(again.isEmpty()) << again.names().join(',').toStdString();
}

TEST(ListProperties, AllEntriesInTheirOrderAndBackAgain)
{
    ListModel list;
    list.setUserMode(false);
    changeEverything(list);
    PropertySet bag;
    list.WriteProperties(bag);
    QStringList expected = kPersistedOrder;
    // The designer has no recordset, so RecordSet is missing from the bag.
    expected.removeAll("RecordSet"); // none in the designer
    EXPECT_EQ(bag.names(), expected);
    // The second argument is the value returned when the name is missing; here the stored 20 comes
    // back.
    EXPECT_EQ(bag.ReadProperty("RowHeight", 16).toLong(), 20);

    ListModel loaded;
    loaded.setUserMode(false);
    QStringList notified;
    QObject::connect(&loaded, &ListModel::propertyChanged, [&](const QString& n) { notified << n; });
    // Reading in designer mode emits no propertyChanged, paints nothing and opens no recordset,
    // even though SQLSelect and IDField are set.
    loaded.ReadProperties(bag);
    EXPECT_TRUE(notified.isEmpty());
    EXPECT_EQ(loaded.paintCount(), 0);
    EXPECT_EQ(loaded.recordset(), nullptr);
    PropertySet written;
    loaded.WriteProperties(written);
    ASSERT_EQ(written.entries().size(), bag.entries().size());
    for (size_t i = 0; i < bag.entries().size(); ++i) {
        SCOPED_TRACE(bag.entries()[i].name.toStdString());
        // Each rewritten entry must be identical to the one that was read, position by position.
        EXPECT_TRUE(written.entries()[i].value.identical(bag.entries()[i].value));
    }
    EXPECT_EQ(loaded.Font().family(), "DejaVu Serif");
    EXPECT_FALSE(loaded.UseDefaultSQLWhere());
}

TEST(ListProperties, AnEntryThatCannotBeReadLeavesItsProperty)
{
    PropertySet bag;
    // The third argument is the default; RowHeight and MultiSelect get text that does not fit
    // their types.
    bag.WriteProperty("RowHeight", Variant("zwanzig"), Variant(16));
    bag.WriteProperty("MultiSelect", Variant("vielleicht"), Variant(false));
    bag.WriteProperty("IDField", Variant("ClientID"), Variant(""));
    ListModel list;
    list.setRowHeight(30);
    list.setMultiSelect(true);
    list.ReadProperties(bag);
    // The unreadable entries leave the values set beforehand, while the readable IDField is taken.
    EXPECT_EQ(list.RowHeight(), 30);
    EXPECT_TRUE(list.MultiSelect());
    EXPECT_EQ(list.IDField(), "ClientID");
}

TEST(ListProperties, SettersNotifyAndRepaintByTheRule)
{
    ListModel list;
    list.setIDField("ID"); // a paint needs an ID field to get past its first step, it still counts
    QStringList notified;
    QObject::connect(&list, &ListModel::propertyChanged, [&](const QString& n) { notified << n; });

    // RowHeight is raised to at least 1, and each call emits propertyChanged even though the
    // stored value stays 1 the second time.
    list.setRowHeight(0);
    EXPECT_EQ(list.RowHeight(), 1);
    list.setRowHeight(-5);
    EXPECT_EQ(list.RowHeight(), 1);
    EXPECT_EQ(notified, (QStringList{"RowHeight", "RowHeight"}));

    int paints = list.paintCount();
    // With AutoRedraw on and in user mode, one setter counts one paint.
    list.setBackColor(0x112233);
    EXPECT_EQ(list.paintCount(), paints + 1);
    // With AutoRedraw off, none of the following setters paints, but Refresh still paints once.
    list.setAutoRedraw(false);
    paints = list.paintCount();
    list.setBackColor(0x445566);
    list.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    list.setRowHeight(18);
    list.setIDField("Other");
    EXPECT_EQ(list.paintCount(), paints);
    list.Refresh();
    EXPECT_EQ(list.paintCount(), paints + 1);

    // A change of appearance keeps the back colour.
    list.setAppearance(0);
    EXPECT_EQ(list.BackColor(), 0x445566);

    // In the designer setters do not repaint either.
    list.setAutoRedraw(true);
    list.setUserMode(false);
    paints = list.paintCount();
    list.setShowHeader(false);
    EXPECT_EQ(list.paintCount(), paints);
}

TEST(ListProperties, RecordCountCannotBeSet)
{
    ListModel list;
    // RecordCount cannot be set: the call raises 382 at run time and 387 in the designer, and the
    // count stays 0.
    EXPECT_EQ(errorOf([&] { list.setRecordCount(5); }), 382);
    EXPECT_EQ(list.RecordCount(), 0);
    list.setUserMode(false);
    EXPECT_EQ(errorOf([&] { list.setRecordCount(5); }), 387);
}

TEST(ListProperties, LayoutHelpers)
{
    // AtLeastOne raises anything below 1 to 1 and keeps other values.
    EXPECT_EQ(ListModel::AtLeastOne(0), 1);
    EXPECT_EQ(ListModel::AtLeastOne(-5), 1);
    EXPECT_EQ(ListModel::AtLeastOne(7), 7);

    ListModel list;
    // The header takes 21 pixels when it is shown and 0 when it is hidden.
    EXPECT_EQ(list.GetHeaderHeight(), 21);
    list.setShowHeader(false);
    EXPECT_EQ(list.GetHeaderHeight(), 0);

    list.Columns.Add("a", "", "", 0, "", "", 100);
    list.Columns.Add("b", "", "", 0, "", "", 50)->Visible = false;
    list.Columns.Add("c", "", "", 0, "", "", 80);
    // Only visible columns count: 100 + 80 = 180, leaving out the 50 of hidden column b.
    EXPECT_EQ(list.GetTotalColumnWidth(), 180);
    // 180 + 2147483600 goes past the int maximum, so the sum raises error 6 instead of wrapping.
    list.Columns.Add("d", "", "", 0, "", "", 2147483600);
    EXPECT_EQ(errorOf([&] { list.GetTotalColumnWidth(); }), 6);

    const struct
    {
        float seconds;
        const char* text;
    } durations[] = {{0, "--:--"}, {83, "01'23''"}, {3599, "59'59''"}, {3600, "1:00'00''"}, {3725, "1:02'05''"},
                     {90000, "1:00'00''"}};
    for (const auto& d : durations) {
        SCOPED_TRACE(d.text);
        EXPECT_EQ(ListModel::FormatDuration(d.seconds), d.text);
    }
}

TEST(ListProperties, AddLogAppendsALineToTheDebugFileInTheCurrentFolder)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    // AddLog_ writes its file in the current folder, so the test switches into a temporary folder
    // and back again before it reads the file.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ListModel list;
    list.setName("dbl_Test");
    list.AddLog_(" eins");
    list.AddLog_(" zwei");
    QDir::setCurrent(before);
    QFile file(dir.filePath("EXE_db_List_debug.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each call appends one line made of the control's name followed by the text as given, ended
    // by CR LF.
    EXPECT_EQ(file.readAll(), QByteArray("dbl_Test eins\r\ndbl_Test zwei\r\n"));
}
