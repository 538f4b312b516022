#include "DialogSerie.h"

#include "controls/FontObject.h"
#include "controls/ImageButton.h"
#include "controls/PictureBox.h"
#include "controls/Pictures.h"
#include "dialogs/FormPreparation.h"
#include "language/Language.h"
#include "main/MainWindow.h"

#include <QApplication>
#include <QLabel>

namespace tbn {
namespace {

constexpr int ButtonHeight = 44;
constexpr int ButtonGap = 10;
constexpr int SideMargin = 22;

QRgb rgb(int r, int g, int b)
{
    // OLE colour value: 0x00BBGGRR.
    return static_cast<QRgb>(r | (g << 8) | (b << 16));
}

} // namespace

DialogSerie::DialogSerie(QWidget* owner)
    : DialogFrame(owner, QStringLiteral("frm_DialogSerie"), QStringLiteral("Serientermin"))
{
    m_picDialog->setPicture(loadPicture(QStringLiteral("Dialog/question")));
    // The frame's first button is the whole-series answer; the this-date answer stands between it and Cancel.
    m_btnSelectSerie = m_btnOK;
    m_btnSelectSerie->setObjectName(QStringLiteral("btn_SelectSerie"));
    m_btnSelectElement = new ImageButton(this);
    m_btnSelectElement->setObjectName(QStringLiteral("btn_SelectElement"));
    setTabOrder(m_btnSelectSerie, m_btnSelectElement);
    setTabOrder(m_btnSelectElement, m_btnCancel);
    connect(m_btnSelectSerie, &ImageButton::clicked, this, &DialogSerie::btn_SelectSerie_Click);
    connect(m_btnSelectElement, &ImageButton::clicked, this, &DialogSerie::btn_SelectElement_Click);
    connect(m_btnCancel, &ImageButton::clicked, this, &DialogSerie::btn_Cancel_Click);
}

void DialogSerie::Form_Load()
{
    PrepareForm(this);
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    setResult(2);

    m_btnSelectSerie->setCaption(GetText(82));
    m_btnSelectElement->setCaption(GetText(83));
    for (ImageButton* b : {m_btnSelectSerie, m_btnSelectElement}) {
        for (int state = 1; state <= 3; ++state)
            b->CaptionFont(state)->setSize(14);
        b->setMargins(QStringLiteral("6;6;6;12"));
        b->setCaptionColor1(rgb(51, 42, 41));
        b->setCaptionColor2(rgb(247, 239, 235));
        b->setCaptionColor3(b->CaptionColor1());
    }

    m_lblTitle->setText(Title().toUpper());
    m_lblMessage->setText(QString(Message()).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    fitToContent();

    // Three buttons in a row at the bottom, each as wide as its caption needs; the window widens for them.
    const int top = m_btnCancel->y() - (ButtonHeight - m_btnCancel->height()) / 2;
    auto widthFor = [](ImageButton* b) {
        const QFontMetrics metrics(b->CaptionFont1()->font());
        const QMargins m = b->captionMargins();
        return std::max(120, metrics.horizontalAdvance(b->Caption()) + m.left() + m.right() + 24);
    };
    const int serieWidth = widthFor(m_btnSelectSerie);
    const int elementWidth = widthFor(m_btnSelectElement);
    const int cancelWidth = std::max(120, m_btnCancel->width());
    const int rowWidth = serieWidth + elementWidth + cancelWidth + 2 * ButtonGap;
    if (rowWidth + 2 * SideMargin > width()) {
        const int extra = rowWidth + 2 * SideMargin - width();
        resize(width() + extra, height());
        for (QWidget* w : {static_cast<QWidget*>(m_imgTitle), static_cast<QWidget*>(m_lblTitle),
                           static_cast<QWidget*>(m_lblMessage)})
            w->resize(w->width() + extra, w->height());
        m_imgTitle->setPicture(m_imgTitle->Picture().scaled(m_imgTitle->size()));
    }
    int x = width() - SideMargin - rowWidth;
    m_btnSelectSerie->setGeometry(x, top, serieWidth, ButtonHeight);
    x += serieWidth + ButtonGap;
    m_btnSelectElement->setGeometry(x, top, elementWidth, ButtonHeight);
    x += elementWidth + ButtonGap;
    m_btnCancel->setGeometry(x, top, cancelWidth, ButtonHeight);
    resize(width(), top + ButtonHeight + 20);

    SetFormAlpha(this, dialogAlpha());
}

void DialogSerie::answer(int result)
{
    setResult(result);
    unload();
}

int AskSeriesChoice(const QString& title, const QString& message)
{
    DialogSerie dialog(MainForm());
    dialog.setTitle(title);
    dialog.setMessage(message);
    if (QWidget* owner = dialog.parentWidget())
        dialog.move(owner->window()->geometry().center() - dialog.rect().center());
    dialog.exec();
    return dialog.Result();
}

} // namespace tbn
