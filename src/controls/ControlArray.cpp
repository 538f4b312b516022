/*
 * Manages control arrays: widgets that share an objectName and carry an integer "index" dynamic
 * property. Element 0 keeps a LoadedElements child listing the elements loaded from it at runtime,
 * and each loaded element keeps a ZeroLink child pointing back to element 0. arrayElements gathers
 * the anchor, the loaded list and same-named direct siblings, drops duplicates and unindexed
 * widgets, and sorts by index. Only elements added through detail::registerLoaded can pass
 * unloadElement.
 */
#include "ControlArray.h"

#include "platform/Errors.h"

#include <QPointer>
#include <QVariant>
#include <algorithm>

namespace tbn {
namespace {

constexpr const char* IndexProperty = "index";
constexpr int ErrAlreadyLoaded = 360;
constexpr int ErrCannotUnload = 362;

// Kept by element 0: the elements loaded from it.
class LoadedElements : public QObject
{
public:
    // Parented to element 0, so the list is deleted together with it.
    explicit LoadedElements(QObject* zero) : QObject(zero) { setObjectName(QStringLiteral("tbn_loadedElements")); }
    // Guarded pointers become null when an element is destroyed, and addUnique then skips them.
    QList<QPointer<QWidget>> elements;
};

// Kept by a loaded element: its element 0.
class ZeroLink : public QObject
{
public:
    ZeroLink(QObject* element, QWidget* zero) : QObject(element), zero(zero)
    {
        setObjectName(QStringLiteral("tbn_arrayZero"));
    }
    QPointer<QWidget> zero;
};

LoadedElements* loadedOf(const QWidget* zero, bool create)
{
    // Found by name: these helpers carry no meta-object of their own.
    auto* list = static_cast<LoadedElements*>(
        zero->findChild<QObject*>(QStringLiteral("tbn_loadedElements"), Qt::FindDirectChildrenOnly));
    // Created only when an element is registered; lookups pass create false.
    if (!list && create) list = new LoadedElements(const_cast<QWidget*>(zero));
    return list;
}

// Element 0 of the array, or the element itself when the array has no element 0 nearby.
const QWidget* anchorOf(const QWidget* element)
{
    if (controlIndex(element) == 0) return element;
    // Search order: the element itself if its index is 0, then its ZeroLink, then a same-named
    // direct sibling with index 0, and otherwise the element itself.
    auto* link = static_cast<ZeroLink*>(
        element->findChild<QObject*>(QStringLiteral("tbn_arrayZero"), Qt::FindDirectChildrenOnly));
    if (link && link->zero) return link->zero;
    if (element->parentWidget()) {
        for (QWidget* sibling :
             element->parentWidget()->findChildren<QWidget*>(element->objectName(), Qt::FindDirectChildrenOnly)) {
            if (controlIndex(sibling) == 0) return sibling;
        }
    }
    return element;
}

void addUnique(QList<QWidget*>& list, QWidget* w)
{
    // Skips null pointers, widgets without an index (-1) and duplicates.
    if (w && controlIndex(w) >= 0 && !list.contains(w)) list.append(w);
}

void sortByIndex(QList<QWidget*>& list)
{
    // A stable sort keeps the discovery order among widgets with equal indices.
    std::stable_sort(list.begin(), list.end(),
                     [](const QWidget* a, const QWidget* b) { return controlIndex(a) < controlIndex(b); });
}

} // namespace

int controlIndex(const QObject* control)
{
    if (!control) return -1;
    bool ok = false;
    const int index = control->property(IndexProperty).toInt(&ok);
    // A missing property, or one that does not convert to int, gives -1, meaning the control is
    // not in an array.
    return ok ? index : -1;
}

void setControlIndex(QObject* control, int index)
{
    control->setProperty(IndexProperty, index);
}

QList<QWidget*> arrayElements(const QWidget* element)
{
    QList<QWidget*> result;
    // A control without an index is not an array element, so the result is empty.
    if (!element || controlIndex(element) < 0) return result;
    const QWidget* zero = anchorOf(element);
    addUnique(result, const_cast<QWidget*>(zero));
    addUnique(result, const_cast<QWidget*>(element));
    if (const LoadedElements* loaded = loadedOf(zero, false)) {
        for (const QPointer<QWidget>& w : loaded->elements)
            addUnique(result, w.data());
    }
    // Element 0 and the element may have different parents, so the siblings of both are searched.
    for (const QWidget* w : {zero, element}) {
        if (!w->parentWidget()) continue;
        for (QWidget* sibling : w->parentWidget()->findChildren<QWidget*>(w->objectName(), Qt::FindDirectChildrenOnly))
            addUnique(result, sibling);
    }
    sortByIndex(result);
    return result;
}

QWidget* arrayElement(const QWidget* element, int index)
{
    for (QWidget* w : arrayElements(element)) {
        if (controlIndex(w) == index) return w;
    }
    return nullptr;
}

int highestIndex(const QWidget* element)
{
    const QList<QWidget*> elements = arrayElements(element);
    // The list is sorted ascending, so with indices 0, 2 and 5 this returns 5.
    return elements.isEmpty() ? -1 : controlIndex(elements.last());
}

QList<QWidget*> findControlArray(const QWidget* scope, const QString& name)
{
    QList<QWidget*> result;
    if (!scope) return result;
    // Unlike the sibling searches in arrayElements, this searches all descendants of scope, not
    // just its direct children.
    for (QWidget* w : scope->findChildren<QWidget*>(name))
        addUnique(result, w);
    sortByIndex(result);
    return result;
}

void unloadElement(QWidget* element)
{
    if (!element) return;
    const QWidget* zero = anchorOf(element);
    // Element 0 never gets a loaded list here, so it, like any element not registered as loaded,
    // is rejected.
    LoadedElements* loaded = zero == element ? nullptr : loadedOf(zero, false);
    if (!loaded || !loaded->elements.contains(QPointer<QWidget>(element)))
        raise(ErrCannotUnload,
              QStringLiteral("Zur Entwurfszeit erstellte Steuerelemente können nicht entladen werden"));
    loaded->elements.removeAll(QPointer<QWidget>(element));
    element->hide();
    // The name and index are cleared at once so that array searches stop finding the element
    // before its deferred deletion.
    element->setObjectName(QString());
    element->setProperty(IndexProperty, QVariant());
    element->deleteLater();
}

namespace detail {

void registerLoaded(QWidget* zero, QWidget* element)
{
    loadedOf(zero, true)->elements.append(element);
    // The link is a child of the element, so it is deleted together with it.
    new ZeroLink(element, zero);
}

void raiseAlreadyLoaded(const QString& name, int index)
{
    // A negative index is reported as invalid with code 5 rather than as already loaded.
    if (index < 0) raise(5, QStringLiteral("Ungültiger Index: %1(%2)").arg(name).arg(index));
    raise(ErrAlreadyLoaded, QStringLiteral("Objekt bereits geladen: %1(%2)").arg(name).arg(index));
}

} // namespace detail
} // namespace tbn
