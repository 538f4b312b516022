#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tbn {

// The program's shared forms by name ("frm_Main", "frm_Availability", "frm_DateSelector", ...): one
// instance each, made on first use. A screen registers its instance, or a factory that makes it when it
// is first needed; code that works on another form finds it here and does nothing when it is absent.
// Names are compared without regard to letter case.

// Registers a form under its objectName; the entry ends when the form is destroyed.
void RegisterForm(QWidget* form);
// The factory that makes the form when SharedForm asks for it and none is loaded; an empty function
// removes it. The form it makes is registered and owned here (UnloadSharedForms deletes it).
void SetFormFactory(const QString& name, std::function<QWidget*()> make);
// The loaded form of that name: the registered one, else a top-level window with that objectName; null
// when there is none.
QWidget* LoadedForm(const QString& name);
// The loaded form, or a new one from its factory; null when neither exists.
QWidget* SharedForm(const QString& name);
// Ends the entry that holds this form (the form itself is left alone, also when a factory made it): the
// next SharedForm of its name makes a new form. A form that unloads itself uses it before it goes.
void ForgetForm(QWidget* form);
// Deletes the forms the factories made and forgets every entry and factory.
void UnloadSharedForms();

} // namespace tbn
