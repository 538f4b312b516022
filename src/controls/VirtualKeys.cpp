/*
 * Translates Qt keys, modifiers and mouse buttons into the Windows codes the controls' events
 * carry, and gives the KeyAscii character of a key press. The functions keep no state;
 * virtualKey(event) only reads the keypad flag and then looks the key up in the table of
 * virtualKey(int, bool), and keyAscii works apart from that table, on the key and its typed text.
 */
#include "VirtualKeys.h"

#include <QKeyEvent>

namespace tbn {

int virtualKey(int key, bool keypad)
{
    // Qt's values for the keys A to Z are their upper-case ASCII codes, as are the virtual keys,
    // so they pass unchanged.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key; // 65 .. 90
    // Digits keep their codes 48 to 57; with keypad set, 7 becomes 96 + 7 = 103.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? 96 + (key - Qt::Key_0) : key;
    // Function keys count up from 112, so F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Clear:
        return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Print:
        return 44;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Help:
        return 47;
    case Qt::Key_Meta:
        return 91;
    case Qt::Key_Menu:
        return 93;
    case Qt::Key_Asterisk:
        return keypad ? 106 : 187;
    case Qt::Key_Plus:
        return keypad ? 107 : 187;
    case Qt::Key_Minus:
        return keypad ? 109 : 189;
    case Qt::Key_Period:
        return keypad ? 110 : 190;
    case Qt::Key_Slash:
        return keypad ? 111 : 55; // Shift+7 on the German keyboard
    case Qt::Key_Comma:
        return 188;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    case Qt::Key_Udiaeresis:
        return 186;
    case Qt::Key_Odiaeresis:
        return 192;
    case Qt::Key_Adiaeresis:
        return 222;
    case Qt::Key_NumberSign:
        return 191;
    case Qt::Key_Less:
    case Qt::Key_Greater:
        return 226;
    case Qt::Key_ssharp:
        return 219;
    // Any key not listed gives 0.
    default:
        return 0;
    }
}

int virtualKey(const QKeyEvent& event)
{
    // Qt marks number-pad keys with KeypadModifier, which selects the 96 to 111 codes above.
    return virtualKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= 1;
    if (modifiers & Qt::ControlModifier) shift |= 2;
    if (modifiers & Qt::AltModifier) shift |= 4;
    return shift;
}

int mouseButton(Qt::MouseButton button)
{
    // One button at a time; a button other than left, right or middle gives 0.
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int mouseButtons(Qt::MouseButtons buttons)
{
    // Buttons held together add up as bits: left and right give 3.
    int result = 0;
    if (buttons & Qt::LeftButton) result |= 1;
    if (buttons & Qt::RightButton) result |= 2;
    if (buttons & Qt::MiddleButton) result |= 4;
    return result;
}

int keyAscii(const QKeyEvent& event)
{
    // These keys are settled before the Ctrl test, so Ctrl+Enter still gives 13; Ctrl+M also gives
    // 13 through the letter rule below.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    default:
        break;
    }
    // Ctrl with a letter gives its control character (Ctrl+A is 1), as on Windows.
    if ((event.modifiers() & Qt::ControlModifier) && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return event.key() - Qt::Key_A + 1;
    // Otherwise the code is the first UTF-16 unit of the typed text, so a character beyond the
    // basic plane gives only its high surrogate.
    const QString text = event.text();
    // A key whose event carries no text gives 0.
    if (text.isEmpty()) return 0;
    return text.at(0).unicode();
}

} // namespace tbn
