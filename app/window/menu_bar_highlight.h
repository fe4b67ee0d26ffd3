#pragma once

class QMenuBar;

namespace wuge {

// Draws the menu bar's item under the mouse, or reached by the keyboard, highlighted. Styles
// such as Fusion highlight only an item whose menu is open, and the items of this menu bar open
// no menu: without this the user cannot see which one Enter or a click would take.
void highlightMenuBarItems(QMenuBar& bar);

} // namespace wuge
