#pragma once

#include <QPixmap>
#include <QWidget>

namespace tbn {

// The program's image check box: the picture of its state, then the caption, on the form's background.
// Value is 1 (checked) or 0. A click of the user (mouse, or Space while it has the focus) switches the
// value, raises valueChanged and then clicked, so a click handler reads the new value. Setting Value in
// code raises valueChanged only.
// New check boxes get the pictures "Check/checked" and "Check/unchecked" and the sound numbers of the
// Sounds setting; the caption is drawn in ForeColor with the widget's font.
class ImageCheck : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE setValue)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(QPixmap PictureStateChecked READ PictureStateChecked WRITE setPictureStateChecked)
    Q_PROPERTY(QPixmap PictureStateUnchecked READ PictureStateUnchecked WRITE setPictureStateUnchecked)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int ClickSound READ ClickSound WRITE setClickSound)
    Q_PROPERTY(int MouseInSound READ MouseInSound WRITE setMouseInSound)

public:
    explicit ImageCheck(QWidget* parent = nullptr);

    int Value() const { return m_value; }
    // Any value but 0 checks the box.
    void setValue(int value);
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& text) { setToolTip(text); }

    QPixmap PictureStateChecked() const { return m_checked; }
    void setPictureStateChecked(const QPixmap& picture);
    QPixmap PictureStateUnchecked() const { return m_unchecked; }
    void setPictureStateUnchecked(const QPixmap& picture);
    // The picture of the current value.
    QPixmap shownPicture() const { return m_value ? m_checked : m_unchecked; }

    // The caption colour as an OLE colour value.
    uint ForeColor() const { return m_foreColor; }
    void setForeColor(uint color);

    int ClickSound() const { return m_clickSound; }
    void setClickSound(int number) { m_clickSound = number; }
    int MouseInSound() const { return m_mouseInSound; }
    void setMouseInSound(int number) { m_mouseInSound = number; }

    void copyPropertiesFrom(const ImageCheck& other);

    QSize sizeHint() const override;

signals:
    // A click of the user, raised after the value changed.
    void clicked();
    // The value changed, by the user or by code.
    void valueChanged(int value, int previousValue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void userToggle();
    QRect pictureRect() const;

    int m_value = 0;
    QString m_caption;
    QString m_tag;
    QPixmap m_checked;
    QPixmap m_unchecked;
    uint m_foreColor;
    int m_clickSound;
    int m_mouseInSound;
    bool m_hover = false;
    bool m_mouseDown = false;
    bool m_keyDown = false;
    bool m_keyboardFocus = false;
};

} // namespace tbn
