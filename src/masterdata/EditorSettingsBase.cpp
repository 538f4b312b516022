/*
 * Builds the shared frame and field-making helpers of the administration editors and drives their
 * load and unload cycle. A form is made by a factory registered under its name. It loads through
 * Form_Load the first time it is asked to show. On close it runs Form_Unload, hides, leaves the
 * shared-forms registry and is deleted later, so each opening starts from a fresh instance. The
 * flags m_loaded and m_unloading keep loading to one time and unloading to one pass. showAudit
 * writes the change date and change user of the current row into two labels.
 */
#include "EditorSettingsBase.h"

#include "EditorSettings.h"
#include "EditorUser.h"
#include "controls/ComboList.h"
#include "controls/ControlArray.h"
#include "controls/DbCombo.h"
#include "controls/DbList.h"
#include "controls/ImageButton.h"
#include "controls/PictureBox.h"
#include "controls/Shadow.h"
#include "controls/TextBox.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "dialogs/FormPreparation.h"
#include "dialogs/SharedForms.h"
#include "dialogs/WindowFrame.h"
#include "language/Language.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/Recordset.h"
#include "platform/gui/OleColor.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>

namespace tbn {
namespace {

// The row's value of the column; false when there is no such column.
bool readColumn(Recordset& rs, const QString& column, Variant& value)
{
    // Checking the index first keeps a missing column away from Fields. A read that throws Error
    // also gives false, and in both cases value is left as it was.
    if (rs.fieldIndex(column) < 0) return false;
    try {
        value = rs.Fields(column).Value();
        return true;
    } catch (const Error&) {
        return false;
    }
}

// True only for an open recordset on a row. A null pointer, a closed recordset (State 0) or a
// cursor at Eof or Bof all give false.
bool atRow(Recordset* rs)
{
    return rs && rs->State() != 0 && !rs->Eof() && !rs->Bof();
}

} // namespace

void RegisterSettingsForms()
{
    // Each factory makes a new instance, so a form that unloaded and was deleted comes back fresh
    // on its next opening.
    SetFormFactory(QStringLiteral("frm_EditorSettings"), [] { return new EditorSettings; });
    SetFormFactory(QStringLiteral("frm_EditorUser"), [] { return new EditorUser; });
}

SettingsEditorBase::SettingsEditorBase(const QString& name, const QString& designTitle, int width, int height)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    buildFrame(this, name, designTitle, width, height);
}

void SettingsEditorBase::ShowEditorModeless(const QString& name)
{
    ShowSharedFormModeless(name, OwnerPlacement::Keep);
}

void SettingsEditorBase::setVisible(bool visible)
{
    // Loading happens on the first request to show. A refused form sets m_unloading, so a later
    // unload() does nothing, and it returns before QWidget::setVisible, so it never appears.
    if (visible && !m_loaded) {
        if (!AdministrationAllowed()) {
            // Never shown, so never loaded: it goes without Form_Unload.
            m_unloading = true;
            ForgetForm(this);
            deleteLater();
            return;
        }
        // Set before Form_Load so that a show requested from inside Form_Load does not load a
        // second time.
        m_loaded = true;
        Form_Load();
        m_border->stretch();
    }
    QWidget::setVisible(visible);
}

void SettingsEditorBase::unload()
{
    // m_unloading is set before Form_Unload, so a close or unload reached from inside Form_Unload
    // returns here at once.
    if (m_unloading) return;
    m_unloading = true;
    // Form_Unload may delete the form. The guarded pointer then turns null and the remaining
    // steps, which all use this, are skipped.
    const QPointer<SettingsEditorBase> self(this);
    if (!globals().AppClosing && m_loaded) Form_Unload();
    if (!self) return;
    hide();
    ForgetForm(this);
    deleteLater();
}

void SettingsEditorBase::closeEvent(QCloseEvent* event)
{
    event->accept();
    unload();
}

QLabel* SettingsEditorBase::makeCaption(const QString& text, int index, const QRect& geometry)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("Label"));
    // All captions share the object name Label and differ only by index, so they form one control
    // array.
    setControlIndex(label, index);
    label->setFont(PointFont(font(), 9.5));
    SetTextColor(label, palette::Cream);
    label->setGeometry(geometry);
    return label;
}

TextBox* SettingsEditorBase::makeTextBox(const QString& name, const QString& tag, int maxLength, const QRect& geometry)
{
    auto* box = new TextBox(this);
    box->setObjectName(name);
    box->setTag(tag);
    box->setMaxLength(maxLength);
    box->setFont(PointFont(box->font(), 10));
    box->setGeometry(geometry);
    return box;
}

DbCombo* SettingsEditorBase::makeCombo(const QString& name, const QString& tag, const QString& sql,
                                       const QString& textField, const QString& idField, const QString& order,
                                       int dropDownHeight, const QRect& geometry)
{
    auto* combo = new DbCombo(this, name);
    combo->setTag(tag);
    combo->setSQLSelect(sql);
    combo->setBoundText(textField);
    combo->setBoundID(idField);
    combo->setSQLOrder(order);
    combo->setDropDownHeight(dropDownHeight);
    combo->setRowHeight(20);
    combo->setFont(PointFont(combo->Font(), 10));
    combo->setBorderStyle(0);
    combo->setBackColor(int(palette::Sand));
    combo->setForeColor(int(palette::Umber));
    combo->setGeometry(geometry);
    return combo;
}

ImageButton* SettingsEditorBase::makeButton(const QString& name, const QString& caption, const QRect& geometry)
{
    return MakeImageButton(this, name, caption, geometry, 10);
}

QLabel* SettingsEditorBase::makeAuditLabel(const QString& name, const QRect& geometry)
{
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setFont(PointFont(font(), 8.5));
    SetTextColor(label, palette::SandDark);
    label->setGeometry(geometry);
    return label;
}

void SettingsEditorBase::showAudit(Recordset* rs, QLabel* mutDate, QLabel* mutUser)
{
    if (!atRow(rs)) {
        mutDate->clear();
        mutUser->clear();
        return;
    }
    Variant value;
    // A missing MutDate column leaves the date label untouched. A null, empty or unconvertible
    // value still shows text 86 and a blank, with no date after them.
    if (readColumn(*rs, QStringLiteral("MutDate"), value)) {
        QString date;
        try {
            if (!value.isNull() && !value.isEmpty()) date = fmt::longDate(value.toDate());
        } catch (const Error&) {
        }
        mutDate->setText(GetText(86) + QLatin1Char(' ') + date);
    }
    if (readColumn(*rs, QStringLiteral("MutUser"), value))
        mutUser->setText(GetText(87) + QLatin1Char(' ') + value.text());
}

} // namespace tbn
