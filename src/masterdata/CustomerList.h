#pragma once

#include "main/TabView.h"

#include <QWidget>

namespace tbn {

class DbList;
class ImageButton;
class ListModel;
class PictureBox;

// The customer list "frm_Customers", the main window's third tab: the customers (tbl_Clients) ordered by
// last name in the list "dbl_Customers", with the buttons to add, edit and delete a customer, the four move
// buttons, and "btn_RemoveFilter" that drops the main window's search. "pic_Search" shows while a search
// filters the list. Every key that reaches the list goes on to the main window's key handling.
class CustomerList : public QWidget, public TabView
{
    Q_OBJECT

public:
    static constexpr int Width = 1024;
    static constexpr int Height = 668;

    explicit CustomerList(QWidget* parent = nullptr);

    // Opens the customer editor for that customer (0: a new one), always afresh: an editor that is open is
    // unloaded without saving first.
    Q_INVOKABLE void ShowCustomerID(int vCustomerID);
    // Filters the list by the words of the search text over nine fields (a field holding every word, else
    // any field holding any word); "" shows every customer. A search that finds nobody is reported and
    // undone.
    Q_INVOKABLE void SetFilter(const QString& vSearchString);
    void SetFilter(const Variant& searchString, bool clearSelected) override;

    DbList* list() const { return m_dbList; }

public slots:
    void btn_AddNew_Click();
    void btn_Edit_Click();
    void btn_Delete_Click();
    void btn_RemoveFilter_Click();

private:
    void Form_Load();
    // A row counts as chosen when the cursor is on a row and at least one row is selected.
    bool rowChosen() const;
    int cursorID() const;
    void onKeyDown(int keyCode, int shift);
    ImageButton* makeButton(const QString& name, const QString& caption, const QRect& geometry);

    DbList* m_dbList;
    ListModel* m_List;
    PictureBox* m_picSearch;
};

} // namespace tbn
