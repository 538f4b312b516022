#pragma once
// A program folder with the German language file, the ini file and the database, for the backup, restore
// and export tests; and a dump of tables that shows every value with its kind.

#include "FakeServices.h"
#include "TempProgramFolder.h"
#include "core/Globals.h"
#include "language/Language.h"
#include "platform/Cp1252.h"
#include "platform/OleDate.h"
#include "platform/Recordset.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace tbn::test {

inline void sql(const QString& statement)
{
    globals().DBConnection.Execute(statement);
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
}

// Every value of the query's rows with its kind ("L:5", "S:Köln", "D:2026-12-24 18:30:00", "B:-1",
// "Null"), fields joined by "|", rows by a line break. With nullTextsAsEmpty a Null in a text column shows
// as the empty text that a backup and a restore make of it.
inline QString dump(const QString& query, bool nullTextsAsEmpty = false)
{
    Recordset rs;
    rs.Open(query, globals().DBConnection);
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const Variant& v = rs.Fields(i).Value();
            switch (v.type()) {
            case Variant::Type::Null: {
                const int type = rs.Fields(i).Type();
                values << (nullTextsAsEmpty && (type == fieldtype::Text || type == fieldtype::Memo) ? "S:" : "Null");
                break;
            }
            case Variant::Type::Date:
                values << "D:" + oledate::toStorageText(v.doubleValue());
                break;
            case Variant::Type::Boolean:
                values << QString("B:%1").arg(v.longValue());
                break;
            case Variant::Type::String:
                values << "S:" + v.stringValue();
                break;
            default:
                values << "N:" + v.toString();
                break;
            }
        }
        rows << values.join('|');
    }
    return rows.join('\n');
}

// The keys of a table's rows in key order, joined by ",".
inline QString keys(const QString& table, const QString& key)
{
    Recordset rs;
    rs.Open("SELECT " + key + " FROM " + table + " ORDER BY " + key, globals().DBConnection);
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext())
        out << rs.Fields(0).Value().text();
    return out.join(',');
}

// A program folder with the delivered language file and an ini file naming the default administrator;
// message and file dialogs are scripted.
class BackupFolder : public ::testing::Test
{
protected:
    BackupFolder()
    {
        folder.writeFile("language/Deutsch.language",
                         readBytes(QString::fromUtf8(TABLINOR_SOURCE_DIR) + "/assets/language/Deutsch.language"));
        folder.writeFile("Data/tablinor.ini", "[DefaultUser]\r\nLogin=admin\r\nPassword=admin\r\n");
        ReadLanguageFile(folder.path("language/Deutsch.language"));
        LoadDialogTexts(folder.path("language/Deutsch.language"));
        oledate::setClock([] { return oledate::fromDate(2026, 12, 11) + oledate::timeValue(10, 15, 0); });
    }
    ~BackupFolder() override { oledate::setClock({}); }

    TempProgramFolder folder;
    FakeMessages messages;
    FakeFileDialogs dialogs;
};

} // namespace tbn::test
