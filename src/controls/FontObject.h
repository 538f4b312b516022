#pragma once

#include <QFont>
#include <QObject>
#include <memory>

namespace tbn {

// A font that several captions can hold at once, as the font objects of the original did: changing it
// in place (its size, for instance) changes every caption that holds it.
class FontObject : public QObject
{
    Q_OBJECT
public:
    explicit FontObject(const QFont& font = QFont());

    const QFont& font() const { return m_font; }
    void setFont(const QFont& font);

    QString Name() const { return m_font.family(); }
    void setName(const QString& family);
    // In points.
    double Size() const { return m_font.pointSizeF(); }
    void setSize(double points);
    bool Bold() const { return m_font.bold(); }
    void setBold(bool bold);
    bool Italic() const { return m_font.italic(); }
    void setItalic(bool italic);
    bool Underline() const { return m_font.underline(); }
    void setUnderline(bool underline);

    // A new object with the same font.
    std::shared_ptr<FontObject> clone() const { return std::make_shared<FontObject>(m_font); }

signals:
    void changed();

private:
    QFont m_font;
};

using FontRef = std::shared_ptr<FontObject>;

} // namespace tbn
