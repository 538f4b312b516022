#include "SearchDialog.h"

#include "FormPreparation.h"
#include "controls/ImageButton.h"
#include "controls/PictureBox.h"
#include "controls/Pictures.h"
#include "controls/TextBox.h"

#include <QLabel>

namespace tbn {

SearchDialog::SearchDialog(QWidget* owner) : DialogFrame(owner, QStringLiteral("frm_Search"), QStringLiteral("Suchen"))
{
    m_picDialog->setPicture(loadPicture(QStringLiteral("Dialog/search")));
    m_btnOK->setCaption(QStringLiteral("Suchen"));
    m_tbxSearch = new TextBox(this);
    m_tbxSearch->setObjectName(QStringLiteral("tbx_Search"));
    m_tbxSearch->setMaxLength(SearchMaxLength);
    m_tbxSearch->resize(m_tbxSearch->width(), 30);
    QFont f = m_tbxSearch->font();
    f.setPointSizeF(11);
    m_tbxSearch->setFont(f);
    // The field comes first in the tab order, so it has the focus when the prompt shows.
    setTabOrder(m_tbxSearch, m_btnOK);
    setTabOrder(m_btnOK, m_btnCancel);
    connect(m_btnOK, &ImageButton::clicked, this, &SearchDialog::btn_OK_Click);
    connect(m_btnCancel, &ImageButton::clicked, this, &SearchDialog::btn_Cancel_Click);
}

void SearchDialog::Form_Load()
{
    PrepareForm(this);
    setResult(2);
    m_lblTitle->setText(Title().toUpper());
    m_lblMessage->setText(QString(Message()).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    m_tbxSearch->setText(QString());
    fitToContent(m_tbxSearch);
    m_tbxSearch->setFocus();
    SetFormAlpha(this, dialogAlpha());
}

void SearchDialog::btn_OK_Click()
{
    setResult(6);
    m_searchString = m_tbxSearch->Text();
    unload();
}

void SearchDialog::btn_Cancel_Click()
{
    setResult(2);
    m_searchString.clear();
    unload();
}

} // namespace tbn
