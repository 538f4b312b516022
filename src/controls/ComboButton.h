#pragma once

#include <QWidget>

namespace tbn {

// The small command button of the combo box (`db_Command`): a flat face in a gradient of two colours, a
// second pair of colours while the pointer is over it, and a down-pointing arrow that the button draws
// itself (or a caption, when one is set). It takes no focus, so a click leaves the focus where it was.
//
// Colours are OLE colour values (see Drawing.h). The face is drawn inside a one-pixel edge of BackColor,
// so the button sits on its container's background; the border, when shown, is drawn over that edge.
//
// Events: Click (a press and a release on the button), MouseEnter (the pointer came over the button;
// raised before a press can reach it) and MouseLeave (the pointer left it).
class ComboButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

public:
    explicit ComboButton(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);

    int BackColor() const { return m_backColor; }
    void setBackColor(int color);
    // The face at rest: GradientColor1 at the top, GradientColor2 at the bottom.
    int GradientColor1() const { return m_gradient1; }
    void setGradientColor1(int color);
    int GradientColor2() const { return m_gradient2; }
    void setGradientColor2(int color);
    // The face while the pointer is over the button.
    int HoverColor1() const { return m_hover1; }
    void setHoverColor1(int color);
    int HoverColor2() const { return m_hover2; }
    void setHoverColor2(int color);
    // The arrow (or caption).
    int ForeColor() const { return m_foreColor; }
    void setForeColor(int color);
    int BorderColor() const { return m_borderColor; }
    void setBorderColor(int color);
    bool ShowBorder() const { return m_showBorder; }
    void setShowBorder(bool show);

    // Whether the pointer is over the button (between MouseEnter and MouseLeave).
    bool hovered() const { return m_hover; }
    bool pressed() const { return m_pressed && m_pressInside; }

    QSize sizeHint() const override { return QSize(21, 19); }

signals:
    void Click();
    void MouseEnter();
    void MouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_caption;
    int m_backColor;
    int m_gradient1;
    int m_gradient2;
    int m_hover1;
    int m_hover2;
    int m_foreColor;
    int m_borderColor;
    bool m_showBorder = false;
    bool m_hover = false;
    bool m_pressed = false;
    bool m_pressInside = false;
};

} // namespace tbn
