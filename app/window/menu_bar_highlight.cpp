#include "menu_bar_highlight.h"

#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace wuge {

namespace {

// The item that the bar calls current is drawn as the style draws a pressed one.
class MenuBarItemStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarItem && (option->state & State_Selected) != 0) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem chosen = *item;
                chosen.state |= State_Sunken;
                QProxyStyle::drawControl(element, &chosen, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

void highlightMenuBarItems(QMenuBar& bar) {
    auto* style = new MenuBarItemStyle;
    style->setParent(&bar);
    bar.setStyle(style);
}

} // namespace wuge
