/*
 * Opens a word-processing zip package with libzip, parses its main part with pugixml and reads or
 * replaces the content of named bookmarks. Each public function first calls loadMainPart, which
 * reads every entry into memory and finds the main part through _rels/.rels. fillTemplate gathers
 * the bookmark ids and fills them from last to first, finding each one again first. It then
 * removes bookmark halves left without a partner, changes the main part's content type to a
 * document's and packs all entries into a new package in memory. bookmarkNames and bookmarkText
 * only read.
 */
#include "DocxFiller.h"

#include <QFile>
#include <QStringList>

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tbn::docx {
namespace {

// One package member held wholly in memory; a name ending in '/' marks a directory, which has no
// data and is written back with zip_dir_add.
struct Entry
{
    std::string name;
    std::string data;
    bool directory = false;
};

// Lets unique_ptr close the archive with zip_discard, which writes nothing, on every return.
struct ZipCloser
{
    void operator()(zip_t* z) const { zip_discard(z); }
};

// Every entry of a zip package, in its order; false when the file is no readable package.
bool readPackage(const QString& path, std::vector<Entry>& entries, QString* error)
{
    int code = 0;
    // The path is passed in the local file-system encoding; when opening fails, only the numeric
    // code is available to turn into text.
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code));
    if (!archive) {
        if (error) {
            zip_error_t ze;
            zip_error_init_with_code(&ze, code);
            *error = QString::fromUtf8(zip_error_strerror(&ze));
            zip_error_fini(&ze);
        }
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            goto failed;
        Entry entry;
        entry.name = st.name;
        entry.directory = !entry.name.empty() && entry.name.back() == '/';
        if (!entry.directory) {
            zip_file_t* file = zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0);
            if (!file) goto failed;
            char buffer[65536];
            zip_int64_t got;
            while ((got = zip_fread(file, buffer, sizeof buffer)) > 0)
                entry.data.append(buffer, static_cast<size_t>(got));
            zip_fclose(file);
            // A read error is checked only after zip_fclose, so the file handle is closed either
            // way.
            if (got < 0) goto failed;
        }
        entries.push_back(std::move(entry));
    }
    return true;
failed:
    if (error) *error = QString::fromUtf8(zip_strerror(archive.get()));
    return false;
}

// The entries as a zip package in memory.
bool writePackage(const std::vector<Entry>& entries, QByteArray& bytes)
{
    zip_error_t ze;
    zip_error_init(&ze);
    // An empty, growable buffer source; zip_source_keep adds a reference so the written bytes
    // outlive zip_close, which would otherwise free the source with the archive.
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &ze);
    zip_error_fini(&ze);
    if (!memory) return false;
    zip_source_keep(memory);
    zip_error_init(&ze);
    zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, &ze);
    zip_error_fini(&ze);
    bool ok = archive != nullptr;
    for (const Entry& entry : entries) {
        if (!ok) break;
        if (entry.directory) {
            ok = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8) >= 0;
            continue;
        }
        // With freep 0 the data is not copied, so entry.data must stay as it is until zip_close
        // below.
        zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
        if (!source || zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // zip_file_add takes over the source only on success, so after a failed add it is
            // freed here.
            if (source) zip_source_free(source);
            ok = false;
        }
    }
    if (archive) {
        if (!ok)
            zip_discard(archive);
        else if (zip_close(archive) != 0) {
            zip_discard(archive);
            ok = false;
        }
    }
    // Reads the finished bytes back: seeking to the end gives the size, then the whole buffer is
    // read in one call.
    if (ok && zip_source_open(memory) == 0) {
        zip_source_seek(memory, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(memory);
        zip_source_seek(memory, 0, SEEK_SET);
        bytes.resize(size > 0 ? static_cast<qsizetype>(size) : 0);
        ok = size >= 0 && zip_source_read(memory, bytes.data(), static_cast<zip_uint64_t>(size)) == size;
        zip_source_close(memory);
    } else {
        ok = false;
    }
    zip_source_free(memory);
    return ok;
}

