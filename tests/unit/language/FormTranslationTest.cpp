/*
 * Tests that TranslateForm applies language lines of the form "form.control(index).Property=value"
 * to a Qt object tree. It finds the control by its object name, then either writes the matching
 * property or calls a tab strip's or column list's invokable setter. The fixture builds a form
 * named frm_EditorSettings with plain QObject controls, a button nested in a container, an
 * eight-member control array and the two recording widgets. Each test puts its lines straight into
 * language().LanguageLines and then calls TranslateForm. Lines that cannot be applied are shown
 * through the fake message service, with dialog text 30 as title. ParseControlKey's split of a key
 * into name and index is checked on its own.
 */
#include "FakeServices.h"
#include "language/FormTranslation.h"
#include "language/Language.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

using namespace tbn;

namespace {

// A form with a declared Caption, and controls as the widgets carry their texts.
class Form : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER caption)
public:
    // Bound to the declared Caption property, so a FormCaption line can reach it through the
    // meta-object system like any dynamic property.
    QString caption;
};

// Records each SetTabCaption call as "index=text"; Q_INVOKABLE lets the call be made by name
// through Qt's meta-object system.
class TabStrip : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void SetTabCaption(int index, const QString& text) { tabs << QString::number(index) + "=" + text; }
    QStringList tabs;
};

// Records column header calls the same way as TabStrip, as "index=text".
class ColumnList : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void SetColumnHeaderText(int index, const QString& text)
    {
        headers << QString::number(index) + "=" + text;
    }
    QStringList headers;
};

// The control is owned by parent, so the fixture never deletes it. Only the listed properties
// exist, which lets a test hit a control without the property asked for, as pic_Frame. An index of
// 0 or more stores an "index" property that makes the control a member of an array.
QObject* control(QObject* parent, const char* name, std::initializer_list<const char*> properties, int index = -1)
{
    auto* c = new QObject(parent);
    c->setObjectName(name);
    // An empty QString creates the property, so an untouched control reads back as "".
    for (const char* p : properties) c->setProperty(p, QString());
    if (index >= 0) c->setProperty("index", index);
    return c;
}

QString text(QObject* o, const char* property)
{
    // A property that does not exist gives an invalid QVariant, which also reads as "".
    return o->property(property).toString();
}

class Translation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The language state is global, so each test starts from a fresh one. A non-empty file
        // path is needed, because TranslateForm does nothing without one.
        language() = LanguageState();
        language().LanguageFilePath = "/nowhere/Test.language";
        // Title of every message that reports a line it cannot apply.
        SetDialogText(30, "Fehler");
        form.setObjectName("frm_EditorSettings");
        title = control(&form, "lbl_Title", {"text"});
        auto* frame = control(&form, "pic_Frame", {});
        ok = control(frame, "btn_OK", {"Caption", "ToolTipText"}); // nested in a container
        // All eight are named lbl_Prefs; only the "index" property, 0 to 7, tells them apart.
        for (int i = 0; i < 8; ++i) prefs << control(&form, "lbl_Prefs", {"Caption"}, i);
        textBox = control(&form, "TextBox1", {"text"});
        // These are fixture members rather than heap objects; parenting them to the form makes
        // them found by name while translating.
        tabs.setParent(&form);
        tabs.setObjectName("tab_Main");
        columns.setParent(&form);
        columns.setObjectName("lvw_Columns");
    }
    void TearDown() override
    {
        // Detaches the member widgets so only their own destructors end them, and resets the
        // global language state for the next test.
        tabs.setParent(nullptr);
        columns.setParent(nullptr);
        language() = LanguageState();
    }
    void translate(const QStringList& lines)
    {
        language().LanguageLines = lines;
        TranslateForm(&form);
    }
    Form form;
    TabStrip tabs;
    ColumnList columns;
    QObject* title = nullptr;
    QObject* ok = nullptr;
    QObject* textBox = nullptr;
    QList<QObject*> prefs;
};

} // namespace

TEST_F(Translation, SetsCaptionsTextsAndToolTipsByName)
{
    // The key is matched without regard to case, and Caption reaches the title's "text" property.
    // Lines for frm_Other, for the longer name frm_EditorSettingsX, for an unknown property and
    // dbtext lines must leave every checked value unchanged.
    translate({"frm_EditorSettings.FormCaption=Einstellungen",
               "FRM_EDITORSETTINGS.LBL_TITLE.caption=EINSTELLUNGEN",
               "frm_EditorSettings.btn_OK.Caption=OK",
               "frm_EditorSettings.btn_OK.ToolTipText=Speichern/nund schließen",
               "frm_EditorSettings.lbl_Prefs(4).Caption=Vegetarisch",
               "frm_Other.lbl_Title.Caption=anderes Formular",
               "frm_EditorSettingsX.lbl_Title.Caption=anderes Formular",
               "frm_EditorSettings.lbl_Title.Unknown=ignoriert",
               "dbtext.1=Alle Räume"});
    EXPECT_EQ(form.caption, "Einstellungen");
    EXPECT_EQ(text(title, "text"), "EINSTELLUNGEN");
    EXPECT_EQ(text(ok, "Caption"), "OK");
    // The "/n" marker in a ToolTipText value turns into " - ".
    EXPECT_EQ(text(ok, "ToolTipText"), "Speichern - und schließen");
    for (int i = 0; i < prefs.size(); ++i) {
        SCOPED_TRACE(i);
        // Only array member 4 takes the text; the other seven keep "".
        EXPECT_EQ(text(prefs[i], "Caption"), i == 4 ? "Vegetarisch" : "");
    }
}

