#pragma once

#include <QColor>
#include <QStringView>

class QWidget;

namespace wuge {

// The window's design names its colours as the Windows toolkit does: system colours such as
// clInactiveCaptionText and fixed colours such as clRed. A system colour is rendered with its
// value in the default scheme of Windows XP ("Windows XP style", blue), the desktop the window
// was designed on, not with the colours of the desktop it runs on:
//
//   clInactiveBorder       COLOR_INACTIVEBORDER       212, 208, 200  window background
//   clInactiveCaptionText  COLOR_INACTIVECAPTIONTEXT  216, 228, 248  boxes, edits, button, memo
//   clBtnShadow            COLOR_BTNSHADOW            172, 168, 153  panel shadow, flat borders
//   clWindow               COLOR_WINDOW               255, 255, 255  drop-down background
//   clWindowText           COLOR_WINDOWTEXT             0,   0,   0  name panel text
//
// The fixed colours are clBlack, clWhite, clRed and clBlue.
//
// Throws std::invalid_argument for a name outside this table, a mistake in the design.
QColor vclColour(QStringView name);

// Applies the design properties of `root` and of every widget inside it: "color", the
// background, and "fontColor", the text. Widgets without them take their parent's colours.
void applyDesignColours(QWidget& root);

} // namespace wuge