Entry* findEntry(std::vector<Entry>& entries, const std::string& name)
{
    // Compared without regard to case; the first match wins.
    for (Entry& e : entries)
        if (QString::fromStdString(e.name).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

// The path of the main document part inside the package, from the package relationships.
std::string mainPartName(std::vector<Entry>& entries)
{
    // Takes the Target of the first relationship whose Type ends in /officeDocument, with leading
    // slashes stripped; word/document.xml when the file, its parse or such a relationship is
    // missing.
    if (Entry* rels = findEntry(entries, "_rels/.rels")) {
        pugi::xml_document doc;
        if (doc.load_buffer(rels->data.data(), rels->data.size())) {
            for (pugi::xml_node rel : doc.document_element().children("Relationship")) {
                const std::string type = rel.attribute("Type").value();
                const std::string suffix = "/officeDocument";
                if (type.size() >= suffix.size() &&
                    type.compare(type.size() - suffix.size(), suffix.size(), suffix) == 0) {
                    std::string target = rel.attribute("Target").value();
                    while (!target.empty() && target.front() == '/')
                        target.erase(0, 1);
                    if (!target.empty()) return target;
                }
            }
        }
    }
    return "word/document.xml";
}

// parse_ws_pcdata_single keeps a text node that is only blanks, as in <w:t> </w:t>, and
// parse_declaration keeps the XML declaration for saving.
constexpr unsigned kParse = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

std::string saveXml(const pugi::xml_document& doc)
{
    struct Writer : pugi::xml_writer
    {
        std::string out;
        void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
    } writer;
    doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return writer.out;
}

bool isName(pugi::xml_node node, const char* name)
{
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

// The nodes below an element in document order, each with the position of its last descendant.
struct Order
{
    std::vector<pugi::xml_node> nodes;
    // Keyed by pugixml's node pointer, so a node found by XPath can be placed in the order.
    std::unordered_map<pugi::xml_node_struct*, size_t> index;
    // Positions i to last[i] are exactly the subtree of nodes[i]; for a node without children
    // last[i] == i.
    std::vector<size_t> last;

    explicit Order(pugi::xml_node root) { visit(root); }
    // Numbers a node before its children (pre-order) and returns the position of the last node of
    // its subtree; the call depth follows the XML depth.
    size_t visit(pugi::xml_node node)
    {
        const size_t at = nodes.size();
        nodes.push_back(node);
        index[node.internal_object()] = at;
        last.push_back(at);
        size_t end = at;
        for (pugi::xml_node child : node.children())
            end = visit(child);
        last[at] = end;
        return end;
    }
};

// The bookmark starts of the body with their ends, in document order; hidden names left out.
struct Bookmark
{
    pugi::xml_node start;
    pugi::xml_node end;
    QString name;
};

// Ends are keyed by w:id, and with a repeated id emplace keeps the first end found; starts without
// a name, with a name beginning "_" or without a matching end are left out.
std::vector<Bookmark> bookmarksOf(pugi::xml_node body)
{
    std::vector<Bookmark> marks;
    std::unordered_map<std::string, pugi::xml_node> ends;
    for (const pugi::xpath_node& x : body.select_nodes(".//w:bookmarkEnd"))
        ends.emplace(x.node().attribute("w:id").value(), x.node());
    for (const pugi::xpath_node& x : body.select_nodes(".//w:bookmarkStart")) {
        const pugi::xml_node start = x.node();
        const QString name = QString::fromUtf8(start.attribute("w:name").value());
        if (name.isEmpty() || name.startsWith(QLatin1Char('_'))) continue;
        const auto end = ends.find(start.attribute("w:id").value());
        if (end == ends.end()) continue;
        marks.push_back({start, end->second, name});
    }
    return marks;
}

// The text with the characters XML 1.0 cannot hold left out.
QString xmlSafe(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is copied whole; a lone surrogate lies in 0xD800 to 0xDFFF and is
        // dropped by the range test below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        const char16_t u = c.unicode();
        if (u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD)) out += c;
    }
    return out;
}

// Appends the text to a run: pieces of text, with breaks for line ends and tabs for tab characters.
void appendText(pugi::xml_node run, const QString& text)
{
    QString piece;
    auto flush = [&] {
        if (piece.isEmpty()) return;
        pugi::xml_node t = run.append_child("w:t");
        // xml:space="preserve" keeps the leading and trailing blanks of the piece.
        t.append_attribute("xml:space") = "preserve";
        t.text().set(piece.toUtf8().constData());
        piece.clear();
    };
    const QString safe = xmlSafe(text);
    for (qsizetype i = 0; i < safe.size(); ++i) {
        const QChar c = safe.at(i);
        // CR, LF and vertical tab each end a piece and add a w:br; CR directly before LF counts
        // once, so "a\r\nb" gives a, one break, b.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x0B)) {
            if (c == QLatin1Char('\r') && i + 1 < safe.size() && safe.at(i + 1) == QLatin1Char('\n')) ++i;
            flush();
            run.append_child("w:br");
        } else if (c == QLatin1Char('\t')) {
            flush();
            run.append_child("w:tab");
        } else {
            piece += c;
        }
    }
    flush();
}

