#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tbn {

// The cover "frm_Cover": a still picture of the main window, taken by the program itself, laid exactly
// over it while the content of a tab changes beneath, then faded out. Loading it sets CoverShown, unloading
// it (at the end of the fade or by a click) clears it.
class CoverForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FaderInterval = 10; // tmr_Fader, in milliseconds

    // A frameless window owned by the main window; sets CoverShown.
    explicit CoverForm(QWidget* owner);
    ~CoverForm() override;

    void setPicture(const QPixmap& picture);
    QPixmap picture() const { return m_picture; }

    // Starts the fade-out over CoverFadeTime: opacity 255, the fade's start now, the fader running.
    void UnloadCover();
    // Unloads the cover at once (CoverShown false).
    void unload();

    int opacity() const { return m_opacity; }
    int fadeTime() const { return m_fadeTime; }
    const QTimer& tmr_Fader() const { return m_fader; }

public slots:
    // One tick of the fader.
    void tmr_Fader_Timer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap m_picture;
    QTimer m_fader;
    qint64 m_fadeStart = 0;
    int m_fadeTime = 0;
    int m_opacity = 255;
    bool m_unloaded = false;
};

// The opacity after a tick of the cover's fade: what is left of it spread evenly over the ticks left,
// step = opacity / ((fadeTime - elapsed) / interval), rounded (halves to even), at least 1. -1 when the
// cover is to be unloaded instead: the fade time is over, or the step would take all the opacity left.
int CoverFadeOpacity(int opacity, qint64 elapsed, int fadeTime, int interval = CoverForm::FaderInterval);

// Lays a picture of the main window ("frm_Main", SharedForms.h) over it, to fade out over fadeTime ms when
// HideCover is called. Nothing while a cover is shown (the first one and its fade stay); only
// CoverFadeTime is set while the main window is minimised, hidden or not there.
void ShowCover(int fadeTime);
// Starts the fade-out of the cover when one is shown.
void HideCover();
// The cover shown now, or null.
CoverForm* CurrentCover();

// The clock of the cover's fade in milliseconds (default: a monotonic clock); tests replace it, an empty
// function restores it.
void setCoverTickSource(std::function<qint64()> ticks);

} // namespace tbn
