/*
 * Unit tests for the list control's collections: the selection kept by ID, the conditional icon
 * rules with their condition collections and the resolver that picks a row's icon, and the column
 * collection with its ColumnOrder renumbering. Each collection is checked for lookup by key or by
 * one-based position, for the error numbers its operations raise, and for the order it enumerates
 * in. Small helpers turn a thrown Error into its number, build single-colour pictures that the
 * tests tell apart by cacheKey, and read every column's ColumnOrder in collection order.
 */
#include "controls/DbColumn.h"
#include "controls/EqualIcons.h"
#include "controls/SelectedRows.h"
#include "platform/Errors.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <map>

using namespace tbn;

namespace {

// Runs f and returns the number of the Error it throws, or 0 when it returns normally; exceptions
// of other types pass on to the test.
int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

// A 16 x 16 pixmap filled with one colour, wrapped as a Picture; the tests compare pictures by
// cacheKey, not by pixels.
Picture picture(Qt::GlobalColor color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return Picture(pixmap);
}

// ColumnOrder of each column, taken in the collection's own adding order, so a whole renumbering
// can be checked in one comparison.
std::vector<int> orders(const dbColumns& columns)
{
    std::vector<int> out;
    for (const auto& c : columns) out.push_back(c->ColumnOrder());
    return out;
}

} // namespace

// --- selection ---

TEST(SelectedRows, OneEntryPerIdKeyedByItsText)
{
    cSelectedRows rows;
    // Add returns the new entry, or nullptr when the key is already present; this first entry is
    // added with Selected true.
    ASSERT_NE(rows.Add(Variant(7), true), nullptr);
    EXPECT_EQ(rows.Add(Variant(7), false), nullptr); // the first entry stays as it was
    EXPECT_EQ(rows.Add(Variant("7"), false), nullptr); // the text 7 is the same key
    // The number 7 and the text "7" share one key, so only one entry exists, and it still carries
    // the Selected value it was added with.
    EXPECT_EQ(rows.Count(), 1);
    EXPECT_TRUE(rows.Item(Variant(7))->Selected);

    // A number is looked up as an ID, never as a position.
    EXPECT_NE(rows.Item(Variant(7)), nullptr);
    // Position 1 would hold the only entry, so a null result shows that the number 1 is read as an
    // ID.
    EXPECT_EQ(rows.Item(Variant(1)), nullptr);
    EXPECT_NE(rows.Item(Variant("7")), nullptr);

    // Removing an ID that is not in the selection raises error 5 rather than doing nothing.
    EXPECT_EQ(errorOf([&] { rows.Remove(Variant(3)); }), 5);
    rows.Remove(Variant(7));
    EXPECT_EQ(rows.Count(), 0);
    rows.Clear(); // on an empty selection
    EXPECT_EQ(rows.Count(), 0);
}

TEST(SelectedRows, EnumeratesInTheOrderOfAdding)
{
    cSelectedRows rows;
    // The third argument sets AltID; when it is left out, AltID stays empty, as the last check
    // shows.
    rows.Add(Variant(9), true, Variant(90));
    rows.Add(Variant(3), true);
    rows.Add(Variant(5), false);
    std::vector<int> ids;
    // Enumeration follows the adding order 9, 3, 5, not the order of the IDs.
    for (const auto& row : rows) ids.push_back(row->ID.toLong());
    EXPECT_EQ(ids, (std::vector<int>{9, 3, 5}));
    EXPECT_EQ(rows.Item(Variant(9))->AltID.toLong(), 90);
    EXPECT_TRUE(rows.Item(Variant(3))->AltID.isEmpty());
}

// --- conditional icons ---

class EqualIconsTest : public ::testing::Test
{
protected:
    // Field values of the row being resolved; each test assigns it before it calls the resolver.
    std::map<QString, Variant> row;
    // Field accessor handed to ResolveEqualIcons; a name that is absent from row raises error
    // 3265.
    std::function<Variant(const QString&)> field = [this](const QString& name) {
        const auto it = row.find(name);
        if (it == row.end()) raise(3265, "missing field");
        return it->second;
    };
    // The icon passed in as already chosen; it comes back whenever the search ends before any
    // entry is taken.
    Picture chosen = picture(Qt::gray);
    Picture red = picture(Qt::red);
    Picture green = picture(Qt::green);
};