pugi::xml_node enclosingParagraph(pugi::xml_node node)
{
    for (pugi::xml_node p = node.parent(); p; p = p.parent())
        if (isName(p, "w:p")) return p;
    return {};
}

// Elements between a bookmark's start and end that stay where they are: other bookmarks and the properties of
// the paragraphs the range runs into.
bool staysInRange(pugi::xml_node node)
{
    return isName(node, "w:bookmarkStart") || isName(node, "w:bookmarkEnd") || isName(node, "w:pPr") ||
           isName(node, "w:sectPr");
}

// Works on positions in one pre-order numbering of root: s and e locate the bookmark's start and
// end, and the nodes strictly between them form the range. It finds run properties, collects and
// removes the content, inserts one new run and joins paragraphs the range spanned.
void replaceContent(pugi::xml_node root, const Bookmark& mark, const QString& value)
{
    const Order order(root);
    // at() throws when the node is not below root; callers pass bookmarks found in the same body.
    const size_t s = order.index.at(mark.start.internal_object());
    const size_t e = order.index.at(mark.end.internal_object());

    // The run properties: of the first run inside, else of the nearest run before it in its paragraph, else the
    // paragraph mark's.
    pugi::xml_node props;
    for (size_t i = s + 1; i < e && !props; ++i)
        if (isName(order.nodes[i], "w:r")) props = order.nodes[i].child("w:rPr");
    const pugi::xml_node paragraph = enclosingParagraph(mark.start);
    if (!props && paragraph) {
        // Walks back from the start; the paragraph comes before all its descendants, so stopping
        // there keeps the search inside it.
        for (size_t i = s; i-- > 0 && !props;) {
            const pugi::xml_node n = order.nodes[i];
            if (n == paragraph) break;
            if (isName(n, "w:r")) props = n.child("w:rPr");
        }
        // Missing children give empty pugixml nodes, so props stays empty when pPr or its rPr is
        // absent.
        if (!props) props = paragraph.child("w:pPr").child("w:rPr");
    }

    // The content: every node wholly between start and end, except what stays.
    std::vector<pugi::xml_node> doomed;
    // The e > s test yields no range for an end placed before its start.
    for (size_t i = s + 1; i < e && e > s;) {
        const pugi::xml_node n = order.nodes[i];
        // Example: start in paragraph P1, end in P2. P1's runs after the start end before e and
        // are removed whole; P2's subtree reaches e, so P2 is entered and only its runs before the
        // end go.
        if (order.last[i] >= e || staysInRange(n)) { // an ancestor of the end, or kept: look inside
            ++i;
            continue;
        }
        doomed.push_back(n);
        // Skips the removed node's subtree, so no descendant is collected twice.
        i = order.last[i] + 1;
    }

    pugi::xml_node run;
    if (!value.isEmpty()) {
        // The run goes after the start when that sits directly in a paragraph, else before the end
        // when that does, else into a new paragraph put after the start.
        if (isName(mark.start.parent(), "w:p") || !isName(mark.end.parent(), "w:p")) {
            if (isName(mark.start.parent(), "w:p")) {
                run = mark.start.parent().insert_child_after("w:r", mark.start);
            } else {
                pugi::xml_node p = mark.start.parent().insert_child_after("w:p", mark.start);
                run = p.append_child("w:r");
            }
        } else {
            run = mark.end.parent().insert_child_before("w:r", mark.end);
        }
        // Copied before the removal below, since props may belong to a run that is removed.
        if (props) run.append_copy(props);
        appendText(run, value);
    }
    for (pugi::xml_node n : doomed)
        n.parent().remove_child(n);

    // A bookmark that ran over paragraphs now holds the paragraph marks alone: as in the word processor, the
    // paragraph of its end joins the paragraph of its start.
    pugi::xml_node first = mark.start.parent();
    pugi::xml_node last = mark.end.parent();
    // Joins only paragraphs with one parent that are now neighbours; the end paragraph's pPr is
    // not moved, so the start paragraph's properties remain.
    if (isName(first, "w:p") && isName(last, "w:p") && first != last && first.parent() == last.parent() &&
        first.next_sibling() == last) {
        for (pugi::xml_node n = last.first_child(); n;) {
            const pugi::xml_node next = n.next_sibling();
            if (!isName(n, "w:pPr")) first.append_move(n);
            n = next;
        }
        last.parent().remove_child(last);
    }
}

