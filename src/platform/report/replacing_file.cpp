#include "platform/report/replacing_file.h"

#include "platform/report/messages.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

namespace vantrel::report {

ReplacingFile::ReplacingFile(const QString& path) : final_(path) {}

ReplacingFile::~ReplacingFile() {
    if (!partial_.fileName().isEmpty())
        partial_.remove();
}

bool ReplacingFile::open() {
    QFileInfo existing(final_);
    if (existing.isSymLink() && existing.exists())
        existing.setFile(existing.canonicalFilePath());
    if (existing.isDir()) {
        error_ = messages::targetIsFolder;
        return false;
    }
    if (existing.exists() && !existing.isWritable()) {
        error_ = messages::targetReadOnly;
        return false;
    }
    final_ = existing.filePath();
    // A name of its own beside the final one, created anew so that no other file is
    // written into; created like any new file, so that it gets the user's usual
    // permissions.
    for (int attempt = 0; attempt < 16; ++attempt) {
        partial_.setFileName(final_ +
                             QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8,
                                                       16, QLatin1Char('0')));
        if (partial_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (existing.exists())
                partial_.setPermissions(existing.permissions());
            return true;
        }
        if (!partial_.exists())
            break;
    }
    error_ = partial_.errorString();
    partial_.setFileName(QString());
    return false;
}

bool ReplacingFile::commit() {
    // An error met while writing is kept by the file until it is closed, not after.
    if (!partial_.flush() || partial_.error() != QFileDevice::NoError) {
        error_ = partial_.errorString();
        return false;
    }
    partial_.close();
    if (partial_.error() != QFileDevice::NoError) {
        error_ = partial_.errorString();
        return false;
    }
    // rename() puts the new file in place in one step, over the old one when there is one.
    if (std::rename(QFile::encodeName(partial_.fileName()).constData(),
                    QFile::encodeName(final_).constData()) != 0) {
        error_ = qt_error_string(errno);
        return false;
    }
    partial_.setFileName(QString());
    return true;
}

} // namespace vantrel::report