TEST_F(EqualIconsTest, FirstEntryWhoseConditionsAllHoldWins)
{
    dbEqualIcons icons;
    // This entry needs Active = true and Kind = 2 at the same time.
    auto active = icons.Add("active", red);
    active->Equals()->Add("a", "Active", Variant(true));
    active->Equals()->Add("b", "Kind", Variant(2));
    icons.Add("always", green); // no conditions: applies to every row

    row = {{"Active", Variant(true)}, {"Kind", Variant(2)}};
    // Both conditions hold, so red wins even though the unconditional green entry follows.
    EXPECT_EQ(ResolveEqualIcons(icons, field, "", chosen).cacheKey(), red.cacheKey());
    row = {{"Active", Variant(true)}, {"Kind", Variant(3)}};
    // Kind 3 fails one of the two conditions, so the search goes on to green.
    EXPECT_EQ(ResolveEqualIcons(icons, field, "", chosen).cacheKey(), green.cacheKey());
    // A flag compares with a flag, never with a text.
    row = {{"Active", Variant("True")}, {"Kind", Variant(2)}};
    EXPECT_EQ(ResolveEqualIcons(icons, field, "", chosen).cacheKey(), green.cacheKey());
}

TEST_F(EqualIconsTest, NullNeverHoldsAndThePriorityKeyEndsTheSearch)
{
    dbEqualIcons icons;
    icons.Add("null", red)->Equals()->Add("a", "Note", Variant()); // Empty would equal "" but Null never does
    icons.Add("prio", red)->Equals()->Add("a", "Kind", Variant(1));
    icons.Add("later", green);

    // Note is Null, so the first entry fails, and Kind 5 also fails the "prio" entry.
    row = {{"Note", Variant::null()}, {"Kind", Variant(5)}};
    // Without a priority key the later entry applies.
    EXPECT_EQ(ResolveEqualIcons(icons, field, "", chosen).cacheKey(), green.cacheKey());
    // With it, the entry that fails ends the search and the icon chosen before stays.
    EXPECT_EQ(ResolveEqualIcons(icons, field, "prio", chosen).cacheKey(), chosen.cacheKey());
    // A field the row lacks ends the search with the icon chosen so far.
    dbEqualIcons broken;
    // This entry reads a field that the row lacks, so the accessor raises before green is reached.
    broken.Add("x", red)->Equals()->Add("a", "Missing", Variant(1));
    broken.Add("y", green);
    EXPECT_EQ(ResolveEqualIcons(broken, field, "", chosen).cacheKey(), chosen.cacheKey());
}

TEST(EqualIcons, CollectionsByKeyAndPosition)
{
    dbEqualIcon icon;
    // Equals starts out empty, and a second call returns the same collection pointer.
    const auto equals = icon.Equals();
    EXPECT_EQ(equals->Count(), 0);
    EXPECT_EQ(icon.Equals(), equals); // the same collection each time

    equals->Add("first", "F1", Variant(1));
    equals->Add("second", "F2", Variant(2));
    // A number picks an entry by its one-based position, and a text picks by key regardless of
    // case.
    EXPECT_EQ(equals->Item(Variant(2))->Key, "second");
    EXPECT_EQ(equals->Item(Variant("FIRST"))->Field, "F1");
    // A duplicate key raises 457 and leaves the collection as it was.
    EXPECT_EQ(errorOf([&] { equals->Add("first", "F3", Variant(3)); }), 457);
    EXPECT_EQ(equals->Count(), 2);
    // A position beyond Count raises 9, while an unknown key raises 5.
    EXPECT_EQ(errorOf([&] { equals->Item(Variant(3)); }), 9);
    EXPECT_EQ(errorOf([&] { equals->Item(Variant("none")); }), 5);
    EXPECT_EQ(errorOf([&] { equals->Remove(Variant("none")); }), 5);
    // Removing position 1 shifts "second" into position 1.
    equals->Remove(Variant(1));
    EXPECT_EQ(equals->Item(Variant(1))->Key, "second");

    dbEqualIcons icons;
    icons.Add("k", Picture());
    // Icon keys also ignore case, so "K" counts as a duplicate of "k".
    EXPECT_EQ(errorOf([&] { icons.Add("K", Picture()); }), 457);
}

