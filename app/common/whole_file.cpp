#include "whole_file.h"

#include <QSaveFile>

namespace wuge {

using namespace Qt::Literals::StringLiterals;

namespace {

QString problemOf(const QSaveFile& file) {
    // A full disk is named by Qt's error code; its own text may be English.
    if (file.error() == QFileDevice::ResourceError) {
        return QString::fromUtf16(kFullDiskProblem);
    }
    return file.errorString();
}

} // namespace

QString saveWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered: through Qt's buffer the bytes would reach the disk only at commit(), which in
    // Qt 6.4 renames the file over the old one even when that last write fails.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return problemOf(file);
    }
    if (file.write(bytes) != bytes.size()) {
        QString problem = problemOf(file);
        file.cancelWriting();
        return problem;
    }
    if (!file.commit()) {
        return problemOf(file);
    }
    return {};
}

} // namespace wuge
