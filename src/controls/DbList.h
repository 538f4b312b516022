#pragma once

#include "ListModel.h"

#include <QMimeData>
#include <QPixmap>
#include <QWidget>

namespace tbn {

// The list control `db_List` on a form: the widget that shows a ListModel. The host gives it its name
// (dbl_Customers, ...) as objectName() and drives it through model(). The widget keeps the off-screen
// image every paint draws into, places the scroll bars and hands its size, font and focus to the model.
//
// Input arrives as Qt events and is handed on in the list's own terms: Windows key codes, the Shift bit set,
// buttons 1, 2 and 4, pixels of the client area (inside the border). No key opens the list's property
// pages: they let a user type the list's SQL, so only development code and tests show them
// (ShowListPropertyPages).
class DbList : public QWidget, private ListPainter, private ListHost
{
    Q_OBJECT
public:
    explicit DbList(QWidget* parent = nullptr, const QString& name = QStringLiteral("db_List"));
    ~DbList() override;

    ListModel& model() { return m_model; }
    const ListModel& model() const { return m_model; }

    // The control inside the list that has the focus.
    QWidget* ActiveControl() const { return focusWidget(); }
    // The window handle as decimal text.
    QString hWnd() const;
    // The image the last paint drew.
    const QPixmap& image() const { return m_image; }
    // A position of the widget in the list's client area.
    QPointF toClient(const QPointF& widgetPos) const;
    // The drag data of the drag under way (null when none).
    QMimeData* dragData() const { return m_dragData; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void clearList(ListModel& list) override;
    void paintList(ListModel& list) override;
    void paintHeader(ListModel& list, int pressedColumn) override;
    void paintColumnDrag(ListModel& list, dbColumn& column, int gx, int dropX) override;
    void showImage(ListModel& list) override;
    void setMousePointer(int pointer) override;
    void startRowDrag(ListModel& list) override;
    void dragOver(QDropEvent* event, int state);
    void applyWindowProperties();
    void prepareImage();

    ListModel m_model;
    QPixmap m_image;
    QMimeData* m_dragData = nullptr;
    bool m_pressed = false;       // a press on the list waits for its release (which clicks)
    bool m_doubleClicked = false; // the release after a double click does not click again
};

} // namespace tbn
