/*
 * Registers factories for the three picker forms and gives them a shared base: a frameless modal
 * dialog that is shown centred over its owner's window and waited for with exec, where Esc and a
 * close by the window system both run onEscape. PickList adds a hidden template select button at
 * index 0. Its array elements are reused once their Tag is empty, or else loaded new and wired to
 * btn_Select_Click with their index. Buttons are placed downwards, and fitHeight then sizes the
 * window to them.
 */
#include "PickerForms.h"

#include "DateSelector.h"
#include "TimeSelect.h"
#include "VenueSelect.h"
#include "controls/ControlArray.h"
#include "controls/ImageButton.h"
#include "controls/PictureBox.h"
#include "controls/Shadow.h"
#include "core/Globals.h"
#include "dialogs/FormPreparation.h"
#include "dialogs/SharedForms.h"
#include "platform/gui/OleColor.h"

#include <QKeyEvent>
#include <QLabel>

#include <cmath>

namespace tbn {

void RegisterPickerForms()
{
    SetFormFactory(QStringLiteral("frm_DateSelector"), [] { return new DateSelector; });
    SetFormFactory(QStringLiteral("frm_TimeSelect"), [] { return new TimeSelect; });
    SetFormFactory(QStringLiteral("frm_VenueSelect"), [] { return new VenueSelect; });
}

PickerWindow::PickerWindow(const QString& name, const QString& designTitle, int width, int height)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    buildFrame(this, name, designTitle, width, height);
}

int PickerWindow::ShowModal(QWidget* owner)
{
    if (owner) owner = owner->window();
    // Keeping the window's own flags keeps it a separate dialog window that sits over its owner
    // rather than inside it.
    if (owner && parentWidget() != owner) setParent(owner, windowFlags());
    // Example: an owner frame centred at (512, 384) and a rect centred at (189, 150) put the
    // picker at (323, 234).
    if (owner) move(owner->frameGeometry().center() - rect().center());
    return exec();
}

// A close by the window system acts exactly as Esc does.
void PickerWindow::reject()
{
    onEscape();
}

int PickerWindow::pickerAlpha()
{
    // A FormAlpha of 0 or 300 gives 255, fully opaque.
    const int alpha = globals().FormAlpha;
    return alpha > 0 && alpha <= 255 ? alpha : 255;
}

void PickerWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        onEscape();
        return;
    }
    QDialog::keyPressEvent(event);
}

PickList::PickList(const QString& name, const QString& designTitle)
    : PickerWindow(name, designTitle, Width, DesignHeight)
{
    m_template = new ImageButton(this);
    m_template->setObjectName(QStringLiteral("btn_Select"));
    setControlIndex(m_template, 0);
    m_template->setGeometry(22, 61, 335, 52);
    m_template->setVisible(false);
}

ImageButton* PickList::btn_Select(int index) const
{
    return qobject_cast<ImageButton*>(arrayElement(m_template, index));
}

int PickList::SelectButton()
{
    const int highest = highestIndex(m_template);
    // A slot is free when its Tag is empty; the lowest free one is reused.
    for (int i = 1; i <= highest; ++i) {
        ImageButton* element = btn_Select(i);
        if (element && element->Tag().isEmpty()) return i;
    }
    // With none free and highest 3, element 4 is loaded, and its click passes 4.
    ImageButton* element = loadElement(m_template, highest + 1);
    const int index = highest + 1;
    connect(element, &ImageButton::clicked, this, [this, index] { btn_Select_Click(index); });
    return index;
}

void PickList::addSelectButton(const QString& tag, const QString& caption, int x, int& y)
{
    ImageButton* button = btn_Select(SelectButton());
    button->setTag(tag);
    button->move(x, y);
    button->setCaption(caption);
    SetupSelectButton(button);
    button->setVisible(true);
    // The next button goes 10 pixels below this one.
    y += button->height() + 10;
}

void PickList::fitHeight(int y)
{
    // The title picture's height is added as it stands in twips, 15 to the pixel.
    resize(width(), y + 6 + int(std::nearbyint(m_imgTitle->height() / 15.0)));
}

void PickList::unload()
{
    hide();
    // Deletion waits for the event loop, so this may run inside one of the window's own click
    // handlers.
    deleteLater();
}

} // namespace tbn
