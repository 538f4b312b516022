/*
 * The frameless modal frame shared by the program's message dialogs: title strip, picture,
 * message, OK and Cancel, and a shadow, placed from fixed design constants. The constructor
 * records the design geometry and size. Each time the dialog becomes visible, setVisible restores
 * that design and calls the subclass's Form_Load. Form_Load fills the texts and may call
 * useOneButton and fitToContent. Enter and Escape without modifiers go to the onEnter and onEscape
 * hooks. Unload closes with Accepted only for Result 6.
 */
#include "DialogFrame.h"

#include "FormPreparation.h"
#include "WindowFrame.h"
#include "controls/ImageButton.h"
#include "controls/PictureBox.h"
#include "controls/Shadow.h"
#include "core/Globals.h"
#include "platform/gui/OleColor.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace tbn {
namespace {

constexpr int Border = 1;
constexpr int TitleHeight = 40;
constexpr int TitleInset = 18;
constexpr int Margin = 22;
constexpr int PictureSize = 64;
// 1 + 40 + 20 = 61.
constexpr int PictureTop = Border + TitleHeight + 20;
// 22 + 64 + 20 = 106: message and extra widget start here, right of the picture.
constexpr int ContentLeft = Margin + PictureSize + 20;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 36;
constexpr int ButtonGap = 12;
constexpr int ButtonsBelow = 22;
constexpr int BottomMargin = 20;

} // namespace

DialogFrame::DialogFrame(QWidget* owner, const QString& name, const QString& designTitle)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(name);
    setModal(true);
    StyleFramelessWindow(this);

    m_imgTitle = new PictureBox(this);
    m_imgTitle->setObjectName(QStringLiteral("img_Title"));
    m_lblTitle = MakeTitleLabel(this, designTitle, 11);

    m_picDialog = new PictureBox(this);
    m_picDialog->setObjectName(QStringLiteral("pic_Dialog"));
    m_picDialog->setGeometry(Margin, PictureTop, PictureSize, PictureSize);

    m_lblMessage = new QLabel(this);
    m_lblMessage->setObjectName(QStringLiteral("lbl_Message"));
    m_lblMessage->setFont(PointFont(font(), 10, false));
    m_lblMessage->setWordWrap(true);
    m_lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblMessage->setTextFormat(Qt::PlainText);
    SetTextColor(m_lblMessage, palette::Cream);

    // The buttons' design places: at the right edge, OK left of Cancel.
    const int buttonsTop = PictureTop + PictureSize + ButtonsBelow;
    m_btnOK = new ImageButton(this);
    m_btnOK->setObjectName(QStringLiteral("btn_OK"));
    m_btnOK->setCaption(QStringLiteral("OK"));
    m_btnOK->setGeometry(DesignWidth - Margin - 2 * ButtonWidth - ButtonGap, buttonsTop, ButtonWidth, ButtonHeight);
    m_btnCancel = new ImageButton(this);
    m_btnCancel->setObjectName(QStringLiteral("btn_Cancel"));
    m_btnCancel->setCaption(QStringLiteral("Abbrechen"));
    m_btnCancel->setGeometry(DesignWidth - Margin - ButtonWidth, buttonsTop, ButtonWidth, ButtonHeight);
    for (ImageButton* b : {m_btnOK, m_btnCancel}) {
        QFont f = b->CaptionFont1()->font();
        f.setPointSizeF(10);
        b->CaptionFont1()->setFont(f);
    }

    m_shadow = new Shadow(this);
    AttachTitleDrag(this, m_imgTitle);
    AttachTitleDrag(this, m_lblTitle);
    // Kept so that restoreDesign can undo fitToContent's moves and useOneButton's.
    m_designOK = m_btnOK->geometry();
    m_designCancel = m_btnCancel->geometry();
    m_designSize = QSize(DesignWidth, buttonsTop + ButtonHeight + BottomMargin);
    restoreDesign();
}

void DialogFrame::restoreDesign()
{
    resize(m_designSize);
    m_imgTitle->setGeometry(Border, Border, width() - 2 * Border, TitleHeight);
    m_lblTitle->setGeometry(TitleInset, Border, width() - 2 * TitleInset, TitleHeight);
    m_btnOK->setGeometry(m_designOK);
    m_btnCancel->setGeometry(m_designCancel);
    // useOneButton of an earlier showing may have hidden it.
    m_btnCancel->setVisible(true);
    PaintTitleStrip(m_imgTitle);
}

DialogFrame::~DialogFrame() = default;

void DialogFrame::setResult(int result)
{
    m_result = result;
    QDialog::setResult(result);
}

