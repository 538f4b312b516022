#pragma once

#include "OpenHours.h"
#include "VenueEditorsFrame.h"

#include <array>

namespace tbn {

class ClosedDaysPart;

// The opening-hours editor "frm_EditorOpenHours": one row per weekday (Monday to Sunday) with the day's
// switch btn_Closed(i) (on = open) and the four times tbx_Time1(i) to tbx_Time4(i), and below them the closed
// days (ClosedDaysPart). The week lives in the controls until OK writes all seven rows at once; Cancel and Esc
// close without writing. Every close empties the closed-day caches; during the first-run chain the settings
// editor opens next.
class EditorOpenHours : public VenueEditorsFrame
{
    Q_OBJECT

public:
    static constexpr int Width = 760;
    static constexpr int Height = 640;

    EditorOpenHours();

    Q_INVOKABLE void ShowClosedDayID(int vClosedDayID);
    Q_INVOKABLE void CheckOpenHours();

    // The week as the controls hold it, and back into the controls.
    OpenHoursWeek week() const;
    void setWeek(const OpenHoursWeek& week);

    ClosedDaysPart* closedDays() const { return m_closedDays; }

public slots:
    void btn_OK_Click();
    void btn_Cancel_Click();
    void btn_Closed_Click(int index);

protected:
    void Form_Unload() override;

private:
    void Form_Load();
    void leaveTime(int field, int day);
    // Writes the seven rows in one transaction; false (after showing the error) when that failed.
    bool saveWeek();

    std::array<QWidget*, 7> m_lblDay{};
    std::array<class ImageCheck*, 7> m_btnClosed{};
    std::array<std::array<class TextBox*, 4>, 7> m_tbxTime{};
    ClosedDaysPart* m_closedDays;
};

} // namespace tbn
