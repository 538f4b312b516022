#include "ListFixture.h"
#include "data/SqlHelpers.h"

using namespace tbn;

namespace {

struct ColumnSetup
{
    const char* order;
    const char* where;
    bool active;
    bool ascending;
};

} // namespace

TEST(ListSql, ComposesWhereAndOrderFromColumnsOrDefaults)
{
    const struct
    {
        const char* initWhere;
        const char* initOrder;
        std::vector<ColumnSetup> columns;
        const char* expected;
        bool defaultWhere, defaultOrder;
    } cases[] = {
        {"", "LastName", {{"LastName @", "", false, false}}, " ORDER BY LastName", true, true},
        {"", "", {}, "", true, true},
        {"Active<>0", "", {}, " WHERE Active<>0", true, true},
        {"", "", {{"LastName @", "", true, false}}, " ORDER BY LastName DESC", true, false},
        {"", "", {{"LastName @", "", true, true}}, " ORDER BY LastName ", true, false},
        // Several sorted columns: each one's first term with its own direction.
        {"", "X", {{"LastName @, FirstName", "", true, true}, {"FirstName @", "", true, false}},
         " ORDER BY LastName, FirstName DESC", true, false},
        // One sorted column: all its terms.
        {"", "", {{"LastName @, FirstName @", "", true, false}}, " ORDER BY LastName DESC, FirstName DESC", true, false},
        // No "@": the text's own direction.
        {"", "", {{"LastName DESC", "", true, true}}, " ORDER BY LastName DESC", true, false},
        // Filters of the columns replace the default condition, the first added first.
        {"Active<>0", "", {{"", "GroupFX=1", true, false}, {"", "", true, false}, {"", "City='Bern'", true, false}},
         " WHERE GroupFX=1 AND City='Bern'", false, true},
        {"Active<>0", "", {{"", "GroupFX=1", false, false}}, " WHERE Active<>0", true, true},
        // A column's switch covers its filter and its sort; blanks alone do not count.
        {"", "", {{"Zip @", "Zip>1000", true, true}, {"  ", "  ", true, true}},
         " WHERE Zip>1000 ORDER BY Zip ", false, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(++n);
        ListModel list;
        list.setInitSQLWhere(c.initWhere);
        list.setInitSQLOrder(c.initOrder);
        int i = 0;
        for (const auto& setup : c.columns) {
            const auto col = list.Columns.Add(QString::number(++i), "", "", 0, setup.order, setup.where);
            col->SortActive = setup.active;
            col->ColumnSortAsc = setup.ascending;
        }
        list.setUseDefaultSQLWhere(!c.defaultWhere); // the composition sets both flags itself
        list.setUseDefaultSQLOrder(!c.defaultOrder);
        for (const auto& col : list.Columns) col->SortActive = c.columns[size_t(col->Index - 1)].active;
        EXPECT_EQ(list.BuildSQLWhere() + list.BuildSQLOrder(), c.expected);
        EXPECT_EQ(list.UseDefaultSQLWhere(), c.defaultWhere);
        EXPECT_EQ(list.UseDefaultSQLOrder(), c.defaultOrder);
    }
}

TEST(ListSql, ActivatingColumnsFlipsAndSwitchesTheOthersOff)
{
    ListModel list;
    const auto a = list.Columns.Add("a", "", "", 0, "A @");
    const auto b = list.Columns.Add("b", "", "", 0, "B @");
    const auto none = list.Columns.Add("none");

    list.ActivateSQLofColumn(1, false);
    EXPECT_TRUE(a->SortActive);
    EXPECT_TRUE(a->ColumnSortAsc); // the first activation sorts ascending
    list.ActivateSQLofColumn(1, false);
    EXPECT_FALSE(a->ColumnSortAsc);
    list.ActivateSQLofColumn(2, true); // added to the sort
    EXPECT_TRUE(a->SortActive);
    EXPECT_TRUE(b->SortActive);
    EXPECT_EQ(list.BuildSQLOrder(), " ORDER BY A DESC, B");
    list.ActivateSQLofColumn(2, false); // b alone, flipped; a off and reset
    EXPECT_FALSE(a->SortActive);
    EXPECT_FALSE(a->ColumnSortAsc);
    EXPECT_FALSE(b->ColumnSortAsc);

    // No SQL parts, or ColID 0: nothing changes.
    list.ActivateSQLofColumn(3, false);
    list.ActivateSQLofColumn(0, false);
    list.ActivateSQLofColumn(9, false); // no such column
    EXPECT_FALSE(none->SortActive);
    EXPECT_TRUE(b->SortActive);

    list.DeactivateSQLofColumn(2);
    EXPECT_FALSE(b->SortActive);

    // Setting a default flag to True ends the columns that take part in that clause.
    const auto f = list.Columns.Add("f", "", "", 0, "", "X=1");
    f->SortActive = true;
    b->SortActive = true;
    list.setUseDefaultSQLWhere(true);
    EXPECT_FALSE(f->SortActive);
    EXPECT_TRUE(b->SortActive);
    list.setUseDefaultSQLOrder(true);
    EXPECT_FALSE(b->SortActive);
}

TEST_F(ListFixture, SqlSelectLoadsOnlyWhenTheTextChanges)
{
    open();
    ASSERT_EQ(list.RecordCount(), 30);
    EXPECT_EQ(ids(3), "1,2,3");
    const Recordset* loaded = list.recordset();
    const int paints = list.paintCount();
    QStringList notified;
    QObject::connect(&list, &ListModel::propertyChanged, [&](const QString& name) { notified << name; });

    list.setSQLSelect("select * from TBL_CLIENTS"); // the same text in other letters
    EXPECT_EQ(list.recordset(), loaded);
    EXPECT_EQ(list.paintCount(), paints);
    EXPECT_TRUE(notified.isEmpty());

    list.setSQLSelect("SELECT * FROM tbl_Clients WHERE ClientID<5");
    EXPECT_EQ(list.RecordCount(), 4);
    EXPECT_EQ(notified, QStringList{"SQLSelect"});
    EXPECT_GT(list.paintCount(), paints);
}

TEST_F(ListFixture, DefaultsTakeEffectWithChangeRecordset)
{
    open();
    list.setInitSQLWhere("ClientID>25");
    list.setInitSQLOrder("ClientID DESC");
    EXPECT_EQ(list.RecordCount(), 30); // only repainted
    list.ChangeRecordset();
    EXPECT_EQ(ids(), "30,29,28,27,26");
    EXPECT_TRUE(list.UseDefaultSQLWhere());

    // A sorted column replaces the default order; a filtering column the default condition.
    list.Columns.Add("id", "", "ClientID", 0, "ClientID @", "ClientID<4");
    list.ActivateSQLofColumn(3, false);
    list.ChangeRecordset();
    EXPECT_EQ(ids(), "1,2,3");
    EXPECT_FALSE(list.UseDefaultSQLWhere());
    EXPECT_FALSE(list.UseDefaultSQLOrder());
    list.ActivateSQLofColumn(3, false);
    list.ChangeRecordset();
    EXPECT_EQ(ids(), "3,2,1");

    list.DeactivateSQLofAllColumns(); // reloads with the defaults again
    EXPECT_EQ(ids(), "30,29,28,27,26");
    EXPECT_TRUE(list.UseDefaultSQLWhere());
}

TEST_F(ListFixture, SearchConditionsTryAndThenOrAndRequeryKeepsTheChoice)
{
    open();
    list.setInitSQLWhere(BuildSearchCondition("LastName like", "Adler Berg", "@@AND@@", "%"));
    list.ChangeRecordset();
    EXPECT_EQ(ids(), "1,3"); // no name holds both words: opened again with OR
    ASSERT_NE(list.recordset(), nullptr);
    EXPECT_TRUE(list.recordset()->Source().contains(" OR "));

    globals().DBConnection.Execute("INSERT INTO tbl_Clients (ClientID, LastName) VALUES (31, 'Adler-Berg')");
    list.Requery();
    EXPECT_EQ(ids(), "1,3,31"); // still OR: the statement as last opened
    EXPECT_TRUE(list.recordset()->Source().contains(" OR "));

    list.setInitSQLWhere(BuildSearchCondition("LastName like", "Adler Berg", "@@AND@@", "%"));
    list.ChangeRecordset();
    EXPECT_EQ(ids(), "31"); // now a name holds both
}

TEST_F(ListFixture, AStatementThatFailsLeavesNoRecordset)
{
    open();
    list.setInitSQLWhere("NoSuchColumn=1");
    list.ChangeRecordset();
    EXPECT_EQ(list.recordset(), nullptr);
    EXPECT_EQ(list.RecordCount(), 0);
    EXPECT_EQ(list.GetRowPos(Variant(1)), -1);
    list.Refresh(); // paints nothing, fails nothing
    EXPECT_FALSE(list.scrollBars().Visible(1));

    // A recordset given from outside brings its own WHERE; the list's own clauses then make a second one.
    list.setInitSQLWhere("");
    auto rs = std::make_shared<Recordset>();
    rs->Open("SELECT * FROM tbl_Clients WHERE ClientID<3", globals().DBConnection);
    list.setRecordSet(rs);
    EXPECT_EQ(list.SQLSelect(), "SELECT * FROM tbl_Clients WHERE ClientID<3");
    EXPECT_EQ(list.RecordCount(), 2);
    list.setInitSQLWhere("ClientID>0");
    list.ChangeRecordset();
    EXPECT_EQ(list.recordset(), nullptr);
}

TEST_F(ListFixture, ResetDetachAndAttach)
{
    open();
    list.SelectedRows.Add(Variant(5), true);
    list.Columns.Item(1)->SortActive = true;
    list.scrollBars().setValue(1, 32);
    list.Reset();
    EXPECT_EQ(list.CursorID().toLong(), 0);
    EXPECT_EQ(list.CursorRow(), 1);
    EXPECT_EQ(list.CursorAltID().toLong(), 0);
    EXPECT_EQ(list.scrollBars().Value(1), 0);
    EXPECT_FALSE(list.Columns.Item(1)->SortActive);
    EXPECT_EQ(list.SelectedRows.Count(), 1);

    list.DetachRecordset();
    EXPECT_EQ(list.recordset(), nullptr);
    list.DetachRecordset(); // without a recordset: silent
    list.AttachDatabase();
    EXPECT_EQ(list.RecordCount(), 30);

    list.SQLExecute("DELETE FROM tbl_Clients WHERE ClientID>20");
    list.SQLExecute("THIS IS NOT SQL"); // silent
    list.Requery();
    EXPECT_EQ(list.RecordCount(), 20);
}

TEST_F(ListFixture, NothingLoadsInTheDesigner)
{
    list.setUserMode(false);
    list.setSQLSelect("SELECT * FROM tbl_Clients");
    EXPECT_EQ(list.SQLSelect(), "SELECT * FROM tbl_Clients");
    EXPECT_EQ(list.recordset(), nullptr);
    list.ChangeRecordset();
    EXPECT_EQ(list.recordset(), nullptr);
}
