// The list control beside a stock QTableView over a QSqlQueryModel (all rows fetched, sorted through a
// QSortFilterProxyModel) on the same 100,000 customers, in one run:
//   ListOpen   open the list: SQLSelect, the columns, the first layout (no painting on either side);
//   ListSort   a click on the name header: sort by that column (alternately up and down), cursor kept in view;
//   ListSearch a keyboard search typed key by key ("Müller7777") from the top;
//   ListScroll scrolling one page further down (back to the top at the end) and painting the widget (into an
//              image, so that the painting happens whether or not a screen shows the window).
// Pairs are named <X>_Ref (the stock view) and <X> (ours).
#include "BenchDatabase.h"
#include "controls/DbList.h"
#include "core/Globals.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

constexpr int kRows = 100000;
const char* kSelect = "SELECT ClientID, LastName, FirstName, Firm, City, Phone FROM tbl_Clients";
const QString kTyped = QStringLiteral("Müller7777");

struct Database : bench::ClientsDatabase
{
    Database() : ClientsDatabase(kRows)
    {
        tbn::globals().DBConnection.Open(path);
        QSqlDatabase qt = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        qt.setDatabaseName(path);
        qt.open();
    }
};

Database& database()
{
    static Database db;
    return db;
}

// --- ours ----------------------------------------------------------------------------------------------------

// Set up as the customer list does it.
std::unique_ptr<tbn::DbList> openList()
{
    auto list = std::make_unique<tbn::DbList>(nullptr, QStringLiteral("dbl_Customers"));
    list->resize(800, 600);
    tbn::ListModel& m = list->model();
    m.setAutoRedraw(false);
    m.setInitSQLOrder(QStringLiteral("LastName"));
    m.setSQLSelect(QString::fromLatin1(kSelect));
    m.setIDField(QStringLiteral("ClientID"));
    m.setKeybSearchField(QStringLiteral("LastName"));
    m.setRowHeight(16);
    m.Columns.Clear();
    m.Columns.Add("LastName", "Name", "LastName", 0, "LastName @", "", 150);
    m.Columns.Add("FirstName", "Vorname", "FirstName", 0, "FirstName @", "", 120);
    m.Columns.Add("Firm", "Firma", "Firm", 0, "Firm @", "", 180);
    m.Columns.Add("City", "Ort", "City", 0, "City @", "", 120);
    m.Columns.Add("Phone", "Telefon", "Phone", 0, "", "", 120);
    m.setAutoRedraw(true);
    m.Refresh();
    return list;
}

void type(tbn::ListModel& m, const QString& text)
{
    m.tmr_SearchReset_Timer();
    for (QChar c : text) {
        int key = c.unicode();
        m.handleKeyPress(key);
    }
}

void ListOpen(benchmark::State& state)
{
    database();
    for (auto _ : state) {
        auto list = openList();
        if (list->model().RecordCount() != kRows || list->model().m_DrawnRows == 0) state.SkipWithError("not loaded");
    }
}

void ListSort(benchmark::State& state)
{
    auto list = openList();
    tbn::ListModel& m = list->model();
    m.setCursorID(tbn::Variant(50000));
    for (auto _ : state) {
        // What a click on the name header does on release.
        m.ActivateSQLofColumn(1, false);
        m.ChangeRecordset();
        m.EnsureVisible(m.CursorID());
    }
    if (m.RecordCount() != kRows) state.SkipWithError("not loaded");
}

void ListSearch(benchmark::State& state)
{
    auto list = openList();
    tbn::ListModel& m = list->model();
    for (auto _ : state)
        type(m, kTyped);
    if (m.GetFieldValue(m.CursorID(), "LastName").text() != kTyped) state.SkipWithError("not found");
}

// The list shown, as a screen shows it.
void ListScroll(benchmark::State& state)
{
    auto list = openList();
    tbn::ListModel& m = list->model();
    list->show();
    QImage target(list->size(), QImage::Format_RGB32);
    const int max = m.scrollBars().Max(tbn::cScrollBars::Vertical);
    for (auto _ : state) {
        const int page = m.scrollBars().LargeChange(tbn::cScrollBars::Vertical);
        const int value = m.scrollBars().Value(tbn::cScrollBars::Vertical);
        m.scrollBars().setValue(tbn::cScrollBars::Vertical, value >= max ? 0 : value + page);
        m.tmrDraw_Timer(); // the deferred repaint after the bar moved
        list->render(&target);
    }
    if (m.m_DrawnRows == 0 || max <= 0) state.SkipWithError("nothing drawn");
}

// --- the stock view ------------------------------------------------------------------------------------------

struct StockView
{
    QSqlQueryModel source;
    QSortFilterProxyModel proxy;
    QTableView view;
    StockView()
    {
        // SQLite's own NOCASE: the stock driver lacks the program's collation of the column.
        source.setQuery(QString::fromLatin1(kSelect) + QStringLiteral(" ORDER BY LastName COLLATE NOCASE"),
                        QSqlDatabase::database());
        while (source.canFetchMore())
            source.fetchMore();
        const char* headers[] = {"Name", "Vorname", "Firma", "Ort", "Telefon"};
        for (int i = 0; i < 5; ++i)
            source.setHeaderData(i + 1, Qt::Horizontal, QString::fromLatin1(headers[i]));
        proxy.setSourceModel(&source);
        view.setModel(&proxy);
        view.setColumnHidden(0, true);
        const int widths[] = {150, 120, 180, 120, 120};
        for (int i = 0; i < 5; ++i)
            view.setColumnWidth(i + 1, widths[i]);
        view.verticalHeader()->setDefaultSectionSize(16);
        view.resize(800, 600);
        view.doItemsLayout();
    }
};

void ListOpen_Ref(benchmark::State& state)
{
    database();
    for (auto _ : state) {
        StockView stock;
        if (stock.source.rowCount() != kRows) state.SkipWithError("not loaded");
    }
}

void ListSort_Ref(benchmark::State& state)
{
    StockView stock;
    stock.view.setCurrentIndex(stock.proxy.index(50000, 1));
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        stock.view.sortByColumn(1, order);
        stock.view.scrollTo(stock.view.currentIndex());
        stock.view.doItemsLayout();
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
}

void ListSearch_Ref(benchmark::State& state)
{
    StockView stock;
    for (auto _ : state) {
        stock.view.setCurrentIndex(stock.proxy.index(0, 1));
        stock.view.keyboardSearch(QString());
        for (QChar c : kTyped)
            stock.view.keyboardSearch(QString(c));
    }
    if (stock.view.currentIndex().data().toString() != kTyped) state.SkipWithError("not found");
}

void ListScroll_Ref(benchmark::State& state)
{
    StockView stock;
    stock.view.show();
    QImage target(stock.view.size(), QImage::Format_RGB32);
    QScrollBar* bar = stock.view.verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
        stock.view.render(&target);
    }
}

} // namespace

BENCHMARK(ListOpen_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(ListOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(ListSort_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(ListSort)->Unit(benchmark::kMillisecond);
BENCHMARK(ListSearch_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(ListSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(ListScroll_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(ListScroll)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    database();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
