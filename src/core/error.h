#pragma once

#include <QString>
#include <stdexcept>

namespace vantrel {

// What went wrong in the database engine, the archive library or the file system, as
// their own result codes tell it. `None` marks a message of the program's own (a
// conversion message, a refusal), shown as it stands.
enum class Failure {
    None,
    Database, // an engine error of no kind below
    Locked,
    DiskFull,
    ReadOnly,
    CannotOpen,
    NotADatabase,
    Damaged,
    MissingTable,
    MissingColumn,
    Archive, // an archive error of no kind below
    NotAZip,
    DamagedArchive,
    Encrypted,
    CannotRead,
    CannotWrite,
    TemporaryFile,
    FileExists,
};

// The one error type of the program. A command that meets it stops where it is; its
// boundary shows it in the "Erreur" box (see shownText) and the program goes on.
class Error : public std::runtime_error {
public:
    // A message of the program's own, in French.
    explicit Error(const QString& message);
    // An engine's error: its kind and the engine's own text, kept whole.
    Error(Failure failure, const QString& engineText);

    QString message() const { return message_; } // the text as it came
    Failure failure() const { return failure_; }

private:
    QString message_;
    Failure failure_ = Failure::None;
};

// A text that had to be a number and was not.
class ConversionError : public Error {
public:
    using Error::Error;
};

// The French sentence that leads the box of an engine error of this kind (empty for
// None).
QString failureSentence(Failure failure);

// What the "Erreur" box shows for an error: a message of the program's own as it
// stands; an engine's error as the French sentence of its kind with the engine's text
// on a line of its own, so that nothing of it is lost; any other exception its text.
QString shownText(const std::exception& error);

} // namespace vantrel
