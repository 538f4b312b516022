#pragma once

#include "controls/WindowHooks.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

#include <functional>

namespace tbn {

// One strip of the drop shadow: a frameless, translucent tool window owned by the form, transparent to
// the mouse, that paints its pixel block at a whole-window opacity.
class ShadowStrip : public QWidget
{
    Q_OBJECT

public:
    ShadowStrip(QWidget* form, const QString& name);

    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }
    // The whole-window opacity, 0 to 1 (the shadow's transparency, dimmed further during a fade-in).
    void setPaintOpacity(double opacity);
    double paintOpacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    double m_opacity = 1.0;
};

// The snapshot of a form that dissolves after the form was hidden by a fade-out: a frameless topmost
// tool window without owner, transparent to the mouse.
class FadeSnapshot : public QWidget
{
    Q_OBJECT

public:
    explicit FadeSnapshot(const QImage& picture);

    const QImage& picture() const { return m_picture; }
    void setPaintOpacity(double opacity);
    double paintOpacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    double m_opacity = 1.0;
};

// The drop shadow and fade control a form carries as ucShadow1: a soft shadow along the form's right and
// bottom edges that follows the form, a fade-in whenever the form is shown by the program, and a
// fade-out on request. It watches the form through an event filter; the shadow strips are two tool
// windows owned by the form.
//
// Where the desktop cannot show transparency (IsLayered False) no strip is drawn and no fade runs, but
// FadedIn and FadedOut are raised all the same (at once), and FadeOut still hides the form: callers such
// as the login wait for these events.
class Shadow : public QObject, public iSubclass
{
    Q_OBJECT
    Q_PROPERTY(quint32 Color READ Color WRITE setColor)
    Q_PROPERTY(int Depth READ Depth WRITE setDepth)
    Q_PROPERTY(bool FadeIn READ FadeIn WRITE setFadeIn)
    Q_PROPERTY(int FadeTime READ FadeTime WRITE setFadeTime)
    Q_PROPERTY(bool HideMove READ HideMove WRITE setHideMove)
    Q_PROPERTY(bool HideSize READ HideSize WRITE setHideSize)
    Q_PROPERTY(bool SoftShadow READ SoftShadow WRITE setSoftShadow)
    Q_PROPERTY(int Transparency READ Transparency WRITE setTransparency)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisible)

public:
    enum class Strip
    {
        Right,
        Bottom
    };
    enum class Fade
    {
        None,
        In,
        Out
    };

    static constexpr quint32 DefaultColor = 0;
    static constexpr int DefaultDepth = 10;
    static constexpr bool DefaultFadeIn = true;
    static constexpr int DefaultFadeTime = 500;
    static constexpr bool DefaultHideMove = false;
    static constexpr bool DefaultHideSize = false;
    static constexpr bool DefaultSoftShadow = true;
    static constexpr int DefaultTransparency = 120;
    static constexpr bool DefaultVisible = true;
    // The fade timer's interval in milliseconds; the fade's step arithmetic counts in these ticks.
    static constexpr int FadeInterval = 20;

    // Decorates the form (a top-level widget) at once; the control is a child of the form and ends with it.
    explicit Shadow(QWidget* form, const QString& name = QStringLiteral("ucShadow1"));
    ~Shadow() override;

    // Colour of the shadow as an OLE value (0x00BBGGRR; high bit: a system colour).
    quint32 Color() const { return m_color; }
    void setColor(quint32 color);
    // Width of the shadow in pixels, 0 to 99 (values outside are clamped).
    int Depth() const { return m_depth; }
    void setDepth(int depth);
    bool FadeIn() const { return m_fadeIn; }
    void setFadeIn(bool fadeIn);
    // Duration of the fade-in in milliseconds.
    int FadeTime() const { return m_fadeTime; }
    void setFadeTime(int milliseconds);
    // Hide the shadow while the form is moved or resized.
    bool HideMove() const { return m_hideMove; }
    void setHideMove(bool hide);
    bool HideSize() const { return m_hideSize; }
    void setHideSize(bool hide);
    bool SoftShadow() const { return m_softShadow; }
    void setSoftShadow(bool soft);
    // Opacity of the whole shadow, 0 (invisible) to 255; a new value is taken modulo 256.
    int Transparency() const { return m_transparency; }
    void setTransparency(int transparency);
    // Whether the shadow is shown; takes effect at once while the form is visible.
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);

    // Whether the desktop shows translucent windows (decided when the control starts).
    bool IsLayered() const { return m_layered; }
    // The desktop's setting for animated menus.
    bool IsSysFadeEnabled() const;
    bool IsSysShadowEnabled() const { return true; }
    bool isXp() const { return false; }

    // Hides the form and lets a snapshot of it dissolve over nTimeMS. With Block, returns only after the
    // fade has ended and FadedOut was raised; events keep being handled meanwhile.
    void FadeOut(int nTimeMS, bool Block);
    void Init() {}
    // Ends the shadow for good: strips destroyed, the form no longer watched (a FadeOut still works).
    void StopShadow();

    // The properties as the form stores them: only values that differ from their defaults.
    void WriteProperties(QVariantMap& bag) const;
    // Reads stored properties; a missing one takes its default.
    void ReadProperties(const QVariantMap& bag);

    // The pixel block of a strip of the given size: premultiplied ARGB, opacity per pixel as the soft or
    // hard shadow asks, colour dimmed by the opacity. A null image when the strip has no area.
    static QImage RenderStrip(Strip strip, int width, int height, int depth, bool soft, const QColor& color);

    // The strip windows (null without transparency or after StopShadow).
    ShadowStrip* RightStrip() const { return m_right; }
    ShadowStrip* BottomStrip() const { return m_bottom; }
    // Whether the strips were last asked to show (they only appear while Visible).
    bool ShadowShown() const { return m_shown; }
    // The fade in progress, its current opacity (255 down to 0) and the snapshot of a fade-out.
    Fade FadeDirection() const { return m_fadeDir; }
    int FadeOpacity() const { return m_fadeOpacity; }
    FadeSnapshot* FadeWindow() const { return m_fadeWindow; }
    const QTimer& FadeTimer() const { return m_fadeTimer; }
    QWidget* form() const { return m_form; }

    // The clock of the fades in milliseconds (default: a monotonic clock); tests replace it, an empty
    // function restores it.
    void setTickSource(std::function<qint64()> ticks);

    void iSubclass_Before(bool& handled, QWidget* window, QEvent* event) override;

