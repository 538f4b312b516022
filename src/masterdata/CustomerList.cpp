#include "CustomerList.h"

#include "CustomerForms.h"
#include "EditorCustomer.h"
#include "controls/DbList.h"
#include "controls/ImageButton.h"
#include "controls/PictureBox.h"
#include "controls/Pictures.h"
#include "core/Conversions.h"
#include "data/SqlHelpers.h"
#include "dialogs/FormPreparation.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "main/MainWindow.h"
#include "platform/BusyPointer.h"
#include "platform/Messages.h"
#include "platform/gui/OleColor.h"

#include <QStringList>

namespace tbn {
namespace {

constexpr int KeyReturn = 13;
constexpr int KeyPageUp = 33;
constexpr int KeyPageDown = 34;
constexpr int KeyEnd = 35;
constexpr int KeyHome = 36;
constexpr int KeyUp = 38;
constexpr int KeyDown = 40;
constexpr int KeyDelete = 46;
constexpr int KeyF5 = 116;
constexpr int ShiftCtrl = 2;

const QString Select = QStringLiteral("SELECT * FROM tbl_Clients");

// The fields a search looks at, in the order their conditions are joined.
const char* const SearchFields[] = {"Firm", "FirstName", "LastName", "ZIP", "City", "Mobile", "Fax", "Phone", "Email"};

} // namespace

CustomerList::CustomerList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_Customers"));
    resize(Width, Height);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, oleToQColor(palette::Umber));
    pal.setColor(QPalette::WindowText, oleToQColor(palette::Cream));
    setPalette(pal);
    setAutoFillBackground(true);

    m_dbList = new DbList(this, QStringLiteral("dbl_Customers"));
    m_dbList->setGeometry(16, 16, 920, 584);
    m_List = &m_dbList->model();
    m_List->setForeColor(int(palette::Umber));
    m_List->setBackColor(int(palette::Sand));
    m_List->setSelectedColor(int(palette::Cream));
    m_List->setHeaderGradientFrom(0x7EA0B1);
    m_List->setHeaderGradientTo(0x7EA0B1);
    m_List->setKeyboardSelect(true);

    // The move buttons beside the list, the actions below it.
    const int mx = 948;
    auto* top = makeButton(QStringLiteral("btn_MoveTop"), QString(), QRect(mx, 16, 60, 48));
    auto* up = makeButton(QStringLiteral("btn_MoveUp"), QString(), QRect(mx, 72, 60, 48));
    auto* down = makeButton(QStringLiteral("btn_MoveDown"), QString(), QRect(mx, 496, 60, 48));
    auto* bottom = makeButton(QStringLiteral("btn_MoveBottom"), QString(), QRect(mx, 552, 60, 48));
    top->setGlyph(loadPicture(QStringLiteral("Button/move_top")));
    up->setGlyph(loadPicture(QStringLiteral("Button/move_up")));
    down->setGlyph(loadPicture(QStringLiteral("Button/move_down")));
    bottom->setGlyph(loadPicture(QStringLiteral("Button/move_bottom")));
    auto* add = makeButton(QStringLiteral("btn_AddNew"), QStringLiteral("Neuer Kunde"), QRect(16, 612, 150, 40));
    auto* edit = makeButton(QStringLiteral("btn_Edit"), QStringLiteral("Bearbeiten"), QRect(176, 612, 150, 40));
    auto* del = makeButton(QStringLiteral("btn_Delete"), QStringLiteral("Löschen"), QRect(336, 612, 150, 40));
    auto* remove =
        makeButton(QStringLiteral("btn_RemoveFilter"), QStringLiteral("Alle Kunden zeigen"), QRect(756, 612, 180, 40));

    m_picSearch = new PictureBox(this);
    m_picSearch->setObjectName(QStringLiteral("pic_Search"));
    m_picSearch->setGeometry(712, 616, 32, 32);
    const QPixmap search = loadPicture(QStringLiteral("Dialog/search"));
    if (!search.isNull()) m_picSearch->setPicture(search.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_picSearch->setToolTip(QStringLiteral("Die Liste ist gefiltert"));
    m_picSearch->setVisible(false);

    connect(add, &ImageButton::clicked, this, &CustomerList::btn_AddNew_Click);
    connect(edit, &ImageButton::clicked, this, &CustomerList::btn_Edit_Click);
    connect(del, &ImageButton::clicked, this, &CustomerList::btn_Delete_Click);
    connect(remove, &ImageButton::clicked, this, &CustomerList::btn_RemoveFilter_Click);
    connect(top, &ImageButton::clicked, this, [this] { m_List->SendKey(KeyPageUp, 0); });
    connect(top, &ImageButton::doubleClicked, this, [this] { m_List->SendKey(KeyHome, ShiftCtrl); });
    connect(up, &ImageButton::clicked, this, [this] { m_List->SendKey(KeyUp, 0); });
    connect(down, &ImageButton::clicked, this, [this] { m_List->SendKey(KeyDown, 0); });
    connect(bottom, &ImageButton::clicked, this, [this] { m_List->SendKey(KeyPageDown, 0); });
    connect(bottom, &ImageButton::doubleClicked, this, [this] { m_List->SendKey(KeyEnd, ShiftCtrl); });

    connect(m_List, &ListModel::ItemDblClick, this, [this](const Variant& id, int, int, int, int, int) {
        if (SafeCLng(id) != 0 && cursorID() > 0) ShowCustomerID(cursorID());
    });
    connect(m_List, &ListModel::KeyPress, this, [this](int& keyAscii) {
        if (keyAscii == KeyReturn && cursorID() > 0) ShowCustomerID(cursorID());
    });
    connect(m_List, &ListModel::KeyDown, this, [this](int& keyCode, int& shift) { onKeyDown(keyCode, shift); });

    RegisterForm(this);
    Form_Load();
}

