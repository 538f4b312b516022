#include "FakeServices.h"
#include "language/FormTranslation.h"
#include "language/Language.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tbn;

// The form lines reach the Qt widgets through their own properties.
TEST(TranslateWidgets, SetsWindowTitleTextsTitlesAndToolTips)
{
    language() = LanguageState();
    language().LanguageFilePath = "/nowhere/Test.language";
    language().LanguageLines = {"frm_Search.FormCaption=Suche",
                                "frm_Search.lbl_Title.Caption=SUCHEN",
                                "frm_Search.btn_OK.Caption=OK",
                                "frm_Search.btn_OK.ToolTipText=Suchen/nund schließen",
                                "frm_Search.fra_Options.Caption=Optionen",
                                "frm_Search.btn_Select(1).Caption=Zweiter"};
    QWidget form;
    form.setObjectName("frm_Search");
    auto* layout = new QVBoxLayout(&form);
    auto* title = new QLabel(&form);
    title->setObjectName("lbl_Title");
    auto* box = new QGroupBox(&form);
    box->setObjectName("fra_Options");
    auto* ok = new QPushButton(box);
    ok->setObjectName("btn_OK");
    QPushButton* select[2];
    for (int i = 0; i < 2; ++i) {
        select[i] = new QPushButton(&form);
        select[i]->setObjectName("btn_Select");
        select[i]->setProperty("index", i);
        layout->addWidget(select[i]);
    }
    layout->addWidget(title);
    layout->addWidget(box);
    TranslateForm(&form);
    EXPECT_EQ(form.windowTitle(), "Suche");
    EXPECT_EQ(title->text(), "SUCHEN");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(ok->toolTip(), "Suchen - und schließen");
    EXPECT_EQ(box->title(), "Optionen");
    EXPECT_EQ(select[0]->text(), "");
    EXPECT_EQ(select[1]->text(), "Zweiter");
    language() = LanguageState();
}
