#include "app/command_line.h"

#include "app/messages.h"

namespace vantrel::app {

namespace {

const QString exportOption = QStringLiteral("--export-pdf");
const QString xmlOption = QStringLiteral("--facturx-xml");
const QString quoteOption = QStringLiteral("--devis");
const QString helpOption = QStringLiteral("--help");
const QString shortHelpOption = QStringLiteral("-h");

CommandLine refused(const QString& reason) {
    CommandLine command;
    command.mode = CommandLine::Mode::Refused;
    command.error = reason + QLatin1Char('\n') + messages::seeHelp;
    return command;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    bool exportPdf = false;
    bool exportXml = false;
    bool quote = false;
    bool help = false;
    QStringList values;
    for (const QString& argument : arguments) {
        if (argument == exportOption) {
            exportPdf = true;
        } else if (argument == xmlOption) {
            exportXml = true;
        } else if (argument == quoteOption) {
            quote = true;
        } else if (argument == helpOption || argument == shortHelpOption) {
            help = true;
        } else if (argument.startsWith(QLatin1String("--"))) {
            return refused(messages::unknownOption.arg(argument));
        } else {
            values << argument;
        }
    }

    CommandLine command;
    if (help) {
        command.mode = CommandLine::Mode::Help;
        return command;
    }
    if (exportPdf && exportXml)
        return refused(messages::twoExports);
    if (!exportPdf) {
        if (quote)
            return refused(messages::quoteWithoutExport);
        if (!exportXml)
            return command;
    }
    if (values.size() < 3)
        return refused(
            (exportXml ? messages::missingXmlArguments : messages::missingArguments)
                .arg(QStringList{messages::databaseArgument, messages::numberArgument,
                                 exportXml ? messages::xmlArgument : messages::pdfArgument}
                         .mid(values.size())
                         .join(QStringLiteral(", "))));
    if (values.size() > 3)
        return refused(messages::extraArgument.arg(values[3]));
    for (const QString& value : values)
        if (value.trimmed().isEmpty())
            return refused(exportXml ? messages::emptyXmlArgument : messages::emptyArgument);
    command.mode = exportXml ? CommandLine::Mode::FacturxXml : CommandLine::Mode::ExportPdf;
    command.kind = quote ? output::DocumentKind::Quote : output::DocumentKind::Invoice;
    command.database = values[0];
    command.number = values[1];
    command.pdf = values[2];
    return command;
}

QString usageText() {
    return messages::usage;
}

} // namespace vantrel::app