// --- columns ---

TEST(Columns, AddGivesTheWorkingValues)
{
    dbColumns columns;
    // Only a key is given for a and c; b gets every argument: caption, field, format, SQL order,
    // SQL where, width and alignment.
    const auto a = columns.Add("a");
    columns.Add("b", "B", "FieldB", 4, "B @", "B > 0", Variant(80), 1);
    columns.Add("c");
    int i = 0;
    // Index and ColumnOrder both start at the one-based place of adding; the other fields share
    // defaults that are checked for every column.
    for (const auto& c : columns) {
        ++i;
        SCOPED_TRACE(i);
        EXPECT_EQ(c->Index, i);
        EXPECT_EQ(c->ColumnOrder(), i);
        EXPECT_TRUE(c->Visible);
        EXPECT_EQ(c->MaximumWidth, 2000);
        EXPECT_EQ(c->MinimumWidth, 0);
        EXPECT_EQ(c->ProgressMax, 100);
        EXPECT_TRUE(c->IsPercent);
        EXPECT_EQ(c->NumericDivider, 1.0F);
        EXPECT_FALSE(c->SortActive);
        EXPECT_FALSE(c->ColumnSortAsc);
    }
    EXPECT_EQ(a->ColumnText, "");
    EXPECT_EQ(a->Field, "");
    EXPECT_EQ(a->FieldFormat, 0);
    EXPECT_EQ(a->ColumnWidth, 100);
    EXPECT_EQ(a->ColumnWidthDefault, 100);
    EXPECT_EQ(a->ColumnAlign, 0);
    EXPECT_TRUE(a->ColumnIcon.isNull());
    EXPECT_TRUE(a->FieldIcon.isNull());

    // The lookup text "B" finds the column with key "b", because key lookup ignores case.
    const auto b = columns.Item(Variant("B"));
    EXPECT_EQ(b->ColumnText, "B");
    EXPECT_EQ(b->Field, "FieldB");
    EXPECT_EQ(b->FieldFormat, 4);
    EXPECT_EQ(b->SQLOrder, "B @");
    EXPECT_EQ(b->SQLWhere, "B > 0");
    EXPECT_EQ(b->ColumnWidth, 80);
    EXPECT_EQ(b->ColumnAlign, 1);

    // EqualIcons is made empty once and kept.
    const auto icons = a->EqualIcons();
    EXPECT_EQ(icons->Count(), 0);
    EXPECT_EQ(a->EqualIcons(), icons);
}

TEST(Columns, ItemByKeyOrPositionAndTheCollectionErrors)
{
    dbColumns columns;
    columns.Add("first");
    columns.Add("second");
    columns.Add("third");
    // Changing ColumnOrder does not reorder the collection, so positions still follow the adding
    // order.
    columns.Item(Variant(2))->setColumnOrder(3);
    EXPECT_EQ(columns.Item(Variant(2))->Key, "second"); // insertion order, whatever ColumnOrder says
    EXPECT_EQ(columns.Item(Variant("THIRD"))->Index, 3);

    // A duplicate key that differs only in case raises 457, and the count stays at 3.
    EXPECT_EQ(errorOf([&] { columns.Add("Second"); }), 457);
    EXPECT_EQ(columns.Count(), 3);
    EXPECT_EQ(errorOf([&] { columns.Item(Variant(4)); }), 9);
    // Positions are one-based, so both 0 and Count + 1 raise error 9.
    EXPECT_EQ(errorOf([&] { columns.Item(Variant(0)); }), 9);
    EXPECT_EQ(errorOf([&] { columns.Item(Variant("none")); }), 5);
    EXPECT_EQ(errorOf([&] { columns.Remove(Variant("none")); }), 5);

    // Removing a column renumbers neither Index nor ColumnOrder of the others, so position 1 now
    // holds a column whose Index is 2.
    columns.Remove(Variant("first"));
    EXPECT_EQ(columns.Count(), 2);
    EXPECT_EQ(columns.Item(Variant(1))->Index, 2); // the others keep Index and ColumnOrder
    columns.Clear();
    EXPECT_EQ(columns.Count(), 0);
}

