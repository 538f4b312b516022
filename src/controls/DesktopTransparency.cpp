/*
 * Decides whether translucent windows can be shown, from a test override, the primary screen's
 * depth and whether the window system composites. A function-local static holds the override, so
 * setDesktopTransparencyOverride changes every later answer until it is reset to nullopt. On X11
 * the answer comes from asking the server whether the compositing-manager selection of the current
 * screen has an owner. Other platforms are judged by name alone.
 */
#include "controls/DesktopTransparency.h"

#include <QGuiApplication>
#include <QScreen>

#ifdef TBN_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace tbn {

namespace {

std::optional<bool>& overrideValue()
{
    static std::optional<bool> value;
    return value;
}

#ifdef TBN_HAVE_XCB
// An X11 desktop composites when some client owns the selection _NET_WM_CM_S<screen>.
bool x11Composites()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return false;
    xcb_connection_t* connection = x11->connection();
    int screenNumber = 0;
    // The screen number follows the last dot of DISPLAY: ":0.1" asks for _NET_WM_CM_S1, while ":0"
    // has no dot and keeps screen 0.
    if (const char* display = std::getenv("DISPLAY")) {
        const char* dot = nullptr;
        for (const char* p = display; *p; ++p)
            if (*p == '.') dot = p;
        if (dot && dot[1] >= '0' && dot[1] <= '9') screenNumber = std::atoi(dot + 1);
    }
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenNumber);
    // only_if_exists is 1, so a selection name no client ever created comes back as XCB_ATOM_NONE
    // and counts as no compositor; XCB replies are malloc'd, hence the free calls.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, name.size(), name.constData()), nullptr);
    if (!atom) return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    if (!owner) return false;
    const bool owned = owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}
#endif

bool windowSystemComposites()
{
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")) || platform == QLatin1String("windows") ||
        platform == QLatin1String("cocoa"))
        return true;
#ifdef TBN_HAVE_XCB
    if (platform == QLatin1String("xcb")) return x11Composites();
#endif
    // offscreen, minimal, vnc, linuxfb, eglfs and an X11 desktop we cannot ask: nothing blends windows.
    return false;
}

} // namespace

bool desktopShowsTransparency()
{
    if (overrideValue()) return *overrideValue();
    if (!qGuiApp) return false;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->depth() < 16) return false;
    return windowSystemComposites();
}

void setDesktopTransparencyOverride(std::optional<bool> value)
{
    overrideValue() = value;
}

} // namespace tbn
