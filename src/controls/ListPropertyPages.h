#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tbn {

class ListModel;

// A property page of the list control, as a form designer shows it: it works on the first of the lists
// selected, edits a copy of their values in its own boxes, marks itself changed on every edit and writes
// all its values back (each through the property's own setter) when the changes are applied.
class ListPropertyPage : public QWidget
{
    Q_OBJECT
public:
    // The lists selected; the boxes are loaded from the first.
    void SelectionChanged(const QList<ListModel*>& selectedControls);
    // Writes every box to the first selected list, in the page's order. A value the list refuses stops
    // the writing there (the properties before it keep their new values) and raises the error.
    void ApplyChanges();
    bool Changed() const { return m_changed; }
    // The list the page works on; null once that list has been destroyed.
    ListModel* list() const { return m_list; }

signals:
    void changed();

protected:
    explicit ListPropertyPage(QWidget* parent);
    QCheckBox* addCheck(const char* name, const char* caption);
    QLineEdit* addText(const char* name, const char* label);
    void markChanged();
    virtual void load(ListModel& list) = 0;
    virtual void apply(ListModel& list) = 0;

private:
    QPointer<ListModel> m_list;
    bool m_changed = false;
    bool m_loading = false;
};

// "Behaviour": display and interaction switches and the row height.
class ListPageBehaviour : public ListPropertyPage
{
    Q_OBJECT
public:
    explicit ListPageBehaviour(QWidget* parent = nullptr);

protected:
    void load(ListModel& list) override;
    void apply(ListModel& list) override;

private:
    QCheckBox* chkStretchIcons;
    QCheckBox* chkShowHeader;
    QLineEdit* txtRowHeight;
    QCheckBox* chkEnabled;
    QCheckBox* chkAutoRedraw;
    QCheckBox* chkMultiSelect;
    QCheckBox* chkAllowColumnReorder;
    QCheckBox* chkAllowColumnResize;
};

// "Data": the statement and the key fields. (The list takes its connection from the program's database,
// so there is no box for a connection of its own.)
class ListPageData : public ListPropertyPage
{
    Q_OBJECT
public:
    explicit ListPageData(QWidget* parent = nullptr);

protected:
    void load(ListModel& list) override;
    void apply(ListModel& list) override;

private:
    QLineEdit* txtSQLSelect;
    QCheckBox* chkUseDefaultSQLWhere;
    QCheckBox* chkUseDefaultSQLOrder;
    QLineEdit* txtIDField;
    QLineEdit* txtInitSQLOrder;
    QLineEdit* txtInitSQLWhere;
};

// The two pages in one dialog with OK, Cancel and Apply (Apply and OK write the pages that were changed).
// A list can go while its pages are open (a combo's drop-down disposes of its list when it closes): the
// pages then close as cancelled, writing nothing.
class ListPropertyPages : public QDialog
{
    Q_OBJECT
public:
    ListPropertyPages(const QList<ListModel*>& selectedControls, QWidget* owner = nullptr);

    ListPageBehaviour* behaviour() const { return m_behaviour; }
    ListPageData* data() const { return m_data; }
    // Writes the changed pages; false (after the error was shown) when a list refused a value.
    bool applyChanges();

private:
    void updateButtons();

    QTabWidget* m_tabs;
    ListPageBehaviour* m_behaviour;
    ListPageData* m_data;
    QPushButton* m_apply;
};

// A developer's look at a list's properties: the property pages of that list, modal. Nothing in the
// running program calls it (the pages let their user type SQL); development code and tests do.
void ShowListPropertyPages(ListModel& list, QWidget* owner = nullptr);

} // namespace tbn
