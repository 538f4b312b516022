#include "FormPreparation.h"

#include "PictureStore.h"
#include "SharedForms.h"
#include "controls/BalloonToolTip.h"
#include "controls/ControlSounds.h"
#include "controls/ImageButton.h"
#include "controls/ImageCheck.h"
#include "controls/PictureBox.h"
#include "controls/Shadow.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "language/FormTranslation.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include <algorithm>

namespace tbn {
namespace {

// The controls of a form: its widgets that are no windows of their own (shadow strips, balloons and
// other forms' windows are left alone).
QList<QWidget*> controlsOf(QWidget* form)
{
    QList<QWidget*> controls = form->findChildren<QWidget*>();
    controls.removeIf([](QWidget* w) { return w->isWindow(); });
    return controls;
}

QString captionOf(const QObject* control)
{
    for (const char* property : {"Caption", "text"}) {
        const QVariant v = control->property(property);
        if (v.isValid()) return v.toString();
    }
    return QString();
}

void setStaysOnTop(QWidget* form, bool on)
{
    if (!form) return;
    QWidget* window = form->window();
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
    const QRect geometry = window->geometry();
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on); // hides a shown window
    window->setGeometry(geometry);
    if (shown) window->show();
}

class TitleDrag : public QObject
{
public:
    TitleDrag(QWidget* form, QWidget* handle) : QObject(handle), m_form(form) { handle->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton || !m_form) return false;
            m_pressGlobal = e->globalPosition().toPoint();
            m_formStart = m_form->pos();
            m_dragging = true;
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (!m_dragging || !(e->buttons() & Qt::LeftButton) || !m_form) return false;
            // The window system takes the move over where it can, as a press on a caption would.
            if (QWindow* w = m_form->windowHandle(); w && w->startSystemMove()) {
                m_dragging = false;
                return true;
            }
            m_form->move(m_formStart + (e->globalPosition().toPoint() - m_pressGlobal));
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) m_dragging = false;
            return false;
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> m_form;
    QPoint m_pressGlobal;
    QPoint m_formStart;
    bool m_dragging = false;
};

} // namespace

void PrepareForm(QWidget* form)
{
    if (!form) return;
    const GlobalState& g = globals();
    if (auto* shadow = form->findChild<Shadow*>(QStringLiteral("ucShadow1"))) shadow->setFadeTime(g.FormFadeTime);
    if (QWidget* title = form->findChild<QWidget*>(QStringLiteral("lbl_Title")))
        form->setWindowTitle(ProperCase(captionOf(title)));
    TranslateForm(form);
    ApplyToolTips(form);
    const int click = g.Sounds ? sound::Click : sound::None;
    const int mouseIn = g.Sounds ? sound::MouseOver : sound::None;
    const QList<QWidget*> controls = controlsOf(form);
    for (QWidget* control : controls) {
        if (auto* check = qobject_cast<ImageCheck*>(control)) {
            check->setPictureStateChecked(pics().img_Checked()->Picture());
            check->setPictureStateUnchecked(pics().img_Unchecked()->Picture());
            check->setClickSound(click);
            check->setMouseInSound(mouseIn);
        } else if (auto* button = qobject_cast<ImageButton*>(control)) {
            button->setClickSound(click);
            button->setMouseInSound(mouseIn);
        }
    }
}

void ApplyToolTips(QWidget* form)
{
    if (!form) return;
    const bool on = globals().ToolTips;
    for (QWidget* control : controlsOf(form)) {
        const QString text = control->toolTip();
        if (text.isEmpty()) continue;
        if (on)
            ToolTipBalloon().AddTool(control, text, QString());
        else
            control->setToolTip(QString());
    }
}

void SetFormAlpha(QWidget* window, int alpha)
{
    if (!window) return;
    window->window()->setWindowOpacity(std::clamp(alpha, 0, 255) / 255.0);
}

void SetFormFade(QWidget* window, int alpha)
{
    SetFormAlpha(window, alpha);
}

void SetTopMost(QWidget* form)
{
    setStaysOnTop(form, true);
}

void SetNotTopMost(QWidget* form)
{
    setStaysOnTop(form, false);
}

void SetupSelectButton(ImageButton* button)
{
    if (!button) return;
    const FontRef font = button->CaptionFont1();
    font->setSize(14);
    button->setCaptionFont3(font);
    button->setCaptionFont2(font);
    button->setMargins(QStringLiteral("6;6;6;11"));
}

void SetTimeButtonPictures(int timeMode)
{
    const ImageButton* source = timeMode == -1 ? pics().pic_TimeUser() : pics().pic_Time(timeMode);
    if (!source) return;
    for (const char* view : {"frm_Availability", "frm_Reservations"}) {
        QWidget* form = LoadedForm(QLatin1String(view));
        if (!form) continue;
        auto* button = form->findChild<ImageButton*>(QStringLiteral("btn_SelectTime"));
        if (!button) continue;
        button->setPicture(source->Picture());
        button->setPictureNormal(source->PictureNormal());
        button->setPictureActive(source->PictureActive());
    }
}

void HideDateSelector()
{
    if (QWidget* picker = SharedForm(QStringLiteral("frm_DateSelector"))) picker->hide();
}

void AttachTitleDrag(QWidget* form, QWidget* handle)
{
    if (form && handle) new TitleDrag(form, handle);
}

} // namespace tbn
