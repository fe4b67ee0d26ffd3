#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <vector>

namespace wuge::testing {

// Types text into a widget as an input method commits it, which also works for Chinese text.
void typeText(QWidget& widget, const QString& text);

// The text that a tooltip shows: Qt draws one that looks like markup as rich text.
QString shownToolTip(const QString& tip);

// What a message box showed.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    Qt::TextFormat textFormat;
    QMessageBox::StandardButtons buttons;
    QList<QSize> iconSizes;  // of the icon in the box's title bar
    QString informativeText; // the line beneath the text
    Qt::TextFormat informativeFormat;
    QString okText; // what the OK button says
};

// While it exists, answers every modal message box with its OK button and records what it
// showed. Boxes run their own event loop, which is where the watcher's timer fires.
class ModalBoxWatcher : public QObject {
    Q_OBJECT

public:
    ModalBoxWatcher();

    const std::vector<ShownBox>& boxes() const { return boxes_; }

private:
    void closeBox();

    QTimer timer_;
    std::vector<ShownBox> boxes_;
};

// While it exists, receives the http addresses that would go to the browser.
class BrowserRecorder : public QObject {
    Q_OBJECT

public:
    BrowserRecorder();
    ~BrowserRecorder() override;

    const std::vector<QUrl>& opened() const { return opened_; }

public slots:
    void open(const QUrl& url);

private:
    std::vector<QUrl> opened_;
};

} // namespace wuge::testing