public slots:
    // One tick of the fade timer.
    void FadeStep();
    // The end of a move or resize that hid the shadow (HideMove, HideSize): shows it at the new place.
    void EndMoveOrSize();

signals:
    void FadedIn();
    void FadedOut();
    // A property was set to a new value (the form stores its properties).
    void PropertyChanged(const QString& name);

private:
    enum PositionFlags
    {
        NoFlags = 0,
        ShowWindow = 0x40,
        HideWindow = 0x80
    };

    void createStrips();
    void destroyStrips();
    void updateShadow(int flags);
    void renderStrip(Strip strip);
    QRect stripRect(Strip strip) const;
    void moveStrips();
    void ShowShadow(bool show, bool force = false);
    void RedrawShadow();
    void applyStripOpacity();
    void copyPosition();

    void startFade(Fade direction, int duration);
    bool createSnapshot();
    void applyFadeOpacity();
    void releaseFade();
    void finishFade();
    void raiseFadeEvent(Fade direction, bool now);
    qint64 ticks() const;

    QPointer<QWidget> m_form;
    WindowSubclass m_subclass;
    bool m_layered = false;
    bool m_stopped = false;

    quint32 m_color = DefaultColor;
    QColor m_plainColor = Qt::black;
    int m_depth = DefaultDepth;
    bool m_fadeIn = DefaultFadeIn;
    int m_fadeTime = DefaultFadeTime;
    bool m_hideMove = DefaultHideMove;
    bool m_hideSize = DefaultHideSize;
    bool m_softShadow = DefaultSoftShadow;
    int m_transparency = DefaultTransparency;
    bool m_visible = DefaultVisible;

    QPointer<ShadowStrip> m_right;
    QPointer<ShadowStrip> m_bottom;
    QRect m_position; // the form's frame on the screen at its last position change
    bool m_hiddenWhileMoving = false;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
    bool m_shown = false;
    double m_reveal = 1.0; // how far a fade-in has revealed the form and its shadow
    QTimer m_moveEndTimer;

    Fade m_fadeDir = Fade::None;
    qint64 m_fadeStart = 0;
    int m_fadeDuration = 0;
    int m_fadeOpacity = 0;
    bool m_waiting = false;
    double m_formOpacity = 1.0; // the form's own opacity, restored when a fade-in ends
    QPointer<FadeSnapshot> m_fadeWindow;
    QTimer m_fadeTimer;
    std::function<qint64()> m_ticks;
};

} // namespace tbn
