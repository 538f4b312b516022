#pragma once

#include "TempProgramFolder.h"
#include "controls/ListModel.h"
#include "core/Globals.h"
#include "platform/Recordset.h"

#include <gtest/gtest.h>

// A database with 30 customers and a list model over it (no widget): rows of 16 pixels below a header of
// 21, in a view of 300 x 181 pixels, so 10 rows fit.
class ListFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto& db = tbn::globals().DBConnection;
        const char* special[] = {"Adler", "Ahorn", "Berg", "O'Neil", "1000 Bar", "100% Bio"};
        for (int id = 1; id <= 30; ++id) {
            const QString name = id <= 6 ? QString::fromUtf8(special[id - 1]) : QStringLiteral("Kunde%1").arg(id, 2, 10, QChar('0'));
            db.Execute(QStringLiteral("INSERT INTO tbl_Clients (ClientID, LastName, FirstName, GroupFX) VALUES (%1, '%2', 'F%1', %3)")
                           .arg(id)
                           .arg(QString(name).replace("'", "''"))
                           .arg(100 + id));
        }
        list.setScrollBarSize(17);
        list.setViewSize(300, 181);
    }

    // Sets the list up as the customer screens do.
    void open(const QString& order = QStringLiteral("ClientID"))
    {
        list.setAutoRedraw(false);
        list.setInitSQLOrder(order);
        list.setSQLSelect(QStringLiteral("SELECT * FROM tbl_Clients"));
        list.setIDField(QStringLiteral("ClientID"));
        list.setKeybSearchField(QStringLiteral("LastName"));
        list.setRowHeight(16);
        list.Columns.Clear();
        list.Columns.Add("name", "Name", "LastName", 0, "LastName @", "", 150);
        list.Columns.Add("first", "Vorname", "FirstName", 0, "FirstName @", "", 100);
        list.setAutoRedraw(true);
        list.Refresh();
    }

    // The IDs of the first n rows of the list's recordset.
    QString ids(int n = 1000) const
    {
        QStringList out;
        tbn::Recordset* rs = list.recordset();
        if (!rs) return QStringLiteral("<none>");
        for (int row = 0; row < rs->RecordCount() && row < n; ++row)
            out << rs->valueAt(row, rs->fieldIndex("ClientID")).text();
        return out.join(',');
    }

    tbn::test::TempProgramFolder folder;
    tbn::ListModel list;
};
