#include "PictureStore.h"

#include "controls/ControlArray.h"
#include "controls/ImageButton.h"
#include "controls/PictureBox.h"
#include "controls/Pictures.h"

#include <QCoreApplication>
#include <QPointer>

namespace tbn {
namespace {

constexpr QSize TimeButtonSize(64, 64);
constexpr QSize ObjectButtonSize(120, 72);

QPointer<PictureStore>& store()
{
    static QPointer<PictureStore> instance;
    return instance;
}

} // namespace

PictureStore::PictureStore()
{
    setObjectName(QStringLiteral("pics"));
    setAttribute(Qt::WA_DontShowOnScreen);
    for (int i = 0; i < int(m_time.size()); ++i)
        m_time[size_t(i)] = timeButton(QStringLiteral("pic_Time"), i, QStringLiteral("Time/time%1").arg(i));
    m_timeUser = timeButton(QStringLiteral("pic_TimeUser"), -1, QStringLiteral("Time/time_user"));
    m_objectOK = objectArray(QStringLiteral("pic_ObjectOK"), QStringLiteral("Object/ok"));
    m_objectSel = objectArray(QStringLiteral("pic_ObjectSel"), QStringLiteral("Object/sel"));
    m_objectNOK = objectArray(QStringLiteral("pic_ObjectNOK"), QStringLiteral("Object/nok"));
    m_objectNOKSel = objectArray(QStringLiteral("pic_ObjectNOKSel"), QStringLiteral("Object/noksel"));
    m_timeBarOpen = image(QStringLiteral("pic_TimeBarOpen"), QStringLiteral("TimeBar/open"));
    m_checked = image(QStringLiteral("img_Checked"), QStringLiteral("Check/checked"));
    m_unchecked = image(QStringLiteral("img_Unchecked"), QStringLiteral("Check/unchecked"));
    m_checkedList = image(QStringLiteral("img_CheckedList"), QStringLiteral("Check/checked_list"));
    m_uncheckedList = image(QStringLiteral("img_UncheckedList"), QStringLiteral("Check/unchecked_list"));
}

ImageButton* PictureStore::pic_Time(int index) const
{
    return index >= 0 && index < int(m_time.size()) ? m_time[size_t(index)] : nullptr;
}

ImageButton* PictureStore::element(const ObjectArray& array, int objectType)
{
    return objectType >= 1 && objectType <= ObjectTypes ? array[size_t(objectType - 1)] : nullptr;
}

ImageButton* PictureStore::timeButton(const QString& name, int index, const QString& stem)
{
    auto* button = new ImageButton(this);
    button->setObjectName(name);
    if (index >= 0) setControlIndex(button, index);
    button->resize(TimeButtonSize);
    button->setPictures(stem);
    button->hide();
    return button;
}

PictureStore::ObjectArray PictureStore::objectArray(const QString& name, const QString& stem)
{
    ObjectArray array{};
    for (int type = 1; type <= ObjectTypes; ++type) {
        auto* button = new ImageButton(this);
        button->setObjectName(name);
        setControlIndex(button, type);
        button->resize(ObjectButtonSize);
        button->setPictures(stem + QString::number(type));
        button->hide();
        array[size_t(type - 1)] = button;
    }
    return array;
}

PictureBox* PictureStore::image(const QString& name, const QString& picture)
{
    auto* box = new PictureBox(this);
    box->setObjectName(name);
    box->setAutoSize(true);
    box->setPicture(loadPicture(picture));
    box->hide();
    return box;
}

PictureStore& pics()
{
    QPointer<PictureStore>& instance = store();
    if (!instance) {
        static const bool cleanup = [] {
            qAddPostRoutine(UnloadPics); // widgets go before the application does
            return true;
        }();
        Q_UNUSED(cleanup);
        instance = new PictureStore;
    }
    return *instance;
}

void UnloadPics()
{
    delete store().data();
}

} // namespace tbn
