#pragma once

#include <QIcon>

namespace tbn {

// A picture a control shows (a column's icons, the sort arrows, the rating stars); a null icon is "none".
using Picture = QIcon;

} // namespace tbn
