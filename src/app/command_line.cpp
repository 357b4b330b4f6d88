/*
 * Turns the program's arguments into a CommandLine in two stages. A single pass sorts each
 * argument into an export option, the quote flag, help or a bare value, and refuses an unknown
 * "--" option at once. The rules follow: help wins over everything else, two different exports are
 * refused, --devis needs --export-pdf, and an export needs exactly three non-blank values, read as
 * database, number and file. fileToOpen separately resolves the company file of a desktop start,
 * and usageText hands back the help text.
 */
#include "app/command_line.h"

#include "app/messages.h"

#include <QDir>
#include <QUrl>
#include <algorithm>

namespace vantrel::app {

namespace {

// Options are matched whole and case-sensitively, so "--Export-pdf" counts as an unknown option.
const QString exportOption = QStringLiteral("--export-pdf");
const QString xmlOption = QStringLiteral("--facturx-xml");
const QString facturxOption = QStringLiteral("--export-facturx");
const QString quoteOption = QStringLiteral("--devis");
const QString helpOption = QStringLiteral("--help");
const QString shortHelpOption = QStringLiteral("-h");

// Every refusal carries its reason followed by the pointer to the help on a new line; the other
// fields keep their defaults.
CommandLine refused(const QString& reason) {
    CommandLine command;
    command.mode = CommandLine::Mode::Refused;
    command.error = reason + QLatin1Char('\n') + messages::seeHelp;
    return command;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    struct Export {
        QString option;
        CommandLine::Mode mode;
        QString fileArgument;
    };
    // The order of this list sets the order in which two conflicting exports are named, and
    // fileArgument names the third value when it is missing.
    const QList<Export> exports{
        {exportOption, CommandLine::Mode::ExportPdf, messages::pdfArgument},
        {xmlOption, CommandLine::Mode::FacturxXml, messages::xmlArgument},
        {facturxOption, CommandLine::Mode::ExportFacturx, messages::pdfArgument}};

    QStringList asked;
    bool quote = false;
    bool help = false;
    QStringList values;
    for (const QString& argument : arguments) {
        const auto known = std::find_if(exports.begin(), exports.end(),
                                        [&](const Export& e) { return e.option == argument; });
        if (known != exports.end()) {
            // Repeating the same export option counts once, so "--export-pdf --export-pdf" is not
            // refused as two exports.
            if (!asked.contains(known->option))
                asked << known->option;
        } else if (argument == quoteOption) {
            quote = true;
        } else if (argument == helpOption || argument == shortHelpOption) {
            help = true;
        } else if (argument.startsWith(QLatin1String("--"))) {
            // The refusal comes straight from the loop, so an unknown option is refused even when
            // --help is also given.
            return refused(messages::unknownOption.arg(argument));
        } else {
            values << argument;
        }
    }

    CommandLine command;
    // Help is chosen only after the whole loop, and then overrides any export, quote flag or
    // values.
    if (help) {
        command.mode = CommandLine::Mode::Help;
        return command;
    }
    // Named in the order of the help, whatever the order they were typed in.
    QList<Export> chosen;
    for (const Export& e : exports)
        if (asked.contains(e.option))
            chosen << e;
    // For example, "--export-facturx --export-pdf" names --export-pdf first and --export-facturx
    // second, the order of the list above.
    if (chosen.size() > 1)
        return refused(messages::twoExports.arg(chosen[0].option, chosen[1].option));
    // A quote can only be written as a plain PDF, so "--devis" alone and "--devis --facturx-xml"
    // are both refused.
    if (quote && (chosen.isEmpty() || chosen[0].mode != CommandLine::Mode::ExportPdf))
        return refused(messages::quoteWithoutExport);
    // With no export, the result is Window mode and any bare values are dropped.
    if (chosen.isEmpty())
        return command;
    const Export& one = chosen[0];
    // The message lists only the values still missing: two values given with --facturx-xml leave
    // just the XML file named, and none at all names all three.
    if (values.size() < 3)
        return refused(messages::missingArguments.arg(
            one.option,
            QStringList{messages::databaseArgument, messages::numberArgument, one.fileArgument}
                .mid(values.size())
                .join(QStringLiteral(", "))));
    // Only the first surplus value is named, even when several are given.
    if (values.size() > 3)
        return refused(messages::extraArgument.arg(values[3]));
    // A value made only of spaces is refused like an empty one.
    for (const QString& value : values)
        if (value.trimmed().isEmpty())
            return refused(messages::emptyArgument.arg(one.option));
    command.mode = one.mode;
    command.kind = quote ? output::DocumentKind::Quote : output::DocumentKind::Invoice;
    command.database = values[0];
    command.number = values[1];
    command.pdf = values[2];
    return command;
}

// Empty arguments and any argument starting with '-' are skipped; the first remaining one is taken
// even when later ones follow.
QString fileToOpen(const QStringList& arguments, const QString& currentDir) {
    for (const QString& argument : arguments) {
        if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')))
            continue;
        QString path = argument;
        // The prefix is matched in any case, and toLocalFile decodes the %XX escapes; a URL that
        // does not name a local file keeps the raw argument as its path.
        if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
            QUrl url(argument);
            // "file://localhost/..." names this machine, as "file:///..." does.
            if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
                url.setHost(QString());
            if (url.isLocalFile())
                path = url.toLocalFile();
        }
        // Relative paths are resolved against currentDir and absolute ones are kept; cleanPath
        // then folds "." and "..", so "docs/../a.vtdb" in "/home/u" becomes "/home/u/a.vtdb".
        return QDir::cleanPath(QDir(currentDir).absoluteFilePath(path));
    }
    return {};
}

QString usageText() {
    return messages::usage;
}

} // namespace vantrel::app
