#include "controls/ControlArray.h"
#include "ControlsFixture.h"
#include "controls/ImageButton.h"
#include "platform/Errors.h"

using namespace tbn;

namespace {

class ControlArrayTest : public test::ControlsFixture
{
};

// A pick list: a hidden template element 0, elements loaded at run time for the entries.
TEST_F(ControlArrayTest, LoadedElementsStartAsCopiesOfElementZero)
{
    auto* zero = new ImageButton(form);
    zero->setObjectName("btn_Select");
    zero->setGeometry(22, 61, 335, 52);
    zero->setCaption("Vorlage");
    zero->setMargins("6;6;6;11");
    zero->setCaptionColor2(0xEBEFF7);
    zero->setClickSound(0);
    zero->setPictures("Time/time0");
    zero->hide();

    auto* one = loadElement(zero, 1);
    EXPECT_EQ(one->objectName(), "btn_Select");
    EXPECT_EQ(controlIndex(zero), 0);
    EXPECT_EQ(controlIndex(one), 1);
    EXPECT_EQ(one->parentWidget(), form);
    EXPECT_EQ(one->geometry(), QRect(22, 61, 335, 52));
    EXPECT_FALSE(one->isVisibleTo(form));
    EXPECT_EQ(one->Caption(), "Vorlage");
    EXPECT_EQ(one->Margins(), "6;6;6;11");
    EXPECT_EQ(one->CaptionColor2(), 0xEBEFF7u);
    EXPECT_EQ(one->ClickSound(), 0);
    EXPECT_EQ(one->MouseInSound(), 2);
    EXPECT_EQ(one->Picture().toImage(), zero->Picture().toImage());
    EXPECT_EQ(one->PictureActive().toImage(), zero->PictureActive().toImage());
    EXPECT_EQ(one->PictureNormal().toImage(), zero->PictureNormal().toImage());
    // Elements are separate controls.
    one->setCaption("Ganzer Tag");
    EXPECT_EQ(zero->Caption(), "Vorlage");
}

TEST_F(ControlArrayTest, ElementsAreFoundByIndexWhereverTheyWereMoved)
{
    auto* zero = new ImageButton(form);
    zero->setObjectName("btn_Object");
    auto* one = loadElement(zero, 1);
    auto* three = loadElement(zero, 3);
    auto* tile = new QWidget(form);
    three->setParent(tile); // placed inside its tile
    EXPECT_EQ(highestIndex(zero), 3);
    EXPECT_EQ(highestIndex(one), 3);
    EXPECT_EQ(arrayElement(one, 3), three);
    EXPECT_EQ(arrayElement(three, 0), zero);
    EXPECT_EQ(arrayElement(zero, 2), nullptr);
    EXPECT_EQ(arrayElements(three), QList<QWidget*>({zero, one, three}));
    EXPECT_EQ(findControlArray(form, "btn_Object"), QList<QWidget*>({zero, one, three}));

    try {
        loadElement(zero, 3);
        ADD_FAILURE() << "loading an element twice must fail";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 360);
    }
    try {
        unloadElement(zero);
        ADD_FAILURE() << "element 0 cannot be unloaded";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 362);
    }
    unloadElement(one);
    EXPECT_EQ(arrayElements(zero), QList<QWidget*>({zero, three}));
    EXPECT_EQ(loadElement(zero, 1)->objectName(), "btn_Object");
}

// Arrays made in code without a template: the elements are siblings of one name.
TEST_F(ControlArrayTest, SiblingsOfOneNameFormAnArrayWithoutElementZero)
{
    for (int i = 1; i <= 8; ++i) {
        auto* b = new ImageButton(form);
        b->setObjectName("btn_Day");
        setControlIndex(b, i);
    }
    auto* single = new ImageButton(form);
    single->setObjectName("btn_OK");
    const QList<QWidget*> days = findControlArray(form, "btn_Day");
    ASSERT_EQ(days.size(), 8);
    EXPECT_EQ(controlIndex(days.first()), 1);
    EXPECT_EQ(highestIndex(days.first()), 8);
    EXPECT_EQ(controlIndex(arrayElement(days[2], 5)), 5);
    EXPECT_EQ(controlIndex(single), -1);
    EXPECT_TRUE(arrayElements(single).isEmpty());
    EXPECT_EQ(highestIndex(single), -1);
}

} // namespace
