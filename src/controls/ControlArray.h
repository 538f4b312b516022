#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace tbn {

// Control arrays. The elements of an array share their objectName and carry the int property "index";
// a form creates element 0 (often a hidden template) and loads further elements at run time from it.
// A loaded element is a new control of the same class with element 0's parent, position, size and
// properties (its pictures, fonts, colours, sounds, caption, Tag), hidden until the form shows it.
// Events: a form connects the signals of every element it loads; controlIndex(sender) gives the index.

// The index of an element; -1 for a control that is no element of an array.
int controlIndex(const QObject* control);
void setControlIndex(QObject* control, int index);

// The elements of the array that `element` belongs to, ordered by index: the element itself, the elements
// loaded from element 0 (wherever they were moved since) and the controls of the same name and parent.
QList<QWidget*> arrayElements(const QWidget* element);
// The element with that index, or null.
QWidget* arrayElement(const QWidget* element, int index);
// The highest index of the array (the upper bound), -1 when the control is no element.
int highestIndex(const QWidget* element);

// The elements of an array named `name` among the children of `scope` (a form), ordered by index.
QList<QWidget*> findControlArray(const QWidget* scope, const QString& name);

namespace detail {
void registerLoaded(QWidget* zero, QWidget* element);
[[noreturn]] void raiseAlreadyLoaded(const QString& name, int index);
} // namespace detail

// Loads element `index` of the array that `zero` belongs to. The class needs a constructor from a parent
// widget and copyPropertiesFrom(const T&). Raises error 360 when the index is loaded already.
template <class T> T* loadElement(T* zero, int index)
{
    if (controlIndex(zero) < 0) setControlIndex(zero, 0);
    if (index < 0 || arrayElement(zero, index)) detail::raiseAlreadyLoaded(zero->objectName(), index);
    auto* element = new T(zero->parentWidget());
    element->setObjectName(zero->objectName());
    element->copyPropertiesFrom(*zero);
    element->setGeometry(zero->geometry());
    element->setEnabled(zero->isEnabled());
    element->setToolTip(zero->toolTip());
    element->setVisible(false);
    setControlIndex(element, index);
    detail::registerLoaded(zero, element);
    return element;
}

// Unloads an element loaded at run time (it is hidden at once and deleted later). Element 0 and controls
// that were not loaded at run time cannot be unloaded (error 362).
void unloadElement(QWidget* element);

} // namespace tbn
