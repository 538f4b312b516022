#pragma once

#include "FontObject.h"

#include <QMargins>
#include <QPixmap>
#include <QWidget>

class QPainter;

namespace tbn {

// The program's image button: a face picture with a caption on it. It has three looks, each with its own
// picture, caption font and caption colour:
//   state 1, at rest:               Picture,        CaptionFont1, CaptionColor1
//   state 2, under the mouse:       PictureActive,  CaptionFont2, CaptionColor2
//   state 3, pressed:               PictureNormal,  CaptionFont3, CaptionColor3
// A state picture that is null falls back to Picture. A picture of the button's size is drawn as it is;
// any other is stretched to the button with its corners kept, so a face picture fits buttons of any
// size. The caption is centred, wrapped at word ends, inside the Margins. A button can also show a glyph (an
// arrow, say): a picture whose shape alone counts, drawn at its own size in the middle of the face in the
// caption colour of the state.
// New buttons get the program's button faces (pictures "Button/button", "Button/button_active" and
// "Button/button_normal") and the sound numbers of the Sounds setting.
class ImageButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(QPixmap Picture READ Picture WRITE setPicture)
    Q_PROPERTY(QPixmap PictureNormal READ PictureNormal WRITE setPictureNormal)
    Q_PROPERTY(QPixmap PictureActive READ PictureActive WRITE setPictureActive)
    Q_PROPERTY(uint CaptionColor1 READ CaptionColor1 WRITE setCaptionColor1)
    Q_PROPERTY(uint CaptionColor2 READ CaptionColor2 WRITE setCaptionColor2)
    Q_PROPERTY(uint CaptionColor3 READ CaptionColor3 WRITE setCaptionColor3)
    Q_PROPERTY(QString Margins READ Margins WRITE setMargins)
    Q_PROPERTY(int ClickSound READ ClickSound WRITE setClickSound)
    Q_PROPERTY(int MouseInSound READ MouseInSound WRITE setMouseInSound)

public:
    enum State
    {
        Rest = 1,
        Hover = 2,
        Pressed = 3
    };

    explicit ImageButton(QWidget* parent = nullptr);
    ~ImageButton() override;

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& text) { setToolTip(text); }

    // The picture at rest; replacing it shows the new picture at once.
    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);
    // The picture while pressed.
    QPixmap PictureNormal() const { return m_pictureNormal; }
    void setPictureNormal(const QPixmap& picture);
    // The picture under the mouse.
    QPixmap PictureActive() const { return m_pictureActive; }
    void setPictureActive(const QPixmap& picture);
    // The three pictures at once from the program's pictures `stem`, `stem`_normal and `stem`_active.
    void setPictures(const QString& stem);
    // The glyph over the face, under the caption; null for none.
    QPixmap Glyph() const { return m_glyph; }
    void setGlyph(const QPixmap& glyph);

    // The caption fonts of the three states. Two states can hold the same font object; changing that
    // object changes both. Null is ignored.
    FontRef CaptionFont1() const { return m_fonts[0]; }
    FontRef CaptionFont2() const { return m_fonts[1]; }
    FontRef CaptionFont3() const { return m_fonts[2]; }
    void setCaptionFont1(FontRef font) { setCaptionFont(1, std::move(font)); }
    void setCaptionFont2(FontRef font) { setCaptionFont(2, std::move(font)); }
    void setCaptionFont3(FontRef font) { setCaptionFont(3, std::move(font)); }
    FontRef CaptionFont(int state) const;
    void setCaptionFont(int state, FontRef font);

    // The caption colours of the three states, as OLE colour values.
    uint CaptionColor1() const { return m_colors[0]; }
    uint CaptionColor2() const { return m_colors[1]; }
    uint CaptionColor3() const { return m_colors[2]; }
    void setCaptionColor1(uint color) { setCaptionColor(1, color); }
    void setCaptionColor2(uint color) { setCaptionColor(2, color); }
    void setCaptionColor3(uint color) { setCaptionColor(3, color); }
    uint CaptionColor(int state) const;
    void setCaptionColor(int state, uint color);

    // "left;top;right;bottom": the caption's distance from the button's edges in pixels. A missing or
    // unreadable number counts as 0; the text reads back as it was set.
    QString Margins() const { return m_margins; }
    void setMargins(const QString& margins);
    QMargins captionMargins() const { return m_captionMargins; }

    // The sound numbers (ControlSounds.h) of a click and of the mouse coming in.
    int ClickSound() const { return m_clickSound; }
    void setClickSound(int number) { m_clickSound = number; }
    int MouseInSound() const { return m_mouseInSound; }
    void setMouseInSound(int number) { m_mouseInSound = number; }

    State state() const;
    // The picture, font and colour the button shows now.
    QPixmap shownPicture() const { return pictureFor(state()); }
    QPixmap pictureFor(State state) const;

    // Takes over every property of another button (a loaded element of a control array starts so). Fonts
    // are copied as new objects, keeping which states share one.
    void copyPropertiesFrom(const ImageButton& other);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // Raises the click as a user's click would, without a sound.
    void click();

signals:
    // A click of the user (mouse, or Space while the button has the focus). Enter is left to the form,
    // whose default action it is.
    void clicked();
    // The second event: a double click. While it is connected, the second click of a double click raises
    // only this; without a connection every click raises clicked().
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void userClick();
    void drawGlyph(QPainter& p, State state) const;
    void connectFont(const FontRef& font);
    void fontChanged();

    QString m_caption;
    QString m_tag;
    QPixmap m_picture;
    QPixmap m_pictureNormal;
    QPixmap m_pictureActive;
    QPixmap m_glyph;
    FontRef m_fonts[3];
    uint m_colors[3];
    QString m_margins;
    QMargins m_captionMargins;
    int m_clickSound;
    int m_mouseInSound;
    bool m_hover = false;
    bool m_mouseDown = false;
    bool m_keyDown = false;
    bool m_pressInside = false;
    bool m_swallowRelease = false;
    bool m_keyboardFocus = false;
};

// A button of a form: named, placed and captioned; captionPoints above 0 sets the size of its caption font.
ImageButton* MakeImageButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry,
                             double captionPoints = 0);

} // namespace tbn
