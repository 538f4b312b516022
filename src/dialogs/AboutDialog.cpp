/*
 * Builds the about box on the shared dialog frame. The constructor adds a hidden information
 * picture and wires OK. Form_Load runs at each showing: it copies that picture into the frame,
 * fills title and message, and sizes the window to them. ShowAbout sets title and message before
 * exec, so Form_Load finds them.
 */
#include "AboutDialog.h"

#include "FormPreparation.h"
#include "controls/ImageButton.h"
#include "controls/PictureBox.h"
#include "controls/Pictures.h"

#include <QLabel>

namespace tbn {

AboutDialog::AboutDialog(QWidget* owner)
    : DialogFrame(owner, QStringLiteral("frm_About"), QStringLiteral("Über tablinor"))
{
    m_picInformation = new PictureBox(this);
    m_picInformation->setObjectName(QStringLiteral("pic_Information"));
    m_picInformation->setAutoSize(true);
    m_picInformation->setPicture(loadPicture(QStringLiteral("Dialog/information")));
    m_picInformation->setVisible(false);
    connect(m_btnOK, &ImageButton::clicked, this, &AboutDialog::btn_OK_Click);
}

void AboutDialog::Form_Load()
{
    PrepareForm(this);
    // Result 2 stays until OK sets 6, so Esc or closing answers 2.
    setResult(2);
    m_picDialog->setPicture(m_picInformation->Picture());
    useOneButton();
    m_lblTitle->setText(Title().toUpper());
    m_lblMessage->setText(QString(Message()).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    fitToContent();
    SetFormAlpha(this, dialogAlpha());
}

void AboutDialog::btn_OK_Click()
{
    setResult(6);
    unload();
}

void ShowAbout(const QString& title, const QString& message, QWidget* owner)
{
    AboutDialog about(owner);
    about.setTitle(title);
    about.setMessage(message);
    about.exec();
}

} // namespace tbn