ImageButton* CustomerList::makeButton(const QString& name, const QString& caption, const QRect& geometry)
{
    return MakeImageButton(this, name, caption, geometry);
}

void CustomerList::Form_Load()
{
    PrepareForm(this);
    m_List->setAutoRedraw(false);
    m_List->setInitSQLOrder(QStringLiteral("LastName"));
    m_List->setSQLSelect(Select);
    m_List->setIDField(QStringLiteral("ClientID"));
    m_List->setKeybSearchField(QStringLiteral("LastName"));
    m_List->setRowHeight(20);
    m_List->Columns.Clear();
    struct Column
    {
        const char* field;
        int header;
        int width;
    };
    static const Column columns[] = {{"LastName", 72, 140}, {"FirstName", 73, 122}, {"Firm", 74, 160}, {"ZIP", 75, 47},
                                     {"City", 76, 130},     {"Address", 77, 165},   {"Phone", 78, 120}};
    for (const Column& c : columns) {
        const QString field = QLatin1String(c.field);
        m_List->Columns.Add(field, GetText(c.header), field, 0, field + QStringLiteral(" @"), QString(),
                            Variant(c.width), 0);
    }
    m_List->setAutoRedraw(true);
    m_List->Refresh();
}

int CustomerList::cursorID() const
{
    return int(SafeCLng(m_List->CursorID()));
}

bool CustomerList::rowChosen() const
{
    return cursorID() > 0 && m_List->SelectedRows.Count() > 0;
}

void CustomerList::ShowCustomerID(int vCustomerID)
{
    // A new editor for every opening: one that is open goes without saving.
    if (QWidget* open = LoadedForm(QStringLiteral("frm_EditorCustomer"))) {
        if (auto* editor = qobject_cast<EditorCustomer*>(open))
            editor->unload();
        else
            open->close();
    }
    QWidget* form = SharedForm(QStringLiteral("frm_EditorCustomer"));
    if (!form) return;
    form->setProperty("ID", vCustomerID);
    ShowModelessOverMain(form);
}

void CustomerList::btn_AddNew_Click()
{
    ShowCustomerID(0);
}

void CustomerList::btn_Edit_Click()
{
    if (rowChosen())
        ShowCustomerID(cursorID());
    else
        ShowInfo(GetText(66), GetText(67), MainForm());
}

void CustomerList::btn_Delete_Click()
{
    if (!rowChosen()) {
        ShowInfo(GetText(66), GetText(67), MainForm());
        return;
    }
    const int id = cursorID();
    const QString name = (m_List->GetFieldValue(id, QStringLiteral("FirstName")).text() + QLatin1Char(' ') +
                          m_List->GetFieldValue(id, QStringLiteral("LastName")).text())
                             .trimmed();
    if (AskQuestion(GetText(68), GetText(69, name), MainForm()) != 6) return;
    // Only the customer's row: the preferences and reservations that name it stay.
    ExecuteSQL(QStringLiteral("DELETE FROM tbl_Clients WHERE ClientID=?"), {Variant(id)});
    m_List->Requery();
}

void CustomerList::btn_RemoveFilter_Click()
{
    SetFilter(QString());
}

void CustomerList::onKeyDown(int keyCode, int shift)
{
    if (keyCode == KeyF5) {
        BusyPointer busy;
        m_List->Requery();
    } else if (keyCode == KeyDelete) {
        btn_Delete_Click();
    }
    if (MainWindow* main = MainForm()) main->Form_KeyDown(keyCode, shift);
}

void CustomerList::SetFilter(const Variant& searchString, bool)
{
    SetFilter(searchString.text());
}

void CustomerList::SetFilter(const QString& vSearchString)
{
    const bool searching = !vSearchString.trimmed().isEmpty();
    QString condition;
    if (searching) {
        QStringList groups;
        for (const char* field : SearchFields)
            groups << BuildSearchCondition(QLatin1String(field) + QStringLiteral(" like"), vSearchString,
                                           QStringLiteral("@@AND@@"), QStringLiteral("%"));
        condition = groups.join(QStringLiteral(" OR "));
    }
    m_picSearch->setVisible(searching);

    m_List->setAutoRedraw(false);
    m_List->setInitSQLWhere(condition);
    m_List->setUseDefaultSQLWhere(true);
    m_List->setSQLSelect(Select);
    m_List->ChangeRecordset();

    if (searching && m_List->RecordCount() == 0) {
        m_picSearch->setVisible(false);
        ShowInfo(GetText(70), GetText(71, vSearchString), MainForm());
        SetFilter(QString());
        return;
    }
    m_List->setAutoRedraw(true);
    m_List->Refresh();
}

} // namespace tbn
