#pragma once

#include <Qt>

class QKeyEvent;

namespace tbn {

// The program's controls speak the Windows key and mouse codes in their events: virtual-key codes (38 up,
// 40 down, 65 A, 116 F5, ...), the Shift state as a bit set (1 Shift, 2 Ctrl, 4 Alt) and the buttons as
// 1 left, 2 right, 4 middle. Qt's keys and buttons are translated at the widget's edge.

// The virtual-key code of a key event; 0 for a key without one.
int virtualKey(const QKeyEvent& event);
// The virtual-key code of a Qt key (letters and digits as their upper-case character, the number pad's
// digits 96 to 105 with keypad set).
int virtualKey(int qtKey, bool keypad = false);
int shiftState(Qt::KeyboardModifiers modifiers);
int mouseButton(Qt::MouseButton button);
int mouseButtons(Qt::MouseButtons buttons);
// The character code a key press delivers (KeyAscii): the typed character, or 13 for Enter, 27 for Escape,
// 8 for Backspace, 9 for Tab, 1 to 26 for Ctrl with a letter; 0 when the key types nothing.
int keyAscii(const QKeyEvent& event);

} // namespace tbn
