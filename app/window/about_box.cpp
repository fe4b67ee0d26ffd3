#include "about_box.h"

#include <QMessageBox>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

QString aboutText(const QString& authorEmail) {
    return u"姓名测试软件\r\n作者邮箱："_s + authorEmail;
}

void showAboutBox(const QString& authorEmail) {
    QMessageBox box(QMessageBox::Question, u"姓名测试"_s, aboutText(authorEmail), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText); // the address is a setting, never markup
    box.exec();
}

} // namespace wuge
