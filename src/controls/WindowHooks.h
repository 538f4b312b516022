#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

class QEvent;

namespace tbn {

// A table of message numbers (here: QEvent types) that an owner wants to see. Count 0 means none, -1
// means every message; a removed entry becomes a free slot (-1) that the next AddMsg reuses, so the
// table never shrinks.
class MessageTable
{
public:
    // -1 sets the table to every message; otherwise the message is added once (into the first free slot,
    // or as a new entry). Adding a message to a table of all or none leaves only that message.
    void AddMsg(int uMsg);
    // -1 empties the table; otherwise the message's first entry becomes a free slot.
    void DelMsg(int uMsg);
    bool contains(int uMsg) const;
    // -1 (every message), 0 (none) or the number of entries, free slots included.
    int count() const { return m_count; }

private:
    int m_count = 0;
    std::vector<int> m_entries;
};

// The owner of a subclassed window: it sees the chosen events of the window before the window does.
class iSubclass
{
public:
    virtual ~iSubclass() = default;
    // Setting handled to true swallows the event: the window never sees it. The event may be changed for
    // what follows.
    virtual void iSubclass_Before(bool& handled, QWidget* window, QEvent* event) = 0;
};

// Hooks into the event handling of an existing window through an event filter: the events in its
// table reach the owner before the window's own handler. The owner is referred to without being kept
// alive; when it has gone (it must be a QObject for this to be noticed), the hook detaches itself.
class WindowSubclass : public QObject
{
    Q_OBJECT

public:
    explicit WindowSubclass(QObject* parent = nullptr);
    ~WindowSubclass() override;

    // Attaches to one window at a time; a second Subclass detaches from the first window.
    void Subclass(QWidget* window, iSubclass* owner);
    void AddMsg(int uMsg) { m_before.AddMsg(uMsg); }
    void DelMsg(int uMsg) { m_before.DelMsg(uMsg); }
    // Stops the callbacks (the table is emptied) and detaches from the window; nothing without a window.
    void UnSubclass();
    QWidget* window() const { return m_window; }
    const MessageTable& table() const { return m_before; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    iSubclass* m_owner = nullptr;
    QPointer<QObject> m_ownerObject;
    bool m_ownerIsObject = false;
    MessageTable m_before;
};

} // namespace tbn
