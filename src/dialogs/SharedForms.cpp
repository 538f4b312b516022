#include "SharedForms.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace tbn {
namespace {

struct Entry
{
    QPointer<QWidget> form;
    bool owned = false;
};

struct Registry
{
    QHash<QString, Entry> forms;
    QHash<QString, std::function<QWidget*()>> factories;
};

Registry& registry()
{
    static Registry r;
    return r;
}

QString key(const QString& name)
{
    return name.toLower();
}

} // namespace

void RegisterForm(QWidget* form)
{
    if (!form || form->objectName().isEmpty()) return;
    registry().forms.insert(key(form->objectName()), Entry{form, false});
}

void SetFormFactory(const QString& name, std::function<QWidget*()> make)
{
    if (make)
        registry().factories.insert(key(name), std::move(make));
    else
        registry().factories.remove(key(name));
}

QWidget* LoadedForm(const QString& name)
{
    const auto found = registry().forms.constFind(key(name));
    if (found != registry().forms.constEnd() && found->form) return found->form;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

QWidget* SharedForm(const QString& name)
{
    if (QWidget* form = LoadedForm(name)) return form;
    const auto factory = registry().factories.constFind(key(name));
    if (factory == registry().factories.constEnd()) return nullptr;
    QWidget* form = (*factory)();
    if (!form) return nullptr;
    if (form->objectName().isEmpty()) form->setObjectName(name);
    registry().forms.insert(key(name), Entry{form, true});
    return form;
}

void ForgetForm(QWidget* form)
{
    if (!form) return;
    auto& forms = registry().forms;
    for (auto it = forms.begin(); it != forms.end();) {
        if (it->form == form)
            it = forms.erase(it);
        else
            ++it;
    }
}

void UnloadSharedForms()
{
    Registry& r = registry();
    const QHash<QString, Entry> forms = r.forms;
    r.forms.clear();
    r.factories.clear();
    for (const Entry& e : forms)
        if (e.owned && e.form) delete e.form.data();
}

} // namespace tbn
