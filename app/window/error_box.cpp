#include "error_box.h"

#include "app/common/qt_text.h"
#include "reading/error_text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

namespace {

// The message in GBK, the text of every message of the system.
GbkString messageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return failureMessage(e);
    } catch (...) {
        return utf8ToGbk("未知错误");
    }
}

} // namespace

QString errorBoxTitle(const QString& executablePath) {
    const QString fileName = QFileInfo(executablePath).fileName();
    const QString stem = fileName.left(fileName.indexOf(u'.'));
    return stem.left(1) + stem.mid(1).toLower();
}

void showErrorBox(const std::exception_ptr& error, const QString& hint) {
    QMessageBox box(QMessageBox::Critical, errorBoxTitle(QCoreApplication::applicationFilePath()),
                    fromGbk(errorBoxText(messageOf(error))), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(hint);
    // The box gives its format to the main text only.
    if (auto* line = box.findChild<QLabel*>(u"qt_msgbox_informativelabel"_s)) {
        line->setTextFormat(Qt::PlainText);
    }
    box.exec();
}

void showWarningBox(const QString& text) {
    QMessageBox box(QMessageBox::Warning, u"注意"_s, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace wuge