// Drops bookmark starts and ends whose partner went with removed content.
void dropOrphans(pugi::xml_node body)
{
    std::unordered_map<std::string, int> starts, ends;
    for (const pugi::xpath_node& x : body.select_nodes(".//w:bookmarkStart"))
        ++starts[x.node().attribute("w:id").value()];
    for (const pugi::xpath_node& x : body.select_nodes(".//w:bookmarkEnd"))
        ++ends[x.node().attribute("w:id").value()];
    std::vector<pugi::xml_node> orphans;
    // A start goes when no end in the body has its id, an end when no start has it; the counts
    // serve only as presence tests.
    for (const pugi::xpath_node& x : body.select_nodes(".//w:bookmarkStart"))
        if (!ends.count(x.node().attribute("w:id").value())) orphans.push_back(x.node());
    for (const pugi::xpath_node& x : body.select_nodes(".//w:bookmarkEnd"))
        if (!starts.count(x.node().attribute("w:id").value())) orphans.push_back(x.node());
    for (pugi::xml_node n : orphans)
        n.parent().remove_child(n);
}

const char* const kTemplateType = "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
const char* const kDocumentType = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";

// Reads a package's main part; false when the package or the part cannot be read.
bool loadMainPart(const QString& path, std::vector<Entry>& entries, Entry*& part, pugi::xml_document& doc,
                  QString* error)
{
    // part points into entries, so it stays valid only while entries is not resized.
    if (!readPackage(path, entries, error)) return false;
    part = findEntry(entries, mainPartName(entries));
    if (!part) {
        if (error) *error = QStringLiteral("no main document part");
        return false;
    }
    const pugi::xml_parse_result parsed = doc.load_buffer(part->data.data(), part->data.size(), kParse);
    // A missing w:body counts as unreadable, since every caller works on the body.
    if (!parsed || !doc.document_element().child("w:body")) {
        if (error) *error = QString::fromUtf8(parsed ? "no document body" : parsed.description());
        return false;
    }
    return true;
}

