/*
 * Builds the program's error type, which keeps the QString message beside the std::runtime_error
 * text, and turns any exception into the text the error box shows. shownText uses failureSentence
 * to lead an engine error with the French sentence of its kind.
 */
#include "core/error.h"

#include "core/messages.h"

namespace vantrel {

Error::Error(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

Error::Error(Failure failure, const QString& engineText)
    : std::runtime_error(engineText.toStdString()), message_(engineText), failure_(failure) {}

QString failureSentence(Failure failure) {
    namespace m = messages::failures;
    switch (failure) {
    case Failure::None:
        return {};
    case Failure::Database:
        return m::database;
    case Failure::Locked:
        return m::locked;
    case Failure::DiskFull:
        return m::diskFull;
    case Failure::ReadOnly:
        return m::readOnly;
    case Failure::CannotOpen:
        return m::cannotOpen;
    case Failure::NotADatabase:
        return m::notADatabase;
    case Failure::Damaged:
        return m::damaged;
    case Failure::MissingTable:
        return m::missingTable;
    case Failure::MissingColumn:
        return m::missingColumn;
    case Failure::Archive:
        return m::archive;
    case Failure::NotAZip:
        return m::notAZip;
    case Failure::DamagedArchive:
        return m::damagedArchive;
    case Failure::Encrypted:
        return m::encrypted;
    case Failure::CannotRead:
        return m::cannotRead;
    case Failure::CannotWrite:
        return m::cannotWrite;
    case Failure::TemporaryFile:
        return m::temporaryFile;
    case Failure::FileExists:
        return m::fileExists;
    }
    // Reached only for a Failure value outside the named enumerators, such as one cast from an
    // integer; it is shown as a general engine error.
    return m::database;
}

QString shownText(const std::exception& error) {
    // Exceptions that are not Error, from the standard library or elsewhere, have only their
    // what() text, read as UTF-8.
    const auto* own = dynamic_cast<const Error*>(&error);
    if (!own)
        return QString::fromUtf8(error.what());
    QString sentence = failureSentence(own->failure());
    if (sentence.isEmpty())
        return own->message();
    // An engine error whose text is blank shows the sentence alone, so the box does not end on a
    // bare CR line.
    if (own->message().trimmed().isEmpty())
        return sentence;
    return sentence + QLatin1Char('\r') + own->message();
}

} // namespace vantrel
