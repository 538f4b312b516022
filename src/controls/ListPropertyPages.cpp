/*
 * Builds the modal property dialog of list controls. Two form pages load the first selected list's
 * properties into check boxes and line edits, and write them back through the list's setters. A
 * page loads through SelectionChanged, which raises a loading flag so the signals that loading
 * fires are not counted as edits. Later user edits mark the page changed and emit changed, which
 * the dialog uses to enable Apply. Apply and OK write only the changed pages, in tab order, and
 * stop at the first Error, which is shown.
 */
#include "ListPropertyPages.h"

#include "ListModel.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Variant.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tbn {

// --- one page --------------------------------------------------------------------------------------------------------

ListPropertyPage::ListPropertyPage(QWidget* parent) : QWidget(parent)
{
    // The page owns this layout, and addCheck and addText reach it again through layout(); their
    // static_cast depends on it being a QFormLayout.
    auto* layout = new QFormLayout(this);
    layout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
}

QCheckBox* ListPropertyPage::addCheck(const char* name, const char* caption)
{
    auto* box = new QCheckBox(QString::fromLatin1(caption), this);
    box->setObjectName(QString::fromLatin1(name));
    // A check box fills a whole row and has no separate label.
    static_cast<QFormLayout*>(layout())->addRow(box);
    // clicked is emitted only by user interaction, not by setChecked, so loading a value never
    // marks the page changed.
    connect(box, &QCheckBox::clicked, this, &ListPropertyPage::markChanged);
    return box;
}

QLineEdit* ListPropertyPage::addText(const char* name, const char* label)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    static_cast<QFormLayout*>(layout())->addRow(QString::fromLatin1(label), box);
    // textChanged is also emitted by setText during load; markChanged filters those calls out
    // through m_loading.
    connect(box, &QLineEdit::textChanged, this, &ListPropertyPage::markChanged);
    return box;
}

void ListPropertyPage::markChanged()
{
    // Without this guard, every load would mark the page changed and enable Apply in the dialog.
    if (m_loading) return;
    m_changed = true;
    emit changed();
}

void ListPropertyPage::SelectionChanged(const QList<ListModel*>& selectedControls)
{
    // Only the first list is edited. An empty selection clears the target, so a later ApplyChanges
    // writes nothing.
    m_list = selectedControls.isEmpty() ? nullptr : selectedControls.first();
    if (!m_list) return;
    m_loading = true;
    load(*m_list);
    m_loading = false;
    // The flag is cleared after loading, so edits made against a previously loaded list are
    // dropped.
    m_changed = false;
}

void ListPropertyPage::ApplyChanges()
{
    // m_list is a QPointer, so this also returns when the list was destroyed after loading.
    if (!m_list) return;
    apply(*m_list);
    // This is reached only when apply returns normally. If a setter raises, the page stays changed
    // and Apply stays enabled.
    m_changed = false;
}

static void loadCheck(QCheckBox* box, bool value)
{
    box->setChecked(value);
}

// --- Behaviour -------------------------------------------------------------------------------------------------------

ListPageBehaviour::ListPageBehaviour(QWidget* parent) : ListPropertyPage(parent)
{
    setObjectName(QStringLiteral("Behaviour"));
    // The window title becomes the tab caption and the title of the error box in
    // ListPropertyPages::applyChanges.
    setWindowTitle(QStringLiteral("Behaviour"));
    chkStretchIcons = addCheck("chkStretchIcons", "StretchIcons");
    chkShowHeader = addCheck("chkShowHeader", "ShowHeader");
    txtRowHeight = addText("txtRowHeight", "RowHeight:");
    chkEnabled = addCheck("chkEnabled", "Enabled");
    chkAutoRedraw = addCheck("chkAutoRedraw", "AutoRedraw");
    chkMultiSelect = addCheck("chkMultiSelect", "MultiSelect");
    chkAllowColumnReorder = addCheck("chkAllowColumnReorder", "AllowColumnReorder");
    chkAllowColumnResize = addCheck("chkAllowColumnResize", "AllowColumnResize");
}

void ListPageBehaviour::load(ListModel& list)
{
    loadCheck(chkStretchIcons, list.StretchIcons());
    loadCheck(chkShowHeader, list.ShowHeader());
    txtRowHeight->setText(QString::number(list.RowHeight()));
    loadCheck(chkEnabled, list.Enabled());
    loadCheck(chkAutoRedraw, list.AutoRedraw());
    loadCheck(chkMultiSelect, list.MultiSelect());
    loadCheck(chkAllowColumnReorder, list.AllowColumnReorder());
    loadCheck(chkAllowColumnResize, list.AllowColumnResize());
}

void ListPageBehaviour::apply(ListModel& list)
{
    list.setStretchIcons(chkStretchIcons->isChecked());
    list.setShowHeader(chkShowHeader->isChecked());
    // The raised Error leaves ApplyChanges and is caught and shown by
    // ListPropertyPages::applyChanges.
    list.setRowHeight(Variant(txtRowHeight->text()).toLong()); // a text that is no number stops here
    list.setEnabled(chkEnabled->isChecked());
    list.setAutoRedraw(chkAutoRedraw->isChecked());
    list.setMultiSelect(chkMultiSelect->isChecked());
    list.setAllowColumnReorder(chkAllowColumnReorder->isChecked());
    list.setAllowColumnResize(chkAllowColumnResize->isChecked());
}

