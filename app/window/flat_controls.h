#pragma once

#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// The flat-look controls of the window: thin subclasses of Qt's widgets that drop the 3D
// frames for one-pixel borders and take their colours from the window's design by the
// Windows colour names (see vcl_colours.h). The design sets them in main_window.ui.

namespace wuge {

// The background of an edit: the flat colour while it does not have the focus, the focused
// colour while it has; without a focused colour, the parent's colour.
// Colours are given by their Windows names. It follows the widget's focus by watching its events.
class FocusBackground : public QObject {
public:
    explicit FocusBackground(QWidget& widget);

    QString flatName() const { return flatName_; }
    void setFlat(const QString& name);
    QString focusedName() const { return focusedName_; }
    void setFocused(const QString& name);

    void apply(bool focused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& widget_;
    QString flatName_;
    QString focusedName_;
    QColor flat_;
    QColor focused_;
};

class TFlatEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString colorFlat READ colorFlat WRITE setColorFlat)
    Q_PROPERTY(QString colorFocused READ colorFocused WRITE setColorFocused)

public:
    explicit TFlatEdit(QWidget* parent = nullptr);

    QString colorFlat() const { return background_.flatName(); }
    void setColorFlat(const QString& name) { background_.setFlat(name); }
    QString colorFocused() const { return background_.focusedName(); }
    void setColorFocused(const QString& name) { background_.setFocused(name); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FocusBackground background_{*this};
};

class TFlatComboBox : public QComboBox {
    Q_OBJECT
    // The height of each row of the drop-down list, in pixels.
    Q_PROPERTY(int itemHeight READ itemHeight WRITE setItemHeight)

public:
    explicit TFlatComboBox(QWidget* parent = nullptr);

    int itemHeight() const { return itemHeight_; }
    void setItemHeight(int height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int itemHeight_ = 0;
};

class TFlatButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString colorBorder READ colorBorder WRITE setColorBorder)

public:
    explicit TFlatButton(QWidget* parent = nullptr);

    QString colorBorder() const { return colorBorder_; }
    void setColorBorder(const QString& name);

protected:
    // Draws the picture and the caption side by side, centred together; the caption is drawn
    // as it is, never with an "&" taken as a shortcut mark.
    void paintEvent(QPaintEvent* event) override;

private:
    QString colorBorder_;
    QColor border_;
};

// A panel shows one line of plain text centred in a one-pixel frame of its shadow colour.
class TFlatPanel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString colorShadow READ colorShadow WRITE setColorShadow)

public:
    explicit TFlatPanel(QWidget* parent = nullptr);

    QString colorShadow() const { return colorShadow_; }
    void setColorShadow(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString colorShadow_;
    QColor shadow_;
};

class TFlatMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString colorFlat READ colorFlat WRITE setColorFlat)
    Q_PROPERTY(QString colorFocused READ colorFocused WRITE setColorFocused)

public:
    explicit TFlatMemo(QWidget* parent = nullptr);

    QString colorFlat() const { return background_.flatName(); }
    void setColorFlat(const QString& name) { background_.setFlat(name); }
    QString colorFocused() const { return background_.focusedName(); }
    void setColorFocused(const QString& name) { background_.setFocused(name); }

private:
    FocusBackground background_{*this};
};

// A frame of one-pixel lines around its controls. The window's flat group box has no caption,
// so none is drawn.
class TFlatGroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit TFlatGroupBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace wuge
