#pragma once

#include <QFont>
#include <QRect>
#include <QWidget>

class QLabel;

namespace tbn {

class PictureBox;
class Shadow;

// The height of the title strip of the program's frameless windows.
constexpr int FrameTitleHeight = 56;

// The window's border: a frame line around the form, drawn above its controls and transparent to the mouse.
class BorderShape : public QWidget
{
    Q_OBJECT

public:
    explicit BorderShape(QWidget* parent);

    // Over the whole inner area of its window, above the window's other controls.
    void stretch();

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The text colour (an OLE colour) of a label or another widget that draws its text in WindowText.
void SetTextColor(QWidget* widget, quint32 ole);

// The font at that point size, bold or not.
QFont PointFont(QFont font, double points, bool bold = false);

// The program's window colours: umber background with cream text.
void StyleFramelessWindow(QWidget* window);

// Paints the title strip into the picture, at the picture's size: a gradient from cream down to sand with a
// dark sand line at its foot.
void PaintTitleStrip(PictureBox* picture);

// The title label "lbl_Title" of the window: bold, of that point size, umber, left and vertically centred.
QLabel* MakeTitleLabel(QWidget* window, const QString& title, double points);

// The parts of the frame that the editors and pickers share.
struct WindowFrame
{
    PictureBox* imgTitle;
    QLabel* lblTitle;
    BorderShape* border;
    Shadow* shadow;
};

// The title strip across the window's top: the picture "img_Title" (width x FrameTitleHeight, painted) with
// the label "lbl_Title" on it (12 pt bold) at labelGeometry. Dragging either moves the window.
WindowFrame MakeTitleStrip(QWidget* window, const QString& title, int width, const QRect& labelGeometry);

// The title strip with the label at its usual place (20, 11, width - 25, 34), then the border "MyBorder" and
// the shadow "ucShadow1".
WindowFrame MakeWindowFrame(QWidget* window, const QString& title, int width);

// The frame parts of a frameless window, held by the window classes that inherit this.
class FramedWindow
{
protected:
    // Names the window, gives it the program's colours (StyleFramelessWindow) and its size, and makes its frame
    // (MakeWindowFrame).
    void buildFrame(QWidget* window, const QString& name, const QString& title, int width, int height);
    // MyBorder over the window's inner area.
    void stretchBorder() { m_border->stretch(); }

    PictureBox* m_imgTitle = nullptr;
    QLabel* m_lblTitle = nullptr;
    BorderShape* m_border = nullptr;
    Shadow* m_shadow = nullptr;
};

// Where a form shown over its owner is placed.
enum class OwnerPlacement
{
    Keep,              // where it is
    CentreWhenAdopted, // centred on the owner when it becomes the owner's window
    CentreAlways,      // centred on the owner at every showing
};

// Shows the form modeless with owner (when there is one) as its owning window, placed as asked, and brings it
// to the front when it shows.
void ShowModelessOver(QWidget* form, QWidget* owner, OwnerPlacement placement);

// The shared form of that name (made from its factory when it is not loaded) shown modeless over the loaded
// main window "frm_Main"; nothing when there is no such form.
void ShowSharedFormModeless(const QString& name, OwnerPlacement placement);

} // namespace tbn
