#include "VenueEditorsFrame.h"

#include "controls/DbList.h"
#include "controls/ImageButton.h"
#include "controls/ImageCheck.h"
#include "controls/PictureBox.h"
#include "controls/Pictures.h"
#include "controls/Shadow.h"
#include "controls/TextBox.h"
#include "core/Globals.h"
#include "dialogs/FormPreparation.h"
#include "dialogs/SharedForms.h"
#include "main/MainWindow.h"
#include "platform/gui/OleColor.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

namespace tbn {

void VenueEditorsFrame::ShowEditor(const QString& formName)
{
    ShowSharedFormModeless(formName, OwnerPlacement::CentreAlways);
}

VenueEditorsFrame::VenueEditorsFrame(const QString& name, const QString& designTitle, int width, int height)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    buildFrame(this, name, designTitle, width, height);
}

void VenueEditorsFrame::setVisible(bool visible)
{
    if (visible && !AdministrationAllowed()) return;
    QWidget::setVisible(visible);
}

void VenueEditorsFrame::unload()
{
    if (m_unloading) return;
    m_unloading = true;
    QPointer<VenueEditorsFrame> self(this);
    Form_Unload();
    if (!self) return;
    ForgetForm(this);
    hide();
    deleteLater();
}

void VenueEditorsFrame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        onEscape();
        return;
    }
    QWidget::keyPressEvent(event);
}

void VenueEditorsFrame::closeEvent(QCloseEvent* event)
{
    // Closed by the window system (or when the program ends): the window unloads as by its buttons.
    if (!m_unloading && !globals().AppClosing) {
        event->ignore();
        unload();
        return;
    }
    event->accept();
}

QLabel* VenueEditorsFrame::makeLabel(const QString& name, const QString& caption, const QRect& geometry,
                                     QWidget* parent)
{
    auto* label = new QLabel(caption, parent ? parent : this);
    label->setObjectName(name);
    label->setGeometry(geometry);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, oleToQColor(palette::Cream));
    label->setPalette(pal);
    return label;
}

TextBox* VenueEditorsFrame::makeTextBox(const QString& name, const QRect& geometry, int maxLength, QWidget* parent)
{
    auto* box = new TextBox(parent ? parent : this);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setMaxLength(maxLength);
    return box;
}

ImageButton* VenueEditorsFrame::makeButton(const QString& name, const QString& caption, const QRect& geometry,
                                           QWidget* parent)
{
    return MakeImageButton(parent ? parent : this, name, caption, geometry);
}

ImageCheck* VenueEditorsFrame::makeCheck(const QString& name, const QString& caption, const QRect& geometry,
                                         QWidget* parent)
{
    auto* check = new ImageCheck(parent ? parent : this);
    check->setObjectName(name);
    check->setCaption(caption);
    check->setForeColor(palette::Cream);
    check->setGeometry(geometry);
    return check;
}

void VenueEditorsFrame::makeMoveButtons(const QString& prefix, DbList* list, QPoint topLeft, QWidget* parent)
{
    struct Move
    {
        const char* name;
        const char* glyph;
        int clickKey;
        int secondKey;
    };
    // Page Up and Ctrl+Home, Up, Down, Page Down and Ctrl+End.
    static const Move moves[] = {{"MoveTop", "Button/move_top", 33, 36},
                                 {"MoveUp", "Button/move_up", 38, 0},
                                 {"MoveDown", "Button/move_down", 40, 0},
                                 {"MoveBottom", "Button/move_bottom", 34, 35}};
    int y = topLeft.y();
    for (const Move& m : moves) {
        ImageButton* button =
            makeButton(prefix + QLatin1String(m.name), QString(), QRect(topLeft.x(), y, 36, 36), parent);
        button->setGlyph(loadPicture(QLatin1String(m.glyph)));
        QPointer<DbList> target(list);
        connect(button, &ImageButton::clicked, this, [target, key = m.clickKey] {
            if (target) target->model().SendKey(key, 0);
        });
        if (m.secondKey)
            connect(button, &ImageButton::doubleClicked, this, [target, key = m.secondKey] {
                if (target) target->model().SendKey(key, 2);
            });
        y += 42;
    }
}

void VenueEditorsFrame::styleList(DbList* list, bool dragRows)
{
    ListModel& m = list->model();
    if (dragRows) {
        m.setOLEDragMode(1);
        m.setOLEDropMode(1);
        m.setDragStyle(1);
    }
    m.setKeyboardSelect(true);
    m.setUseSelectAll(false);
    m.setAllowColumnResize(false);
    m.setAllowColumnReorder(false);
    m.setForeColor(0x292A33);
    m.setBackColor(0xA2CADD);
    m.setSelectedColor(0xCBE4F0);
    m.setHeaderGradientFrom(0xCEE7F0);
    m.setHeaderGradientTo(0x719AAE);
}

} // namespace tbn