TEST_F(Translation, CommentsLinesWithoutValueAndTheTextRuleAsTheFileFormatSays)
{
    translate({"'frm_EditorSettings.lbl_Title.Caption=auskommentiert",
               " 'frm_EditorSettings.btn_OK.Caption=mit Leerzeichen davor",
               "frm_EditorSettings.lbl_Prefs(1).Caption ohne Gleichheitszeichen",
               // ".Text" is looked for first and anywhere in the key
               "frm_EditorSettings.TextBox1.Caption=Text des Textfelds",
               "frm_EditorSettings.tab_Main(2).TabCaption=Zweiter Reiter",
               "frm_EditorSettings.lvw_Columns(3).ColumnHeaders=Spalte"});
    // The apostrophe comments a line out only in the first column; the next line, with a space
    // before it, is applied.
    EXPECT_EQ(text(title, "text"), "");
    EXPECT_EQ(text(ok, "Caption"), "mit Leerzeichen davor");
    // With no "=", the whole line serves as the value, as SplitLanguageLine returns it unchanged.
    EXPECT_EQ(text(prefs[1], "Caption"), "frm_EditorSettings.lbl_Prefs(1).Caption ohne Gleichheitszeichen");
    EXPECT_EQ(text(textBox, "text"), "Text des Textfelds");
    // The bracket index is passed to the setter call rather than used to pick a control.
    EXPECT_EQ(tabs.tabs, QStringList{"2=Zweiter Reiter"});
    EXPECT_EQ(columns.headers, QStringList{"3=Spalte"});
}

TEST_F(Translation, ReportsALineItCannotApplyAndGoesOn)
{
    test::FakeMessages messages;
    // Six of the seven lines cannot be applied, so six Info messages are expected.
    for (int i = 0; i < 6; ++i) messages.expect(test::FakeMessages::Info);
    translate({"frm_EditorSettings.lbl_Missing.Caption=x",
               "frm_EditorSettings.lbl_Prefs(9).Caption=x",
               "frm_EditorSettings.lbl_Prefs.Caption=x", // the array has no control without index
               "frm_EditorSettings.pic_Frame.Caption=x",  // no such property
               "frm_EditorSettings.Caption=x",            // no control name
               "frm_EditorSettings.lbl_Title(2.Caption=x",
               "frm_EditorSettings.lbl_Title.Caption=danach"});
    // The valid last line is still applied, so a failing line does not stop the loop.
    EXPECT_EQ(text(title, "text"), "danach");
    ASSERT_EQ(messages.shown().size(), 6u);
    for (const auto& shown : messages.shown()) EXPECT_EQ(shown.title, "Fehler");
    EXPECT_TRUE(messages.shown()[0].message.contains("lbl_Missing"));
    // The first message names the missing control, the second the index 9 that no member of the
    // array has.
    EXPECT_TRUE(messages.shown()[1].message.contains("9"));
}

TEST_F(Translation, DoesNothingWithoutALanguageFile)
{
    // With lines loaded but no path, the title must stay untouched.
    language().LanguageFilePath.clear();
    translate({"frm_EditorSettings.lbl_Title.Caption=x"});
    EXPECT_EQ(text(title, "text"), "");
}

TEST(ParseControlKey, SplitsNameAndIndex)
{
    const struct
    {
        const char* key;
        const char* name;
        int index;
    } cases[] = {
        {"frm_A.lbl_B.Caption", "lbl_B", -1},
        {"frm_A.lbl_B(4).Caption", "lbl_B", 4},
        {"frm_A.tab_C( 2 ).TabCaption", "tab_C", 2},
        {"frm_A.FormCaption", "", -1},
        {"frm_A.lbl_B(4.Caption", "", -1},
        {"frm_A.lbl_B(x).Caption", "", -1},
        {"frm_A", "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Starts at 99 so each case proves ParseControlKey always writes the index, -1 when there
        // is none. Form-level keys, unclosed brackets and non-numeric indexes give an empty name.
        int index = 99;
        EXPECT_EQ(ParseControlKey(c.key, index), c.name);
        EXPECT_EQ(index, c.index);
    }
}

#include "FormTranslationTest.moc"
