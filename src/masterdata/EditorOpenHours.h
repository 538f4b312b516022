#pragma once

#include "OpenHours.h"
#include "VenueEditorsFrame.h"
#include "data/RowSnapshot.h"

#include <array>

namespace tbn {

class ClosedDaysPart;

// The opening-hours editor "frm_EditorOpenHours": one row per weekday (Monday to Sunday) with the day's
// switch btn_Closed(i) (on = open) and the four times tbx_Time1(i) to tbx_Time4(i), and below them the closed
// days (ClosedDaysPart). The week lives in the controls until OK writes all seven rows at once; Cancel and Esc
// close without writing. OK writes nothing over a week that another workstation changed since the editor read
// it: it says so and stays open with the input. Every close empties the closed-day caches; during the
// first-run chain the settings editor opens next.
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
    // Writes the seven rows in one transaction; false (after the message, with nothing written) when that
    // failed or when a row was changed elsewhere since it was read. After a save the rows as written are what
    // the editor read.
    bool saveWeek();

    std::array<QWidget*, 7> m_lblDay{};
    std::array<class ImageCheck*, 7> m_btnClosed{};
    std::array<std::array<class TextBox*, 4>, 7> m_tbxTime{};
    ClosedDaysPart* m_closedDays;
    // The seven rows as the editor read them: the columns it shows and writes (the four times, the switch).
    std::array<RowSnapshot, 7> m_stored{};
};

} // namespace tbn
