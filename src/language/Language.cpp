#include "Language.h"

namespace tbn {

LanguageState& language()
{
    static LanguageState state;
    return state;
}

void SetDialogText(int number, const QString& text)
{
    if (number < 0) return;
    QStringList& texts = language().DialogTexts;
    while (texts.size() > number + 1) texts.removeLast();
    while (texts.size() < number + 1) texts.append(QString());
    texts[number] = text;
}

QString GetText(int number, const QString& arg1, const QString& arg2, const QString& arg3, const QString& arg4)
{
    const QStringList& texts = language().DialogTexts;
    if (number < 0 || number >= texts.size()) return QString();
    QString result = texts[number];
    const QString* args[] = {&arg1, &arg2, &arg3, &arg4};
    for (int k = 0; k < 4; ++k)
        if (!args[k]->isEmpty()) result.replace(QLatin1Char('@') + QString::number(k + 1), *args[k]);
    return result;
}

} // namespace tbn
