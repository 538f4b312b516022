#pragma once

#include "ListModel.h"

#include <QPixmap>
#include <QWidget>

namespace tbn {

// The list control `db_List` on a form: the widget that shows a ListModel. The host gives it its name
// (dbl_Customers, ...) as objectName() and drives it through model(). The widget keeps the off-screen
// image every paint draws into, places the scroll bars and hands its size, font and focus to the model.
class DbList : public QWidget, private ListPainter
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void clearList(ListModel& list) override;
    void paintList(ListModel& list) override;
    void applyWindowProperties();
    void prepareImage();

    ListModel m_model;
    QPixmap m_image;
};

} // namespace tbn
