#include "window_test_support.h"

#include <QApplication>
#include <QDesktopServices>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>

namespace wuge::testing {

using namespace Qt::Literals::StringLiterals;

void typeText(QWidget& widget, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&widget, &event);
}

QString shownToolTip(const QString& tip) {
    if (!Qt::mightBeRichText(tip)) {
        return tip;
    }
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

ModalBoxWatcher::ModalBoxWatcher() {
    connect(&timer_, &QTimer::timeout, this, &ModalBoxWatcher::closeBox);
    timer_.start(10);
}

void ModalBoxWatcher::closeBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
        return;
    }
    const auto* informative = box->findChild<QLabel*>(u"qt_msgbox_informativelabel"_s);
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    boxes_.push_back({box->windowTitle(), box->text(), box->icon(), box->textFormat(),
                      box->standardButtons(), box->windowIcon().availableSizes(),
                      box->informativeText(),
                      informative != nullptr ? informative->textFormat() : Qt::PlainText,
                      ok != nullptr ? ok->text() : QString()});
    if (ok != nullptr) {
        ok->click();
    } else {
        box->reject();
    }
}

BrowserRecorder::BrowserRecorder() {
    QDesktopServices::setUrlHandler(u"http"_s, this, "open");
}

BrowserRecorder::~BrowserRecorder() {
    QDesktopServices::unsetUrlHandler(u"http"_s);
}

void BrowserRecorder::open(const QUrl& url) {
    opened_.push_back(url);
}

} // namespace wuge::testing
