#include "EditorClosedDays.h"

#include "TagBinding.h"
#include "VenueEditorsFrame.h"
#include "controls/ControlArray.h"
#include "controls/DbList.h"
#include "controls/ImageButton.h"
#include "controls/ImageCheck.h"
#include "controls/PictureBox.h"
#include "controls/TextBox.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "data/SqlHelpers.h"
#include "dialogs/PictureStore.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "main/DateSelector.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/Messages.h"
#include "platform/OleDate.h"

#include <QCoreApplication>
#include <QLabel>

#include <functional>

namespace tbn {
namespace {

constexpr int ListWidth = 320;
constexpr int ListHeight = 212;
// The columns of the list: the name, the date, and the yearly mark, which takes the rest of the width the
// list shows, so its rows reach the right edge and its header shows its whole word.
constexpr int DayNameWidth = 180;
constexpr int ClosedDateWidth = 80;
constexpr int YearlyWidth = ListWidth - DayNameWidth - ClosedDateWidth;

} // namespace

ClosedDaysPart::ClosedDaysPart(VenueEditorsFrame* form, QPoint origin) : QObject(form), m_form(form)
{
    const int x = origin.x();
    const int y = origin.y();
    m_picVenues = new PictureBox(form);
    m_picVenues->setObjectName(QStringLiteral("pic_Venues"));
    m_picVenues->setGeometry(x, y, ListWidth, ListHeight);
    m_list = new DbList(m_picVenues, QStringLiteral("dbl_ClosedDays"));
    VenueEditorsFrame::styleList(m_list, false);
    form->makeMoveButtons(QStringLiteral("btn_"), m_list, QPoint(x + ListWidth + 8, y));

    const int ex = x + ListWidth + 60;
    const int fieldWidth = form->width() - ex - 20;
    auto* caption = form->makeLabel(QStringLiteral("Label"), QStringLiteral("Bezeichnung"), QRect(ex, y, 200, 20));
    setControlIndex(caption, 5);
    m_tbxDayName = form->makeTextBox(QStringLiteral("tbx_DayName"), QRect(ex, y + 20, fieldWidth, 26), 50);
    caption = form->makeLabel(QStringLiteral("Label"), QStringLiteral("Datum"), QRect(ex, y + 54, 200, 20));
    setControlIndex(caption, 6);
    m_tbxClosedDate = form->makeTextBox(QStringLiteral("tbx_ClosedDate"), QRect(ex, y + 74, 120, 26), 12);
    m_btnCalendar =
        form->makeButton(QStringLiteral("btn_Calendar"), QStringLiteral("..."), QRect(ex + 126, y + 72, 40, 30));
    m_lblYearly =
        form->makeCheck(QStringLiteral("lbl_Yearly"), QStringLiteral("jedes Jahr"), QRect(ex, y + 110, fieldWidth, 26));
    m_lblMutDate = form->makeLabel(QStringLiteral("lbl_MutDate"), QString(), QRect(ex, y + 142, fieldWidth, 18));
    m_lblMutUser = form->makeLabel(QStringLiteral("lbl_MutUser"), QString(), QRect(ex, y + 160, fieldWidth, 18));

    const int by = y + ListHeight - 34;
    const int bw = (fieldWidth - 10) / 2;
    m_btnAddDay = form->makeButton(QStringLiteral("btn_AddDay"), QStringLiteral("Neu"), QRect(ex, by, bw, 34));
    m_btnSaveDay = form->makeButton(QStringLiteral("btn_SaveDay"), QStringLiteral("Speichern"), QRect(ex, by, bw, 34));
    m_btnDeleteDay =
        form->makeButton(QStringLiteral("btn_DeleteDay"), QStringLiteral("Löschen"), QRect(ex + bw + 10, by, bw, 34));
    m_btnSaveDay->setVisible(false);
    m_btnDeleteDay->setVisible(false);

    connect(m_tbxDayName, &TextBox::textChanged, this, &ClosedDaysPart::entryChanged);
    connect(m_tbxClosedDate, &TextBox::textChanged, this, &ClosedDaysPart::entryChanged);
    connect(m_lblYearly, &ImageCheck::valueChanged, this, &ClosedDaysPart::entryChanged);
    connect(m_tbxClosedDate, &TextBox::keyPress, this, [this](int& keyAscii) {
        if (keyAscii != 13) return;
        keyAscii = 0;
        SaveDay();
    });
    connect(m_btnAddDay, &ImageButton::clicked, this, [this] {
        ShowClosedDayID(0);
        m_tbxDayName->setFocus();
    });
    connect(m_btnSaveDay, &ImageButton::clicked, this, [this] { SaveDay(); });
    connect(m_btnDeleteDay, &ImageButton::clicked, this, &ClosedDaysPart::DeleteDay);
    connect(m_btnCalendar, &ImageButton::clicked, this, &ClosedDaysPart::PickDate);
    connect(&m_list->model(), &ListModel::ItemClick, this, [this](const Variant&, int, int, int, int, int) {
        const Variant id = m_list->model().CursorID();
        if (SafeCLng(id) > 0) ShowClosedDayID(int(SafeCLng(id)));
    });
    connect(&m_list->model(), &ListModel::KeyDown, this, &ClosedDaysPart::listKeyDown);
}

void ClosedDaysPart::loadList()
{
    ListModel& m = m_list->model();
    m.setAutoRedraw(false);
    m.setInitSQLOrder(QStringLiteral("ClosedDate"));
    m.setIDField(QStringLiteral("ClosedDayID"));
    m.setKeybSearchField(QStringLiteral("DayName"));
    m.setRowHeight(20);
    m_list->setGeometry(0, 0, m_picVenues->width() + 20, m_picVenues->height());
    m.setStretchIcons(false);
    m.Columns.Clear();
    const Picture checked(pics().img_CheckedList()->Picture());
    const Picture unchecked(pics().img_UncheckedList()->Picture());
    m.Columns.Add(QStringLiteral("DayName"), GetText(176), QStringLiteral("DayName"), 0, QStringLiteral("DayName @"),
                  QString(), DayNameWidth, 0);
    m.Columns.Add(QStringLiteral("ClosedDate"), GetText(109), QStringLiteral("ClosedDate"), 10,
                  QStringLiteral("ClosedDate @"), QString(), ClosedDateWidth, 0);
    // Its cells show only the mark (format 2: the icon without the flag's value as text), at their left
    // edge, under the header that starts there too.
    auto yearly = m.Columns.Add(QStringLiteral("Yearly"), GetText(177), QStringLiteral("Yearly"), 2,
                                QStringLiteral("Yearly @"), QString(), YearlyWidth, 0, Picture(), checked);
    yearly->CaptionPrefix = QStringLiteral("    ");
    yearly->EqualIcons()
        ->Add(QStringLiteral("YearlyCheck"), unchecked)
        ->Equals()
        ->Add(QStringLiteral("1"), QStringLiteral("Yearly"), Variant(false));
    yearly->ColumnAlign = 0;
    m.setSQLSelect(QStringLiteral("SELECT * FROM tbl_ClosedDays"));
    m.setAutoRedraw(true);
    m.Refresh();
}

void ClosedDaysPart::ShowClosedDayID(int vClosedDayID)
{
    m_tbxDayName->setEnabled(true);
    m_lblYearly->setEnabled(true);
    m_ClosedDayID = vClosedDayID;
    m_stored = RowSnapshot(QStringLiteral("tbl_ClosedDays"), QStringLiteral("ClosedDayID"), m_ClosedDayID);
    try {
        Recordset rs =
            OpenRecordset(QStringLiteral("SELECT * FROM tbl_ClosedDays WHERE ClosedDayID=%1").arg(m_ClosedDayID));
        m_stored.take(rs, {QStringLiteral("DayName"), QStringLiteral("ClosedDate"), QStringLiteral("Yearly")});
        if (rs.State() == 0 || rs.Eof()) {
            m_tbxDayName->setText(QString());
            m_tbxClosedDate->setText(QString());
            m_lblYearly->setValue(0);
            m_lblMutDate->setText(QString());
            m_lblMutUser->setText(QString());
        } else {
            // Each field on its own: a Null or unreadable column leaves its field as it was.
            auto step = [](const std::function<void()>& action) {
                try {
                    action();
                } catch (const Error&) {
                }
            };
            step([&] { m_tbxDayName->setText(rs[QStringLiteral("DayName")].Value().text()); });
            step([&] {
                const Variant date = rs[QStringLiteral("ClosedDate")].Value();
                if (!date.isNull()) m_tbxClosedDate->setText(fmt::shortDate(date.toDate()));
            });
            step([&] { m_lblYearly->setValue(rs[QStringLiteral("Yearly")].Value().toBool() ? 1 : 0); });
            step([&] {
                const Variant date = rs[QStringLiteral("MutDate")].Value();
                if (!date.isNull())
                    m_lblMutDate->setText(GetText(86) + QLatin1Char(' ') + fmt::longDate(date.toDate()));
            });
            step([&] {
                m_lblMutUser->setText(GetText(87) + QLatin1Char(' ') + rs[QStringLiteral("MutUser")].Value().text());
            });
        }
    } catch (const Error&) {
    }
    m_btnAddDay->setVisible(true);
    m_btnDeleteDay->setVisible(vClosedDayID != 0);
    m_btnSaveDay->setVisible(false);
}

void ClosedDaysPart::entryChanged()
{
    m_btnSaveDay->setVisible(!m_tbxDayName->Text().trimmed().isEmpty());
    m_btnAddDay->setVisible(false);
}

bool ClosedDaysPart::hasUnsavedEntry() const
{
    return m_btnSaveDay->isVisibleTo(m_form);
}

bool ClosedDaysPart::SaveDay()
{
    // A day: a time alone is refused, and a time typed with the day is dropped, since the closed-day test
    // compares whole days.
    double date = 0;
    if (!fmt::parseDateTime(m_tbxClosedDate->Text(), date) || date < 1) {
        ShowError(GetText(98), GetText(99), m_form);
        m_tbxClosedDate->setFocus();
        return false;
    }
    GlobalState& g = globals();
    try {
        Transaction transaction(g.DBConnection);
        if (const RowSnapshot::State state = m_stored.compareWithStored(); state != RowSnapshot::Unchanged) {
            transaction.rollback(); // the other workstations may write while the message is read
            ShowChangedMeanwhile(state, m_stored.value(QStringLiteral("DayName")).text(), m_form);
            return false;
        }
        Recordset rs =
            OpenRecordset(QStringLiteral("SELECT * FROM tbl_ClosedDays WHERE ClosedDayID=%1").arg(m_ClosedDayID));
        if (rs.State() == 0) tbn::raise(3021, QStringLiteral("tbl_ClosedDays"));
        if (rs.Eof()) {
            rs.AddNew();
            rs[QStringLiteral("Created")].SetValue(Variant::fromDate(oledate::today()));
        }
        rs[QStringLiteral("DayName")].SetValue(m_tbxDayName->Text());
        rs[QStringLiteral("ClosedDate")].SetValue(Variant::fromDate(oledate::datePart(date)));
        rs[QStringLiteral("Yearly")].SetValue(Variant(m_lblYearly->Value() ? 1 : 0));
        rs[QStringLiteral("MutDate")].SetValue(Variant::fromDate(oledate::today()));
        rs[QStringLiteral("MutUser")].SetValue(g.CurrentUserName);
        rs.Update();
        transaction.commit();
    } catch (const Error& e) {
        ShowError(GetText(88), e.description(), m_form);
        return false;
    }
    ShowClosedDayID(0);
    m_list->model().Requery();
    return true;
}

void ClosedDaysPart::DeleteDay()
{
    ListModel& m = m_list->model();
    const int id = int(SafeCLng(m.CursorID()));
    if (m.SelectedRows.Count() < 1 || id <= 0) return;
    const QString name = m.GetFieldValue(Variant(id), QStringLiteral("DayName")).text();
    if (AskQuestion(GetText(94, name), GetText(95, name), LoadedForm(QStringLiteral("frm_Main"))) != 6) return;
    ExecuteSQL(QStringLiteral("DELETE FROM tbl_ClosedDays WHERE ClosedDayID=%1").arg(id));
    m.Requery();
    ShowClosedDayID(0);
}

void ClosedDaysPart::PickDate()
{
    auto* picker = qobject_cast<DateSelector*>(SharedForm(QStringLiteral("frm_DateSelector")));
    if (!picker) return;
    double date = 0;
    if (!fmt::parseDateTime(m_tbxClosedDate->Text(), date)) date = oledate::today();
    picker->setSelectedDate(date);
    picker->setCalenderMode(4);
    picker->ShowReset();
    picker->ShowModal(m_form);
    QCoreApplication::processEvents();
    m_tbxClosedDate->setText(fmt::shortDate(picker->SelectedDate()));
}

void ClosedDaysPart::listKeyDown(int& keyCode, int&)
{
    // F5 is re-read by the list itself.
    if (keyCode == 46) DeleteDay();
}

} // namespace tbn
