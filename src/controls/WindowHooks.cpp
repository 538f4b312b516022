/*
 * MessageTable keeps the event types to intercept, and WindowSubclass filters one window's events
 * against it, passing each listed event to the owner's iSubclass_Before and swallowing those it
 * marks handled. Subclass empties the table through UnSubclass before attaching when a window is
 * already attached, so AddMsg calls belong after Subclass.
 */
#include "controls/WindowHooks.h"

#include <QEvent>

namespace tbn {

void MessageTable::AddMsg(int uMsg)
{
    if (uMsg == -1) {
        m_count = -1;
        return;
    }
    // The scan stops at the first entry equal to the message or at the first free slot; with count
    // -1 or 0 it does not run.
    for (int i = 0; i < m_count; ++i) {
        if (m_entries[i] == uMsg) return;
        if (m_entries[i] == -1) {
            m_entries[i] = uMsg;
            return;
        }
    }
    // From all or none the old entries are dropped first: AddMsg(5) on a table of all leaves just
    // {5} with count 1.
    if (m_count <= 0) m_entries.clear();
    m_entries.push_back(uMsg);
    m_count = int(m_entries.size());
}

void MessageTable::DelMsg(int uMsg)
{
    if (uMsg == -1) {
        // The entries stay in the vector until the next AddMsg clears them.
        m_count = 0;
        return;
    }
    // On a table of all (count -1) the loop does not run, so deleting a single message changes
    // nothing.
    for (int i = 0; i < m_count; ++i) {
        if (m_entries[i] == uMsg) {
            m_entries[i] = -1;
            return;
        }
    }
}

bool MessageTable::contains(int uMsg) const
{
    if (m_count == -1) return true;
    if (uMsg == -1) return false; // a free slot matches no message
    for (int i = 0; i < m_count; ++i)
        if (m_entries[i] == uMsg) return true;
    return false;
}

WindowSubclass::WindowSubclass(QObject* parent) : QObject(parent) {}

WindowSubclass::~WindowSubclass()
{
    UnSubclass();
}

void WindowSubclass::Subclass(QWidget* window, iSubclass* owner)
{
    UnSubclass();
    if (!window) return;
    m_window = window;
    m_owner = owner;
    m_ownerObject = dynamic_cast<QObject*>(owner);
    // Kept apart so that an owner that never was a QObject is not taken for one that has been
    // destroyed.
    m_ownerIsObject = !m_ownerObject.isNull();
    window->installEventFilter(this);
}

void WindowSubclass::UnSubclass()
{
    if (!m_window) return;
    m_before.DelMsg(-1);
    m_window->removeEventFilter(this);
    m_window = nullptr;
    m_owner = nullptr;
    m_ownerObject = nullptr;
}

bool WindowSubclass::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || !m_before.contains(int(event->type()))) return false;
    // When the owner has gone the hook detaches itself and lets the event through to the window.
    if (!m_owner || (m_ownerIsObject && m_ownerObject.isNull())) {
        UnSubclass();
        return false;
    }
    bool handled = false;
    m_owner->iSubclass_Before(handled, m_window, event);
    return handled;
}

} // namespace tbn