TEST(Columns, ColumnOrderMovesTheSiblingsInBetween)
{
    dbColumns columns;
    for (const char* key : {"a", "b", "c", "d", "e"}) columns.Add(key);
    const auto second = columns.Item(Variant(2));
    // b moves from 2 to 4, so c and d, at 3 and 4, each move left by one to 2 and 3, while a and e
    // keep their places.
    second->setColumnOrder(4);
    EXPECT_EQ(orders(columns), (std::vector<int>{1, 4, 2, 3, 5}));
    // Moving b back from 4 to 2 shifts the columns at 2 and 3 right, which restores 1 to 5.
    second->setColumnOrder(2);
    EXPECT_EQ(orders(columns), (std::vector<int>{1, 2, 3, 4, 5}));

    const auto fourth = columns.Item(Variant(4));
    // d moves from 4 to 2, so b at 2 and c at 3 move right to 3 and 4.
    fourth->setColumnOrder(2);
    EXPECT_EQ(orders(columns), (std::vector<int>{1, 3, 4, 2, 5}));

    // Beyond the last place: the siblings after the old place move left and leave a gap.
    dbColumns three;
    for (const char* key : {"a", "b", "c"}) three.Add(key);
    // a moves from 1 to 5 in a collection of three, so b and c drop to 1 and 2, and no column is
    // left at 3 or 4.
    three.Item(Variant(1))->setColumnOrder(5);
    EXPECT_EQ(orders(three), (std::vector<int>{5, 1, 2}));
}

TEST(Columns, ReorderEventOnlyForANewValue)
{
    dbColumns columns;
    columns.Add("a");
    const auto b = columns.Add("b");
    QStringList keys;
    // Records the key that each ColumnReorder signal carries.
    QObject::connect(b.get(), &dbColumn::ColumnReorder, [&](const QString& key) { keys << key; });
    // b already has ColumnOrder 2, so setting that same value raises no event.
    b->setColumnOrder(2);
    EXPECT_TRUE(keys.isEmpty());
    // b moves to 1 and a moves along to 2, but only b raises the event.
    b->setColumnOrder(1);
    EXPECT_EQ(keys, QStringList{"b"});
    b->SetColumnOrder(2); // only stores
    EXPECT_EQ(keys.size(), 1);
    // a keeps the 2 it got from the move; SetColumnOrder on b stored 2 without moving a.
    EXPECT_EQ(columns.Item(Variant(1))->ColumnOrder(), 2);
}

TEST(Columns, SiblingsWithTheSameOrderMoveOneAtATime)
{
    dbColumns columns;
    for (const char* key : {"a", "b", "c", "d"}) columns.Add(key);
    // SetColumnOrder only stores the value, so b and c both hold 2 while no sibling moves.
    columns.Item(Variant(3))->SetColumnOrder(2); // b and c both at 2
    columns.Item(Variant(4))->setColumnOrder(1);  // d to the front: each step moves the first one found
    // Result: a goes from 1 to 2, b from 2 to 3, and c stays at 2 next to a, while d takes 1.
    EXPECT_EQ(orders(columns), (std::vector<int>{2, 3, 2, 1}));

    // A column without a collection only stores and raises the event.
    dbColumn loose;
    // A dbColumn outside any collection has no siblings to move; setColumnOrder still stores 3 and
    // emits the event once.
    int events = 0;
    QObject::connect(&loose, &dbColumn::ColumnReorder, [&] { ++events; });
    loose.setColumnOrder(3);
    EXPECT_EQ(loose.ColumnOrder(), 3);
    EXPECT_EQ(events, 1);
}
