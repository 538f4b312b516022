#pragma once

#include <QPixmap>
#include <QWidget>

namespace tbn {

// A picture box: a plain area that shows its Picture at its own size from the top-left corner, on the
// background of its parent (or on its own when it fills its background). Forms use hidden picture boxes
// as holders that other code copies pictures from.
class PictureBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QPixmap Picture READ Picture WRITE setPicture)
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)

public:
    explicit PictureBox(QWidget* parent = nullptr);

    QPixmap Picture() const { return m_picture; }
    // Shows the new picture at once; with AutoSize the box takes the picture's size.
    void setPicture(const QPixmap& picture);
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& text) { setToolTip(text); }
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    QString m_tag;
    bool m_autoSize = false;
};

} // namespace tbn
