#pragma once

#include "PickerForms.h"
#include "platform/Variant.h"

#include <QPixmap>

#include <array>

class QLabel;

namespace tbn {

// The date picker "frm_DateSelector": a month calendar of six weeks (Monday first) with the week numbers
// in front, month and year steps and a Today button. The caller sets SelectedDate and CalenderMode, calls
// ShowReset, shows it modal and reads SelectedDate (the views also JumpToTime) when it returns.
//
// Days are marked by style: weekends, today, the selected day, days of the neighbouring months and
// closed days ("Hidden", the reason as tool tip). A click on any day button picks that day (also a
// closed one or one of a neighbouring month) and clears JumpToTime; Today picks today and sets
// JumpToTime; Esc leaves both as they were. Each of them hides the picker; it is never unloaded by a
// pick, so one instance serves the whole run.
class DateSelector : public PickerWindow
{
    Q_OBJECT

public:
    static constexpr int Width = 566;
    static constexpr int Height = 684;
    static constexpr int Days = 42;
    static constexpr int FirstYear = 1900;
    static constexpr int LastYear = 9999;

    DateSelector();

    bool JumpToTime() const { return m_jumpToTime; }
    void setJumpToTime(bool jump) { m_jumpToTime = jump; }
    double SelectedDate() const { return m_selectedDate; }
    void setSelectedDate(double date) { m_selectedDate = date; }
    // The calling screen (1 the views, 3 the reservation editor, 4 the opening-hours editor); kept only.
    int CalenderMode() const { return m_calenderMode; }
    void setCalenderMode(int mode) { m_calenderMode = mode; }

    // Draws the grid of the shown month and year; a step that fails is left out.
    Variant GetAgendaPanel();
    // The ISO 8601 week number of the day.
    static int GetWeek(double date);
    // Prepares the form on the first call, takes month and year from SelectedDate and draws the grid.
    void ShowReset();

    int shownMonth() const { return m_month; }
    int shownYear() const { return m_year; }
    ImageButton* btn_Day(int index) const;
    // The picture of a day style ("Day", "WeekendSelected", "Hidden", ...); null for an unknown style.
    QPixmap stylePicture(const QString& style) const;

public slots:
    void btn_MonthNext_Click();
    void btn_MonthPrev_Click();
    void btn_YearNext_Click();
    void btn_YearPrev_Click();
    void btn_GoToday_Click();
    void btn_Day_Click(int index);

protected:
    void onEscape() override { hide(); }

private:
    void Form_Load();
    ImageButton* makeButton(const QString& name, const QRect& geometry, const QString& pictures);
    QLabel* makeLabel(const QString& name, int index, const QRect& geometry, double points, bool bold);
    PictureBox* makeHolder(const QString& name, const QString& picture);

    double m_selectedDate = 0;
    bool m_jumpToTime = false;
    int m_calenderMode = 0;
    int m_month = 1;
    int m_year = FirstYear;
    bool m_prepared = false;

    std::array<ImageButton*, Days> m_days{};
    std::array<QLabel*, 7> m_dayNames{};
    std::array<QLabel*, 6> m_weeks{};
    QLabel* m_monthName;
    ImageButton* m_monthPrev;
    ImageButton* m_monthNext;
    ImageButton* m_yearPrev;
    ImageButton* m_yearNext;
    ImageButton* m_goToday;
    PictureBox* m_picNormal;
    PictureBox* m_picWeekend;
    PictureBox* m_picToday;
    PictureBox* m_picTodayWeekend;
    PictureBox* m_picSelected;
    PictureBox* m_picTodaySelected;
    PictureBox* m_picHidden;
    PictureBox* m_picHiddenSelected;
};

} // namespace tbn
