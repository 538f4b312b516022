#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace tbn::docx {

// Fills the bookmarks of a word-processing template (.dotx or .docx) and gives the result as a document.
//
// The template is only read. The bookmarks of the main document part are visited from the last to the first;
// names beginning with "_" (the word processor's hidden bookmarks) are passed over. For each, valueFor gives the
// text that replaces the bookmark's content, or nothing to keep the content. The new content is one run with the
// properties of the first run it replaces; line breaks become breaks, tabs tabs, spaces are kept, characters that
// XML cannot hold are dropped. The bookmark itself stays around the new text. The result's main part has the
// content type of a document, so the word processor opens it as a new document and not as the template.
using ValueFor = std::function<std::optional<QString>(const QString& bookmarkName)>;

enum class FillResult
{
    Ok,
    TemplateUnreadable, // missing, not a zip package, or without a readable main document part
};

FillResult fillTemplate(const QString& templatePath, const ValueFor& valueFor, QByteArray& document,
                        QString* error = nullptr);

// The names of the visible bookmarks of a document's main part in document order (for checks of a template or
// a written document); empty when the file cannot be read.
QStringList bookmarkNames(const QString& path);
// The text inside a bookmark of a document (breaks as "\n", tabs as "\t"); nothing when there is no such
// bookmark.
std::optional<QString> bookmarkText(const QString& path, const QString& name);

} // namespace tbn::docx
