#pragma once

#include <QLabel>

namespace wuge {

// A picture that can be clicked. The picture is drawn unscaled from its top-left corner, so a
// picture larger than the control is cut off at the right and bottom edges.
class TImage : public QLabel {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace wuge
