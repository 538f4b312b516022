/*
 * Gives every tab-view call an empty default and finds a loaded view by its form name.
 */
#include "TabView.h"

#include "dialogs/SharedForms.h"

#include <QWidget>

namespace tbn {

void TabView::ShowTimeBar(const Variant&, const Variant&) {}
void TabView::SetTimeFilter(bool) {}
void TabView::RefreshTimeBar() {}
void TabView::SetFilter(const Variant&, bool) {}
void TabView::RefreshTimeFilter() {}
void TabView::SetVenue() {}

TabView* FindTabView(const QString& formName)
{
    // The cast succeeds only for a widget that also derives from TabView.
    return dynamic_cast<TabView*>(LoadedForm(formName));
}

} // namespace tbn
