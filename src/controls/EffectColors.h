#pragma once

#include <QColor>
#include <QtGlobal>

namespace tbn::effects {

// Colours of the shadow and the balloon tool tips are kept as OLE values: 0x00BBGGRR (red in the low
// byte), or, with the high bit set, a system colour whose index is in the low byte (0x8000000F button
// face). These helpers translate between such values and QColor for the two effect controls.

// The plain colour of an OLE value; a system colour comes from the application's palette.
QColor oleToQColor(quint32 oleColor);
// The OLE value (0x00BBGGRR) of a plain colour.
quint32 qColorToOle(const QColor& color);

} // namespace tbn::effects
