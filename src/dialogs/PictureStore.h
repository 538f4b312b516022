#pragma once

#include <QWidget>

#include <array>

namespace tbn {

class ImageButton;
class PictureBox;

// The picture store "pics": a form that is never shown and only holds the pictures other forms copy
// from. Its image buttons carry the three pictures of a look (Picture, PictureNormal, PictureActive); its
// picture boxes one picture each. The pictures come from the program folder's Pictures/ (Pictures.h).
//
//   pic_Time(0..3)        time-window button for time mode 0 (whole day) and the preset windows 1 to 3
//   pic_TimeUser          time-window button for a window of the user's own (time mode -1)
//   pic_ObjectOK(1..3)    object tile per object type: free, not selected
//   pic_ObjectSel(1..3)   free and selected
//   pic_ObjectNOK(1..3)   booked
//   pic_ObjectNOKSel(1..3) booked and selected
//   pic_TimeBarOpen       the time bar's scale in the open hours
//   img_Checked, img_Unchecked           the image check box's two states
//   img_CheckedList, img_UncheckedList   check marks in list cells
// An index outside the array gives null.
class PictureStore : public QWidget
{
    Q_OBJECT

public:
    PictureStore();

    ImageButton* pic_Time(int index) const;
    ImageButton* pic_TimeUser() const { return m_timeUser; }
    ImageButton* pic_ObjectOK(int objectType) const { return element(m_objectOK, objectType); }
    ImageButton* pic_ObjectSel(int objectType) const { return element(m_objectSel, objectType); }
    ImageButton* pic_ObjectNOK(int objectType) const { return element(m_objectNOK, objectType); }
    ImageButton* pic_ObjectNOKSel(int objectType) const { return element(m_objectNOKSel, objectType); }
    PictureBox* pic_TimeBarOpen() const { return m_timeBarOpen; }
    PictureBox* img_Checked() const { return m_checked; }
    PictureBox* img_Unchecked() const { return m_unchecked; }
    PictureBox* img_CheckedList() const { return m_checkedList; }
    PictureBox* img_UncheckedList() const { return m_uncheckedList; }

    static constexpr int ObjectTypes = 3;

private:
    using ObjectArray = std::array<ImageButton*, ObjectTypes>;
    static ImageButton* element(const ObjectArray& array, int objectType);
    ImageButton* timeButton(const QString& name, int index, const QString& stem);
    ObjectArray objectArray(const QString& name, const QString& stem);
    PictureBox* image(const QString& name, const QString& picture);

    std::array<ImageButton*, 4> m_time{};
    ImageButton* m_timeUser = nullptr;
    ObjectArray m_objectOK{};
    ObjectArray m_objectSel{};
    ObjectArray m_objectNOK{};
    ObjectArray m_objectNOKSel{};
    PictureBox* m_timeBarOpen = nullptr;
    PictureBox* m_checked = nullptr;
    PictureBox* m_unchecked = nullptr;
    PictureBox* m_checkedList = nullptr;
    PictureBox* m_uncheckedList = nullptr;
};

// The program's picture store, made on first use (and gone before the application is).
PictureStore& pics();
// Unloads the store; the next pics() reads the pictures again (after the program folder changed).
void UnloadPics();

} // namespace tbn