// --- Data ------------------------------------------------------------------------------------------------------------

ListPageData::ListPageData(QWidget* parent) : ListPropertyPage(parent)
{
    setObjectName(QStringLiteral("Data"));
    setWindowTitle(QStringLiteral("Data"));
    txtSQLSelect = addText("txtSQLSelect", "SQLSelect:");
    chkUseDefaultSQLWhere = addCheck("chkUseDefaultSQLWhere", "UseDefaultSQLWhere");
    chkUseDefaultSQLOrder = addCheck("chkUseDefaultSQLOrder", "UseDefaultSQLOrder");
    txtIDField = addText("txtIDField", "IDField:");
    txtInitSQLOrder = addText("txtInitSQLOrder", "InitSQLOrder:");
    txtInitSQLWhere = addText("txtInitSQLWhere", "InitSQLWhere:");
    // ExpandingFieldsGrow lets the other fields widen along with this minimum width.
    txtSQLSelect->setMinimumWidth(360);
}

void ListPageData::load(ListModel& list)
{
    txtSQLSelect->setText(list.SQLSelect());
    loadCheck(chkUseDefaultSQLWhere, list.UseDefaultSQLWhere());
    loadCheck(chkUseDefaultSQLOrder, list.UseDefaultSQLOrder());
    txtIDField->setText(list.IDField());
    txtInitSQLOrder->setText(list.InitSQLOrder());
    txtInitSQLWhere->setText(list.InitSQLWhere());
}

void ListPageData::apply(ListModel& list)
{
    list.setSQLSelect(txtSQLSelect->text());
    list.setUseDefaultSQLWhere(chkUseDefaultSQLWhere->isChecked());
    list.setUseDefaultSQLOrder(chkUseDefaultSQLOrder->isChecked());
    list.setIDField(txtIDField->text());
    list.setInitSQLOrder(txtInitSQLOrder->text());
    list.setInitSQLWhere(txtInitSQLWhere->text());
}

// --- the dialog ------------------------------------------------------------------------------------------------------

ListPropertyPages::ListPropertyPages(const QList<ListModel*>& selectedControls, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("dlg_ListPropertyPages"));
    const QString name = selectedControls.isEmpty() ? QString() : selectedControls.first()->Name();
    // For example, a first list named Orders gives "Orders (db_List)"; no selection, or an empty
    // name, gives "db_List".
    setWindowTitle(name.isEmpty() ? QStringLiteral("db_List") : name + QStringLiteral(" (db_List)"));
    m_tabs = new QTabWidget(this);
    m_behaviour = new ListPageBehaviour(m_tabs);
    m_data = new ListPageData(m_tabs);
    m_tabs->addTab(m_behaviour, m_behaviour->windowTitle());
    m_tabs->addTab(m_data, m_data->windowTitle());
    // Both pages load before their changed signals are connected, so loading cannot reach
    // updateButtons.
    m_behaviour->SelectionChanged(selectedControls);
    m_data->SelectionChanged(selectedControls);
    // The dialog closes as cancelled when the edited list goes away, so no page writes into a
    // destroyed object.
    if (!selectedControls.isEmpty())
        connect(selectedControls.first(), &QObject::destroyed, this, &ListPropertyPages::reject);

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btn_OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btn_Cancel"));
    m_apply = buttons->button(QDialogButtonBox::Apply);
    m_apply->setObjectName(QStringLiteral("btn_Apply"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // OK closes the dialog only when every changed page was written; after an error it stays open
    // with the error shown.
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, [this] {
        if (applyChanges()) accept();
    });
    connect(m_apply, &QPushButton::clicked, this, &ListPropertyPages::applyChanges);
    connect(m_behaviour, &ListPropertyPage::changed, this, &ListPropertyPages::updateButtons);
    connect(m_data, &ListPropertyPage::changed, this, &ListPropertyPages::updateButtons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
    // No page is changed yet, so Apply starts disabled.
    updateButtons();
}

void ListPropertyPages::updateButtons()
{
    m_apply->setEnabled(m_behaviour->Changed() || m_data->Changed());
}

bool ListPropertyPages::applyChanges()
{
    bool ok = true;
    // Pages are written in tab order, Behaviour first, and pages without edits are skipped.
    for (ListPropertyPage* page :
         {static_cast<ListPropertyPage*>(m_behaviour), static_cast<ListPropertyPage*>(m_data)}) {
        if (!page->Changed()) continue;
        try {
            page->ApplyChanges();
        } catch (const Error& e) {
            ShowError(page->windowTitle(), e.description(), this);
            ok = false;
            // Later pages are not written. The failed page keeps its changed flag, so a further
            // Apply retries it.
            break;
        }
    }
    // Pages that were written have cleared their flags, so Apply is disabled when nothing is left
    // to write.
    updateButtons();
    return ok;
}

void ShowListPropertyPages(ListModel& list, QWidget* owner)
{
    // The selection holds this one list. exec blocks until the dialog is closed, and the dialog
    // lives on the stack until then.
    ListPropertyPages pages({&list}, owner);
    pages.exec();
}

} // namespace tbn
