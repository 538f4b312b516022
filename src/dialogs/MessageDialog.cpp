#include "MessageDialog.h"

#include "FormPreparation.h"
#include "controls/ImageButton.h"
#include "controls/PictureBox.h"
#include "controls/Pictures.h"

#include <QApplication>
#include <QLabel>

namespace tbn {
namespace {

int& loadingDepth()
{
    static int depth = 0;
    return depth;
}

struct LoadingScope
{
    LoadingScope() { ++loadingDepth(); }
    ~LoadingScope() { --loadingDepth(); }
};

PictureBox* holder(QWidget* form, const QString& name, const QString& picture)
{
    auto* box = new PictureBox(form);
    box->setObjectName(name);
    box->setAutoSize(true);
    box->setPicture(loadPicture(picture));
    box->setVisible(false);
    return box;
}

} // namespace

MessageDialog::MessageDialog(QWidget* owner)
    : DialogFrame(owner, QStringLiteral("frm_Dialog"), QStringLiteral("Meldung"))
{
    m_picInformation = holder(this, QStringLiteral("pic_Information"), QStringLiteral("Dialog/information"));
    m_picError = holder(this, QStringLiteral("pic_Error"), QStringLiteral("Dialog/error"));
    m_picAsk = holder(this, QStringLiteral("pic_Ask"), QStringLiteral("Dialog/question"));
    connect(m_btnOK, &ImageButton::clicked, this, &MessageDialog::btn_OK_Click);
    connect(m_btnCancel, &ImageButton::clicked, this, &MessageDialog::btn_Cancel_Click);
}

bool MessageDialog::isLoading()
{
    return loadingDepth() > 0;
}

void MessageDialog::Form_Load()
{
    {
        const LoadingScope loading;
        PrepareForm(this);
    }
    // A busy pointer that the caller set does not stay over the dialog.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    setResult(2);
    switch (m_type) {
    case Information:
        m_picDialog->setPicture(m_picInformation->Picture());
        useOneButton();
        break;
    case Error:
        m_picDialog->setPicture(m_picError->Picture());
        useOneButton();
        break;
    case Question:
        m_picDialog->setPicture(m_picAsk->Picture());
        break;
    default:
        break;
    }
    m_lblTitle->setText(Title().toUpper());
    m_lblMessage->setText(QString(Message()).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    fitToContent();
    SetFormAlpha(this, dialogAlpha());
}

void MessageDialog::btn_OK_Click()
{
    setResult(6);
    unload();
}

void MessageDialog::btn_Cancel_Click()
{
    setResult(2);
    unload();
}

} // namespace tbn
