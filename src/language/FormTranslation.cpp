#include "FormTranslation.h"

#include "Language.h"
#include "platform/Messages.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include <initializer_list>

namespace tbn {
namespace {

bool hasProperty(const QObject* object, const char* name)
{
    return object->metaObject()->indexOfProperty(name) >= 0 || object->dynamicPropertyNames().contains(name);
}

// Sets the first of the named properties that the object has; "" on success, else the failure.
QString setFirstProperty(QObject* object, std::initializer_list<const char*> names, const QString& value,
                         const QString& wanted)
{
    for (const char* name : names) {
        if (!hasProperty(object, name)) continue;
        const int declared = object->metaObject()->indexOfProperty(name);
        const bool written = declared >= 0 ? object->metaObject()->property(declared).write(object, value)
                                           : (object->setProperty(name, value), true);
        if (written) return QString();
        return QStringLiteral("Die Eigenschaft '%1' von '%2' nimmt den Text nicht an.")
            .arg(QString::fromLatin1(name), object->objectName());
    }
    return QStringLiteral("'%1' hat keine Eigenschaft '%2'.").arg(object->objectName(), wanted);
}

// Calls the first of the invokable methods (int, QString) that the object has.
QString invokeIndexed(QObject* object, std::initializer_list<const char*> methods, int index, const QString& value,
                      const QString& wanted)
{
    for (const char* method : methods) {
        const QByteArray signature = QByteArray(method) + "(int,QString)";
        const int at = object->metaObject()->indexOfMethod(signature.constData());
        if (at < 0) continue;
        if (object->metaObject()->method(at).invoke(object, Qt::DirectConnection, Q_ARG(int, index),
                                                    Q_ARG(QString, value)))
            return QString();
        break;
    }
    return QStringLiteral("'%1' hat keine Eigenschaft '%2'.").arg(object->objectName(), wanted);
}

class FormLineApplier
{
public:
    explicit FormLineApplier(QObject* form) : m_form(form), m_children(form->findChildren<QObject*>()) {}

    // "" when the line was applied or is ignored; else the failure's description.
    QString apply(const QString& key, const QString& value)
    {
        const auto has = [&](const char* part) { return key.contains(QLatin1String(part), Qt::CaseInsensitive); };
        if (has(".FormCaption")) return setFirstProperty(m_form, {"Caption", "windowTitle"}, value, QStringLiteral("Caption"));
        if (has(".TabCaption")) return indexed(key, value, {"SetTabCaption", "setTabText"}, QStringLiteral("TabCaption"));
        if (has(".ColumnHeaders"))
            return indexed(key, value, {"SetColumnHeaderText"}, QStringLiteral("ColumnHeaders"));
        if (has(".Text")) return property(key, value, {"Text", "text", "plainText"}, QStringLiteral("Text"));
        if (has(".Caption")) return property(key, value, {"Caption", "text", "title"}, QStringLiteral("Caption"));
        if (has(".ToolTipText"))
            return property(key, QString(value).replace(QStringLiteral("\r\n"), QStringLiteral(" - ")),
                            {"ToolTipText", "toolTip"}, QStringLiteral("ToolTipText"));
        return QString();
    }

private:
    QString property(const QString& key, const QString& value, std::initializer_list<const char*> names,
                     const QString& wanted)
    {
        int index = -1;
        QString failure;
        QObject* control = find(key, index, failure);
        if (!control) return failure;
        return setFirstProperty(control, names, value, wanted);
    }

    QString indexed(const QString& key, const QString& value, std::initializer_list<const char*> methods,
                    const QString& wanted)
    {
        int index = -1;
        const QString name = ParseControlKey(key, index);
        if (name.isEmpty()) return QStringLiteral("Die Zeile '%1' nennt kein Steuerelement.").arg(key);
        QObject* control = byName(name, -1);
        if (!control) return QStringLiteral("Das Steuerelement '%1' gibt es im Formular '%2' nicht.")
                                 .arg(name, m_form->objectName());
        return invokeIndexed(control, methods, index, value, wanted);
    }

    // The control the key names; for a key with an index the element of the control array.
    QObject* find(const QString& key, int& index, QString& failure)
    {
        const QString name = ParseControlKey(key, index);
        if (name.isEmpty()) {
            failure = QStringLiteral("Die Zeile '%1' nennt kein Steuerelement.").arg(key);
            return nullptr;
        }
        QObject* control = byName(name, index);
        if (control) return control;
        if (index >= 0 && byName(name, -2))
            failure = QStringLiteral("Das Element %1 des Steuerelementfelds '%2' gibt es im Formular '%3' nicht.")
                          .arg(QString::number(index), name, m_form->objectName());
        else
            failure = QStringLiteral("Das Steuerelement '%1' gibt es im Formular '%2' nicht.")
                          .arg(name, m_form->objectName());
        return nullptr;
    }

    // index -1: the control that is no array element; -2: any control of that name.
    QObject* byName(const QString& name, int index) const
    {
        for (QObject* child : m_children) {
            if (child->objectName().compare(name, Qt::CaseInsensitive) != 0) continue;
            if (index == -2) return child;
            const QVariant element = child->property("index");
            if (index == -1 ? !element.isValid() : (element.isValid() && element.toInt() == index)) return child;
        }
        return nullptr;
    }

    QObject* m_form;
    QList<QObject*> m_children;
};

} // namespace

void CollectFormLines(const QString& formName)
{
    LanguageState& state = language();
    state.FormLines.clear();
    const QString marker = formName + QLatin1Char('.');
    for (const QString& line : state.LanguageLines)
        if (!line.startsWith(QLatin1Char('\'')) && line.contains(marker, Qt::CaseInsensitive))
            state.FormLines.append(line);
}

QString ParseControlKey(const QString& key, int& index)
{
    index = -1;
    const qsizetype first = key.indexOf(QLatin1Char('.'));
    if (first < 0 || key.indexOf(QLatin1Char('.'), first + 1) < 0) return QString();
    const qsizetype paren = key.indexOf(QLatin1Char('('));
    if (paren < 0) {
        const qsizetype second = key.indexOf(QLatin1Char('.'), first + 1);
        return key.mid(first + 1, second - first - 1);
    }
    const qsizetype close = key.indexOf(QLatin1Char(')'), paren + 1);
    if (close < 0 || paren < first) return QString();
    bool ok = false;
    const int i = key.mid(paren + 1, close - paren - 1).trimmed().toInt(&ok);
    if (!ok) return QString();
    index = i;
    return key.mid(first + 1, paren - first - 1);
}

void TranslateForm(QObject* form)
{
    if (!form || language().LanguageFilePath.isEmpty()) return;
    CollectFormLines(form->objectName());
    const QStringList lines = language().FormLines; // a copy: a message shown below may translate another form
    FormLineApplier applier(form);
    for (const QString& line : lines) {
        const QString key = SplitLanguageLine(line, QStringLiteral("="), true);
        const QString value = SplitLanguageLine(line, QStringLiteral("="), false);
        const QString failure = applier.apply(key, value);
        if (!failure.isEmpty()) ShowInfo(GetText(30), failure);
    }
}

} // namespace tbn