// Reads in pre-order between start and end: w:t text, w:br as "\n", w:tab inside a run as "\t"
// (tab stops in properties are ignored), and each paragraph after the first node of the range as
// "\n". Example: a range over paragraphs "A" and "B" gives "A\nB".
QString textBetween(pugi::xml_node root, const Bookmark& mark)
{
    const Order order(root);
    const size_t s = order.index.at(mark.start.internal_object());
    const size_t e = order.index.at(mark.end.internal_object());
    QString text;
    for (size_t i = s + 1; i < e; ++i) {
        const pugi::xml_node n = order.nodes[i];
        if (isName(n, "w:t"))
            text += QString::fromUtf8(n.text().get());
        else if (isName(n, "w:br"))
            text += QLatin1Char('\n');
        else if (isName(n, "w:tab") && isName(n.parent(), "w:r"))
            text += QLatin1Char('\t');
        else if (isName(n, "w:p") && i > s + 1)
            text += QLatin1Char('\n');
    }
    return text;
}

} // namespace

FillResult fillTemplate(const QString& templatePath, const ValueFor& valueFor, QByteArray& document, QString* error)
{
    std::vector<Entry> entries;
    Entry* part = nullptr;
    pugi::xml_document doc;
    if (!loadMainPart(templatePath, entries, part, doc, error)) return FillResult::TemplateUnreadable;

    const pugi::xml_node body = doc.document_element().child("w:body");
    // The bookmarks are looked up again before each one is filled: one that went with the content of a bookmark
    // around it is passed over.
    std::vector<std::string> ids;
    for (const Bookmark& mark : bookmarksOf(body))
        ids.push_back(mark.start.attribute("w:id").value());
    bool changed = false;
    // Goes through the ids in reverse document order; when two starts share an id, find_if picks
    // the first of them.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        const std::vector<Bookmark> marks = bookmarksOf(body);
        const auto mark = std::find_if(marks.begin(), marks.end(),
                                       [&](const Bookmark& m) { return *id == m.start.attribute("w:id").value(); });
        if (mark == marks.end()) continue;
        const std::optional<QString> value = valueFor(mark->name);
        if (!value) continue;
        replaceContent(body, *mark, *value);
        changed = true;
    }
    // Only after a replacement, so a template left unchanged keeps even unpaired bookmarks.
    if (changed) dropOrphans(body);
    // The main part is written again even when nothing changed.
    part->data = saveXml(doc);

    // The main part becomes a document's.
    if (Entry* types = findEntry(entries, "[Content_Types].xml")) {
        pugi::xml_document typesDoc;
        // A [Content_Types].xml that does not parse is kept as it is; only Overrides with the
        // template type are changed.
        if (typesDoc.load_buffer(types->data.data(), types->data.size(), kParse)) {
            for (pugi::xml_node o : typesDoc.document_element().children("Override"))
                if (std::strcmp(o.attribute("ContentType").value(), kTemplateType) == 0)
                    o.attribute("ContentType").set_value(kDocumentType);
            types->data = saveXml(typesDoc);
        }
    }
    // A packing failure is reported as TemplateUnreadable, the only failure value FillResult has.
    if (!writePackage(entries, document)) {
        if (error) *error = QStringLiteral("the document could not be packed");
        return FillResult::TemplateUnreadable;
    }
    return FillResult::Ok;
}

QStringList bookmarkNames(const QString& path)
{
    std::vector<Entry> entries;
    Entry* part = nullptr;
    pugi::xml_document doc;
    QStringList names;
    // The error text is not kept: an unreadable file gives an empty list.
    if (!loadMainPart(path, entries, part, doc, nullptr)) return names;
    for (const Bookmark& mark : bookmarksOf(doc.document_element().child("w:body")))
        names << mark.name;
    return names;
}

std::optional<QString> bookmarkText(const QString& path, const QString& name)
{
    std::vector<Entry> entries;
    Entry* part = nullptr;
    pugi::xml_document doc;
    if (!loadMainPart(path, entries, part, doc, nullptr)) return std::nullopt;
    const pugi::xml_node body = doc.document_element().child("w:body");
    for (const Bookmark& mark : bookmarksOf(body))
        if (mark.name == name) return textBetween(body, mark);
    return std::nullopt;
}

} // namespace tbn::docx
