#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace tbn {
namespace {

// The translations installed by the last call; replaced by the next one.
std::unique_ptr<QTranslator>& installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

QLocale::Language LanguageOfName(const QString& languageName)
{
    const QString name = languageName.trimmed();
    if (name.isEmpty()) return QLocale::AnyLanguage;
    for (int l = QLocale::C + 1; l <= QLocale::LastLanguage; ++l) {
        const auto language = static_cast<QLocale::Language>(l);
        if (QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) == 0) return language;
        const QLocale locale(language);
        if (locale.language() == language && locale.nativeLanguageName().compare(name, Qt::CaseInsensitive) == 0)
            return language;
    }
    return QLocale::AnyLanguage;
}

bool LoadQtTranslations(const QString& languageName)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    if (installed()) {
        QCoreApplication::removeTranslator(installed().get());
        installed().reset();
    }
    const QLocale::Language language = LanguageOfName(languageName);
    if (language == QLocale::AnyLanguage || language == QLocale::English) return false;
    // qtbase holds the texts of the widgets Qt draws itself: file dialogs, message boxes, standard buttons.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed() = std::move(translator);
    return true;
}

} // namespace tbn
