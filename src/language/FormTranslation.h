#pragma once

#include <QString>

class QObject;

namespace tbn {

// Translation of a form by the form lines of the language file, "<form>.<control>[(<i>)].<Property>=<value>"
// (names in any letter case). Forms and controls are QObjects found by objectName(); the elements of a
// control array are children with the same objectName and an int property "index". Values are set through
// Qt properties and invokable methods, by name:
//   <form>.FormCaption                the form's property "Caption" when it has one, else "windowTitle"
//   <form>.<ctl>[(i)].Caption         "Caption", else "text", else "title"
//   <form>.<ctl>[(i)].Text            "Text", else "text", else "plainText"
//   <form>.<ctl>[(i)].ToolTipText     "ToolTipText", else "toolTip"; line breaks of the value become " - "
//   <form>.<ctl>(i).TabCaption        the invokable SetTabCaption(int, QString), else setTabText(int, QString),
//                                     with i (the tab, not an array element)
//   <form>.<ctl>(i).ColumnHeaders     the invokable SetColumnHeaderText(int, QString) with i
// (a property is used when the object declares it or carries it as a dynamic property). The key is tested
// for ".FormCaption", ".TabCaption", ".ColumnHeaders", ".Text", ".Caption", ".ToolTipText" in this order,
// anywhere in it: the first found decides, so "frm.TextBox1.Caption" is a ".Text" line. A key with none
// of them is ignored.

// FormLines = the lines of LanguageLines that do not begin with "'" and contain formName followed by "."
// (any case), in file order.
void CollectFormLines(const QString& formName);
// The control name of a form-line key (between its first "." and the next "." or the first "("), with
// index = the whole number between "(" and the next ")", -1 when the key has no "(". "" when the key has no
// second ".", a "(" without a later ")", or an index that is no whole number.
QString ParseControlKey(const QString& key, int& index);
// Applies the form's lines to it and its controls. A line that cannot be applied (no such control or
// element, no such property, no control name) is reported with ShowInfo (title language text 30) and
// translation goes on with the next line. Does nothing while LanguageFilePath is empty.
void TranslateForm(QObject* form);

} // namespace tbn