void DialogFrame::setVisible(bool visible)
{
    // The form is loaded anew at every showing: from its design state, with Result and the texts reset by
    // Form_Load, so an answer of an earlier showing never comes back.
    if (visible && !isVisible()) {
        // Skipped at the first showing, when the constructor has just restored the design.
        if (m_loaded) restoreDesign();
        m_loaded = true;
        Form_Load();
    }
    QDialog::setVisible(visible);
}

void DialogFrame::reject()
{
    // QDialog's own ways of rejecting, such as closing the window, end here, so they report
    // m_result as the keys do.
    unload();
}

void DialogFrame::unload()
{
    // done overwrites QDialog's result with 0 or 1, which is why setResult keeps the program's
    // value in m_result too.
    QDialog::done(m_result == 6 ? QDialog::Accepted : QDialog::Rejected);
}

void DialogFrame::useOneButton()
{
    // OK takes Cancel's place at the right edge.
    m_btnOK->move(m_btnCancel->x(), m_btnOK->y());
    m_btnCancel->setVisible(false);
}

int DialogFrame::dialogAlpha()
{
    const int alpha = globals().FormAlpha;
    // A FormAlpha of 0 or above 255 gives a fully opaque dialog.
    return alpha > 0 && alpha <= 255 ? alpha : 255;
}

void DialogFrame::fitToContent(QWidget* extra)
{
    const QFontMetrics titleMetrics(m_lblTitle->font());
    const QFontMetrics messageMetrics(m_lblMessage->font());
    const QString title = m_lblTitle->text();
    int longestWord = 0;
    // A wrapped label cannot break inside a word, so the width must fit the widest word.
    for (const QString& word : m_lblMessage->text().split(QRegularExpression(QStringLiteral("\\s+"))))
        longestWord = std::max(longestWord, messageMetrics.horizontalAdvance(word));
    // Example: title 300 px gives 36 + 300 + 4 = 340; widest word 200 px gives 106 + 200 + 4 + 22
    // = 332; needed is 340, then clamped to DesignWidth..MaxWidth.
    const int needed =
        std::max(2 * TitleInset + titleMetrics.horizontalAdvance(title) + 4, ContentLeft + longestWord + 4 + Margin);
    const int newWidth = std::clamp(needed, DesignWidth, MaxWidth);
    // The buttons move by dx so they keep their distance from the right edge.
    const int dx = newWidth - width();

    m_imgTitle->setGeometry(Border, Border, newWidth - 2 * Border, TitleHeight);
    m_lblTitle->setGeometry(TitleInset, Border, newWidth - 2 * TitleInset, TitleHeight);
    // Only when the clamp to MaxWidth left the title too wide.
    if (titleMetrics.horizontalAdvance(title) > m_lblTitle->width())
        m_lblTitle->setText(titleMetrics.elidedText(title, Qt::ElideRight, m_lblTitle->width()));

    const int contentWidth = newWidth - ContentLeft - Margin;
    int messageHeight = m_lblMessage->text().isEmpty() ? 0 : m_lblMessage->heightForWidth(contentWidth);
    // heightForWidth reports -1 when the label has no height-for-width; the size hint stands in.
    if (messageHeight < 0) messageHeight = m_lblMessage->sizeHint().height();
    int messageTop = PictureTop;
    // A short message stands beside the middle of the picture.
    if (!extra && messageHeight < PictureSize) messageTop += (PictureSize - messageHeight) / 2;
    m_lblMessage->setGeometry(ContentLeft, messageTop, contentWidth, messageHeight);
    int bottom = std::max(PictureTop + PictureSize, messageTop + messageHeight);
    if (extra) {
        // The 12 px gap applies only when a message stands above the extra widget.
        const int top = messageTop + messageHeight + (messageHeight > 0 ? 12 : 0);
        extra->setGeometry(ContentLeft, top, contentWidth, extra->height());
        bottom = std::max(PictureTop + PictureSize, top + extra->height());
    }
    const int buttonsTop = bottom + ButtonsBelow;
    for (ImageButton* b : {m_btnOK, m_btnCancel})
        b->move(b->x() + dx, buttonsTop);
    resize(newWidth, buttonsTop + ButtonHeight + BottomMargin);
    PaintTitleStrip(m_imgTitle);
}

void DialogFrame::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is masked so the keypad's Enter counts as plain Enter.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            onEnter();
            return;
        case Qt::Key_Escape:
            event->accept();
            onEscape();
            return;
        default:
            break;
        }
    }
    QDialog::keyPressEvent(event);
}

void DialogFrame::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // The window's border.
    QPainter p(this);
    p.setPen(oleToQColor(palette::SandDark));
    // Drawn after the base paint so that the border lies on top, one pixel inside the window's
    // edge.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace tbn
