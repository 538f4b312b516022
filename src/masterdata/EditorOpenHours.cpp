#include "EditorOpenHours.h"

#include "EditorClosedDays.h"
#include "TagBinding.h"
#include "controls/ControlArray.h"
#include "controls/ImageButton.h"
#include "controls/ImageCheck.h"
#include "controls/TextBox.h"
#include "core/Globals.h"
#include "data/Availability.h"
#include "data/SqlHelpers.h"
#include "dialogs/FormPreparation.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "main/MainWindow.h"
#include "main/TimeBar.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

namespace tbn {
namespace {

constexpr int RowTop = 96;
constexpr int RowStep = 34;
constexpr int TimeX[4] = {150, 236, 370, 456};

// The columns of a weekday's row that the editor shows and writes.
const QStringList DayColumns = {QStringLiteral("Time1"), QStringLiteral("Time2"), QStringLiteral("Time3"),
                                QStringLiteral("Time4"), QStringLiteral("DayClosed")};

// The row of a weekday, nothing read yet.
RowSnapshot dayRow(int day)
{
    return RowSnapshot(QStringLiteral("tbl_OpenHours"), QStringLiteral("OpenHourID"), day);
}

void showActiveTab()
{
    if (MainWindow* main = MainForm()) main->ShowMainTab(globals().ActiveMainView);
}

void resetOpenHours(const QString& viewName)
{
    if (auto* host = dynamic_cast<TimeBarHost*>(LoadedForm(viewName))) host->BRESETOPENHOURS = true;
}

} // namespace

EditorOpenHours::EditorOpenHours()
    : VenueEditorsFrame(QStringLiteral("frm_EditorOpenHours"), QStringLiteral("ÖFFNUNGSZEITEN UND RUHETAGE"), Width,
                        Height)
{
    auto* label = makeLabel(QStringLiteral("Label"), QStringLiteral("Offen"), QRect(86, 70, 60, 20));
    setControlIndex(label, 0);
    label = makeLabel(QStringLiteral("Label"), QStringLiteral("Nach Mitternacht"), QRect(TimeX[0], 70, 170, 20));
    setControlIndex(label, 1);
    label = makeLabel(QStringLiteral("Label"), QStringLiteral("Öffnungszeit"), QRect(TimeX[2], 70, 170, 20));
    setControlIndex(label, 2);

    for (int day = 1; day <= 7; ++day) {
        const int y = RowTop + (day - 1) * RowStep;
        QLabel* dayLabel = makeLabel(QStringLiteral("lbl_Day"), QString(), QRect(24, y + 3, 50, 22));
        setControlIndex(dayLabel, day);
        m_lblDay[size_t(day - 1)] = dayLabel;
        ImageCheck* check = makeCheck(QStringLiteral("btn_Closed"), QString(), QRect(90, y + 2, 26, 24));
        setControlIndex(check, day);
        m_btnClosed[size_t(day - 1)] = check;
        connect(check, &ImageCheck::clicked, this, [this, day] { btn_Closed_Click(day); });
        for (int field = 1; field <= 4; ++field) {
            TextBox* box = makeTextBox(QStringLiteral("tbx_Time%1").arg(field), QRect(TimeX[field - 1], y, 76, 26), 8);
            setControlIndex(box, day);
            box->setAutoSelOnFocus(true);
            m_tbxTime[size_t(day - 1)][size_t(field - 1)] = box;
            connect(box, &TextBox::lostFocus, this, [this, field, day] { leaveTime(field, day); });
        }
    }
    label = makeLabel(QStringLiteral("Label"), QStringLiteral("Ruhetage"), QRect(24, 350, 300, 20));
    setControlIndex(label, 4);
    m_closedDays = new ClosedDaysPart(this, QPoint(24, 374));

    ImageButton* ok = makeButton(QStringLiteral("btn_OK"), QStringLiteral("OK"), QRect(Width - 300, 596, 135, 34));
    ImageButton* cancel =
        makeButton(QStringLiteral("btn_Cancel"), QStringLiteral("Abbrechen"), QRect(Width - 155, 596, 135, 34));
    connect(ok, &ImageButton::clicked, this, &EditorOpenHours::btn_OK_Click);
    connect(cancel, &ImageButton::clicked, this, &EditorOpenHours::btn_Cancel_Click);

    Form_Load();
}

void EditorOpenHours::Form_Load()
{
    PrepareForm(this);
    stretchBorder();
    for (int day = 1; day <= 7; ++day) {
        static_cast<QLabel*>(m_lblDay[size_t(day - 1)])->setText(fmt::dayName(day).left(2));
        auto& boxes = m_tbxTime[size_t(day - 1)];
        ImageCheck* check = m_btnClosed[size_t(day - 1)];
        bool found = false;
        // A row that cannot be read counts as changed at the save when it is stored.
        RowSnapshot& stored = m_stored[size_t(day - 1)];
        stored = dayRow(day);
        try {
            Recordset rs = OpenRecordset(QStringLiteral("SELECT * FROM tbl_OpenHours WHERE OpenHourID=%1").arg(day));
            stored.take(rs, DayColumns);
            if (rs.State() != 0 && !rs.Eof()) {
                found = true;
                for (int field = 1; field <= 4; ++field)
                    boxes[size_t(field - 1)]->setText(rs[QStringLiteral("Time%1").arg(field)].Value().text());
                check->setValue(rs[QStringLiteral("DayClosed")].Value().toBool() ? 0 : 1);
            }
        } catch (const Error&) {
        }
        if (!found) {
            boxes[0]->setText(QStringLiteral("00:00"));
            boxes[1]->setText(QString());
            boxes[2]->setText(QString());
            boxes[3]->setText(QStringLiteral("20:00"));
            check->setValue(1);
        }
    }
    m_closedDays->loadList();
}

OpenHoursWeek EditorOpenHours::week() const
{
    OpenHoursWeek w;
    for (int day = 1; day <= 7; ++day) {
        w.isOpen(day) = m_btnClosed[size_t(day - 1)]->Value() != 0;
        for (int field = 1; field <= 4; ++field)
            w.time(day, field) = m_tbxTime[size_t(day - 1)][size_t(field - 1)]->Text();
    }
    return w;
}

void EditorOpenHours::setWeek(const OpenHoursWeek& w)
{
    for (int day = 1; day <= 7; ++day) {
        for (int field = 1; field <= 4; ++field) {
            TextBox* box = m_tbxTime[size_t(day - 1)][size_t(field - 1)];
            if (box->Text() != w.time(day, field)) box->setText(w.time(day, field));
        }
    }
}

void EditorOpenHours::ShowClosedDayID(int vClosedDayID)
{
    m_closedDays->ShowClosedDayID(vClosedDayID);
}

void EditorOpenHours::CheckOpenHours()
{
    OpenHoursWeek w = week();
    tbn::CheckOpenHours(w);
    setWeek(w);
}

void EditorOpenHours::leaveTime(int field, int day)
{
    if (isUnloading()) return;
    if (field == 1) {
        CheckOpenHours();
    } else if (field == 4) {
        OpenHoursWeek w = week();
        LeaveClosingTime(w, day);
        setWeek(w);
    }
}

void EditorOpenHours::btn_Closed_Click(int index)
{
    OpenHoursWeek w = week();
    if (!w.isOpen(index) && PreviousDayRunsPastMidnight(w, index)) {
        if (AskQuestion(GetText(92), GetText(93), this) == 6) DropSpanFromMidnight(w, PreviousWeekday(index));
    }
    tbn::CheckOpenHours(w);
    setWeek(w);
}

bool EditorOpenHours::saveWeek()
{
    std::array<RowSnapshot, 7> saved;
    try {
        Transaction transaction(globals().DBConnection);
        for (const RowSnapshot& stored : m_stored) {
            if (stored.compareWithStored() == RowSnapshot::Unchanged) continue;
            transaction.rollback(); // the other workstations may write while the message is read
            ShowChangedMeanwhile(RowSnapshot::Changed, GetText(164), this);
            return false;
        }
        for (int day = 1; day <= 7; ++day) {
            Recordset rs = OpenRecordset(QStringLiteral("SELECT * FROM tbl_OpenHours WHERE OpenHourID=%1").arg(day));
            if (rs.State() == 0) tbn::raise(3021, QStringLiteral("tbl_OpenHours"));
            if (rs.Eof()) rs.AddNew();
            rs[QStringLiteral("OpenHourID")].SetValue(Variant(day));
            for (int field = 1; field <= 4; ++field)
                rs[QStringLiteral("Time%1").arg(field)].SetValue(
                    m_tbxTime[size_t(day - 1)][size_t(field - 1)]->Text().trimmed());
            rs[QStringLiteral("DayClosed")].SetValue(Variant(m_btnClosed[size_t(day - 1)]->Value() ? 0 : 1));
            rs.Update();
        }
        // Read under the same lock: a later save compares with what this one wrote.
        for (int day = 1; day <= 7; ++day)
            saved[size_t(day - 1)] = ReadSnapshot(dayRow(day), DayColumns, nullptr, {});
        transaction.commit();
    } catch (const Error& e) {
        ShowError(GetText(88), e.description(), this);
        return false;
    }
    m_stored = std::move(saved);
    return true;
}

void EditorOpenHours::btn_OK_Click()
{
    CheckOpenHours();
    if (m_closedDays->hasUnsavedEntry()) {
        if (AskQuestion(GetText(96), GetText(97), this) == 6) {
            m_closedDays->SaveDay();
            return;
        }
    }
    if (!saveWeek()) return;
    resetOpenHours(QStringLiteral("frm_Availability"));
    resetOpenHours(QStringLiteral("frm_Reservations"));
    showActiveTab();
    unload();
}

void EditorOpenHours::btn_Cancel_Click()
{
    unload();
    showActiveTab();
}

void EditorOpenHours::Form_Unload()
{
    ClearClosedDayCaches();
    if (globals().HideWizard) return;
    hide();
    QCoreApplication::processEvents();
    ShowEditor(QStringLiteral("frm_EditorSettings"));
}

} // namespace tbn
