#include "SqlDialect.h"

#include <vector>

namespace tbn::sql {
namespace {

struct Token
{
    enum Kind { Word, Quoted, Number, Punct } kind;
    int pos;
    int len;
};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

std::vector<Token> lex(const QString& s)
{
    std::vector<Token> out;
    const int n = static_cast<int>(s.size());
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') ||
                   c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            while (j < n) {
                if (s[j] == close) {
                    if (close != QLatin1Char(']') && j + 1 < n && s[j + 1] == close) {
                        j += 2; // a doubled quote stands for one
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const int end = j < n ? j + 1 : n;
            out.push_back({Token::Quoted, i, end - i});
            i = end;
        } else if (c.isDigit()) {
            int j = i;
            while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.'))) ++j;
            out.push_back({Token::Number, i, j - i});
            i = j;
        } else if (isWordChar(c)) {
            int j = i;
            while (j < n && isWordChar(s[j])) ++j;
            out.push_back({Token::Word, i, j - i});
            i = j;
        } else {
            out.push_back({Token::Punct, i, 1});
            ++i;
        }
    }
    return out;
}

bool is(const QString& s, const Token& t, const char* word)
{
    return t.kind == Token::Word && QStringView(s).mid(t.pos, t.len).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isPunct(const QString& s, const Token& t, char c)
{
    return t.kind == Token::Punct && s[t.pos] == QLatin1Char(c);
}

} // namespace

QString translate(const QString& sql)
{
    // Quick exit for the common case: nothing to translate.
    if (!sql.contains(QLatin1String("top"), Qt::CaseInsensitive) &&
        !sql.contains(QLatin1String("true"), Qt::CaseInsensitive) &&
        !sql.contains(QLatin1String("false"), Qt::CaseInsensitive))
        return sql;

    const std::vector<Token> tokens = lex(sql);
    QString out;
    out.reserve(sql.size() + 16);
    int copied = 0;
    QString limit;
    bool firstSelectSeen = false;
    for (size_t k = 0; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        if (t.kind != Token::Word) continue;
        if (is(sql, t, "SELECT")) {
            const bool outer = !firstSelectSeen;
            firstSelectSeen = true;
            size_t next = k + 1;
            if (next < tokens.size() && (is(sql, tokens[next], "DISTINCT") || is(sql, tokens[next], "ALL"))) ++next;
            if (outer && next + 1 < tokens.size() && is(sql, tokens[next], "TOP") &&
                tokens[next + 1].kind == Token::Number) {
                const Token& top = tokens[next];
                const Token& count = tokens[next + 1];
                out += QStringView(sql).mid(copied, top.pos - copied);
                limit = sql.mid(count.pos, count.len);
                copied = count.pos + count.len;
                while (copied < sql.size() && sql[copied].isSpace()) ++copied;
                k = next + 1;
            }
        } else if (is(sql, t, "TRUE") || is(sql, t, "FALSE")) {
            out += QStringView(sql).mid(copied, t.pos - copied);
            out += is(sql, t, "TRUE") ? QStringLiteral("-1") : QStringLiteral("0");
            copied = t.pos + t.len;
        }
    }
    out += QStringView(sql).mid(copied);
    if (!limit.isEmpty()) {
        // The limit goes behind the statement, before a closing ";".
        int end = static_cast<int>(out.size());
        while (end > 0 && (out[end - 1].isSpace() || out[end - 1] == QLatin1Char(';'))) --end;
        out.insert(end, QStringLiteral(" LIMIT ") + limit);
    }
    return out;
}

SelectShape analyse(const QString& s)
{
    SelectShape shape;
    const std::vector<Token> tokens = lex(s);
    if (tokens.empty() || !is(s, tokens[0], "SELECT")) return shape;
    shape.isSelect = true;
    if (tokens.size() > 1 && is(s, tokens[1], "DISTINCT")) return shape;
    shape.selectListStart = tokens[0].pos + tokens[0].len;

    // The FROM of the outer statement: the first one at bracket depth 0.
    int depth = 0;
    size_t from = 0;
    for (size_t k = 1; k < tokens.size(); ++k) {
        if (isPunct(s, tokens[k], '(')) ++depth;
        else if (isPunct(s, tokens[k], ')')) --depth;
        else if (depth == 0 && is(s, tokens[k], "FROM")) {
            from = k;
            break;
        }
    }
    if (from == 0 || from + 1 >= tokens.size()) return shape;
    const Token& table = tokens[from + 1];
    if (table.kind != Token::Word && !(table.kind == Token::Quoted && s[table.pos] == QLatin1Char('['))) return shape;
    QString name = s.mid(table.pos, table.len);
    if (table.kind == Token::Quoted) name = name.mid(1, name.size() - 2);

    // Only a WHERE, ORDER BY or LIMIT may follow the table; and the statement must not group.
    if (from + 2 < tokens.size()) {
        const Token& after = tokens[from + 2];
        if (!(is(s, after, "WHERE") || is(s, after, "ORDER") || is(s, after, "LIMIT") || isPunct(s, after, ';')))
            return shape;
    }
    depth = 0;
    for (size_t k = from + 2; k < tokens.size(); ++k) {
        if (isPunct(s, tokens[k], '(')) ++depth;
        else if (isPunct(s, tokens[k], ')')) --depth;
        else if (depth == 0 && (is(s, tokens[k], "GROUP") || is(s, tokens[k], "UNION") || is(s, tokens[k], "HAVING")))
            return shape;
    }
    shape.singleTable = name;
    return shape;
}

bool isBlankTail(const char* tail)
{
    if (!tail) return true;
    for (const char* p = tail; *p; ++p) {
        if (*p == ';' || *p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') continue;
        if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n') ++p;
            if (!*p) break;
            continue;
        }
        return false;
    }
    return true;
}

} // namespace tbn::sql
