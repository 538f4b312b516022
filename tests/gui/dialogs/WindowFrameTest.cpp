/*
 * Tests ShowModelessOver, which reparents a frameless window to an owner and shows it without
 * modality. The three OwnerPlacement values decide whether the form is centred over the owner on
 * adoption, on every later showing, or never. Without an owner the form shows unparented where it
 * stood, and a null form is only checked to return.
 */
#include "dialogs/WindowFrame.h"

#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

using namespace tbn;

namespace {

// A frameless window as the editors are, not yet owned by anyone.
QWidget* newForm()
{
    auto* form = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    form->resize(200, 100);
    form->move(5, 5);
    return form;
}

} // namespace

TEST(ShowModelessOver, TheOwnerAdoptsTheFormAndPlacesItAsAsked)
{
    struct Case
    {
        OwnerPlacement placement;
        bool centredWhenAdopted;
        bool centredWhenShownAgain;
    };
    const Case cases[] = {{OwnerPlacement::Keep, false, false},
                          {OwnerPlacement::CentreWhenAdopted, true, false},
                          {OwnerPlacement::CentreAlways, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.placement));
        QWidget owner;
        owner.setGeometry(100, 100, 600, 400);
        owner.show();
        QWidget* form = newForm();
        // The target is the owner's frame centre minus the form's own centre. A 200×100 form has
        // its rect centre at (99, 49).
        const QPoint centred = owner.frameGeometry().center() - form->rect().center();

        ShowModelessOver(form, &owner, c.placement);
        EXPECT_EQ(form->parentWidget(), &owner);
        EXPECT_TRUE(form->isWindow());
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->windowModality(), Qt::NonModal);
        EXPECT_EQ(form->pos(), c.centredWhenAdopted ? centred : QPoint(5, 5));

        // Shown again where the user left it.
        form->move(7, 7);
        ShowModelessOver(form, &owner, c.placement);
        EXPECT_EQ(form->parentWidget(), &owner);
        EXPECT_EQ(form->pos(), c.centredWhenShownAgain ? centred : QPoint(7, 7));
    }
}

TEST(ShowModelessOver, WithoutAnOwnerTheFormShowsOnItsOwnAndNoFormIsNothing)
{
    std::unique_ptr<QWidget> form(newForm());
    ShowModelessOver(form.get(), nullptr, OwnerPlacement::CentreAlways);
    EXPECT_EQ(form->parentWidget(), nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->pos(), QPoint(5, 5));
    // No expectation follows: the test only requires the call to return with a null form.
    ShowModelessOver(nullptr, form.get(), OwnerPlacement::CentreAlways);
}
