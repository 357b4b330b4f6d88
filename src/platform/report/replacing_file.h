#pragma once

#include <QFile>
#include <QString>

namespace vantrel::report {

// A file written beside its final name and put in its place only once it is complete,
// so that a failed write leaves whatever file was there. The new file takes the
// permissions of the one it replaces; a link is written through to its target. Unlike
// QSaveFile it does not wait for the disk to confirm the data before the file is put in
// place: the documents written this way can be drawn again at any time, and that wait
// takes longer than drawing them.
class ReplacingFile {
public:
    explicit ReplacingFile(const QString& path);
    // Removes the partial file when commit() was not reached or failed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool open();
    QIODevice& device() { return partial_; }
    // Closes the partial file and renames it over the final name.
    bool commit();
    // Why open() or commit() failed.
    QString errorString() const { return error_; }

private:
    QString final_;
    QFile partial_;
    QString error_;
};

} // namespace vantrel::report
