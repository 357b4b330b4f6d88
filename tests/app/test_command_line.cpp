// "vantrel --export-pdf" run as a script would run it: the real program in a process of
// its own, under the C locale and without any display, its PDF read back by pdftotext.
#include "catalogue/customer_identity.h"
#include "catalogue/customers.h"
#include "core/line_items.h"
#include "einvoicing/facturx_xml.h"
#include "output/document_file.h"
#include "output/document_output.h"
#include "platform/single_instance.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace vantrel;

namespace {

// exitCode stays -1 when the run timed out or crashed, since vantrel returns the Run without
// filling it in those cases.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program built next to the tests, in the build's bin folder.
QString program() {
    return QDir(testing::binDir()).filePath(QStringLiteral("vantrel"));
}

// With -layout, text keeps its columns on one line, and "-" sends it to standard output. A failed
// extraction gives an empty string, so every later contains check fails instead of passing against
// stale text.
QString pdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return process.exitCode() == 0 ? QString::fromUtf8(process.readAllStandardOutput()) : QString();
}

// Written to a destination before a run, so a test can tell a file that was replaced from one that
// was left untouched.
const QByteArray previousPdf = "%PDF-1.4 the export of yesterday\n";

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DocumentFile> file;
    // Used as XDG_CONFIG_HOME for each run, so any settings the program saves land here and the
    // tests can check that the folder stays empty.
    QTemporaryDir config;

    // A path inside the temporary folder of the current document file.
    QString inFolder(const QString& name) const { return file->dir.filePath(name); }

    // The program with nothing of the test's desktop: no display, no platform chosen,
    // the C locale (a point for decimals) and a settings folder of its own.
    Run vantrel(const QStringList& arguments) {
        // Starts from the test's own environment and then takes away what would let the program
        // find a display or a language of the desktop.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        // The program's configuration is kept away from the user's real settings.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        QProcess process;
        process.setProcessEnvironment(environment);
        // Relative paths in the arguments resolve against the document file's folder.
        process.setWorkingDirectory(file->dir.path());
        process.start(program(), arguments);
        Run run;
        // Allows up to two minutes. A timeout or a crash returns the empty Run, so the exit code
        // check fails with -1.
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
            return run;
        run.exitCode = process.exitCode();
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // Replaces {db} with the company file's path and {dir} with its folder. The list is taken by
    // value, so the data rows stay unchanged.
    QStringList expand(QStringList arguments) const {
        for (QString& a : arguments) {
            a.replace(QLatin1String("{db}"), file->path);
            a.replace(QLatin1String("{dir}"), file->dir.path());
        }
        return arguments;
    }

    // Invoice 7 made ready for electronic invoicing (its buyer in the catalogue with a
    // SIREN); returns the structured invoice the domain writes for it.
    QByteArray invoiceSevenWithIdentifiedBuyer() {
        // A catalogue customer with the same name and address as invoice 7.
        catalogue::insertCustomer(file->dqd,
                                  {"CL001", "Société Hôtelière du Lac",
                                   "4, quai des Brotteaux\r\n69006 Lyon", "", "", "", ""});
        // The identity is read back right after the insert, then given a SIREN, which also serves
        // as the electronic address.
        catalogue::CustomerIdentity buyer = *catalogue::readCustomerIdentity(file->dqd, "CL001");
        buyer.siren = "404483030";
        buyer.electronicAddress = buyer.siren;
        catalogue::writeCustomerIdentity(file->dqd, "CL001", buyer);
        // The expected bytes come from the domain code reading the same file the program will
        // open, so the comparison does not depend on a hand-written XML.
        return einvoicing::facturxXml(*einvoicing::readFacturxInvoice(file->dqd, "7"));
    }

private Q_SLOTS:
    // pdftotext is needed by every PDF check, so without it the whole test case is skipped.
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        // The program must already be built; the test does not build it.
        QVERIFY(QFileInfo(program()).isExecutable());
        QVERIFY(config.isValid());
    }

    void init() {
        // A fresh company file for each test, so no run can see what an earlier run wrote.
        file = std::make_unique<testing::DocumentFile>();
        file->fullCompany();
        const MoneyFormat euros =
            MoneyFormat::fromSettings(QStringLiteral("2"), QStringLiteral("€"));
        // Invoice 7 has 1 × 1250 at 20,00 and 3 × 45 at 10,00. That gives 1250 + 135 = 1385,00 €
        // before tax, and 250 + 13,50 of VAT, so 1648,50 € in all.
        file->invoice(
            QStringLiteral("7"), QStringLiteral("Société Hôtelière du Lac"),
            QStringLiteral("4, quai des Brotteaux\r\n69006 Lyon"),
            writeLineItems({makeLineItem(QStringLiteral("PORTE"),
                                         QStringLiteral("Porte d'entrée en chêne massif"),
                                         QStringLiteral("1"), 1250, QStringLiteral("20,00"), euros),
                            makeLineItem(QStringLiteral("POSE"), QStringLiteral("Pose et réglage"),
                                         QStringLiteral("3"), 45, QStringLiteral("10,00"), euros)}),
            QStringLiteral("Merci de votre confiance."));
        // Quote 3 has one line of 4800 at 20,00, which gives 4800 × 1,2 = 5760,00 € in all.
        file->quote(QStringLiteral("3"), QStringLiteral("Mme Élise Garnier"),
                    QStringLiteral("18, chemin des Vignes\r\n69400 Gleizé"),
                    writeLineItems({makeLineItem(
                        QStringLiteral("ESC"), QStringLiteral("Escalier quart tournant"),
                        QStringLiteral("1"), 4800, QStringLiteral("20,00"), euros)}));
        // Invoice 8 stores "abc €" as its amounts, so the export fails when it converts the
        // number.
        file->invoice(QStringLiteral("8"), QStringLiteral("Client au montant abîmé"), QString(),
                      testing::storedItem(QStringLiteral("X"), QStringLiteral("Ligne"),
                                          QStringLiteral("1"), QStringLiteral("abc €"),
                                          QStringLiteral("abc €"), QStringLiteral("20,00")));
        // A plain text file with the database extension, used for the "not a database" refusal.
        QFile text(inFolder(QStringLiteral("notes.vtdb")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Ceci est un texte, pas une base de données.\n");
        text.close();
        // An existing folder used as a destination that cannot be written as a file, and as the
        // target folder of the relative-path row.
        QDir(file->dir.path()).mkdir(QStringLiteral("rendu"));
    }

    void exports_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("expected");

        // Text the exported invoice must contain: the number printed on three digits, the buyer,
        // an item, the totals worked out in init, and the company's name from fullCompany.
        const QStringList invoice = {QStringLiteral("Facture"),
                                     QStringLiteral("007"),
                                     QStringLiteral("Société Hôtelière du Lac"),
                                     QStringLiteral("Porte d'entrée en chêne massif"),
                                     QStringLiteral("1385,00 €"),
                                     QStringLiteral("1648,50 €"),
                                     QStringLiteral("Menuiserie Lefèvre & Fils")};
        QTest::newRow("invoice") << QStringList{"--export-pdf", "{db}", "7", "{dir}/f.pdf"}
                                 << invoice;
        // "007" is read as number 7.
        QTest::newRow("the number as printed")
            << QStringList{"--export-pdf", "{db}", "007", "{dir}/f.pdf"} << invoice;
        // The --devis option is accepted after the positional arguments.
        QTest::newRow("quote, option last")
            << QStringList{"--export-pdf", "{db}", "3", "{dir}/f.pdf", "--devis"}
            << QStringList{"Devis", "003", "Mme Élise Garnier", "Escalier quart tournant",
                           "5760,00 €"};
        // Both paths are relative to the working directory, and the output name holds spaces and
        // non-ASCII letters.
        QTest::newRow("relative paths")
            << QStringList{"--export-pdf", "documents.vtdb", "7", "rendu/Facture 7 – été.pdf"}
            << invoice;
    }

    // The PDF is written, replacing what was there, the run says nothing and leaves no
    // remembered value behind.
    void exports() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, expected);
        const QStringList expanded = expand(arguments);
        // filePath leaves an absolute path as it is and resolves a relative one against the
        // folder, which is the program's working directory.
        const QString pdf = QDir(file->dir.path()).filePath(expanded[3]);
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(previousPdf);
        old.close();

        const Run run = vantrel(expanded);
        // A successful run writes nothing to standard error.
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QString text = pdfText(pdf);
        for (const QString& piece : expected)
            QVERIFY2(text.contains(piece),
                     qPrintable(piece + QStringLiteral(" missing in:\n") + text));
        // The old content is gone, so the file was replaced and not appended to.
        QVERIFY(!text.contains(QLatin1String("yesterday")));
        // No remembered value, such as a last folder or recent file, was written to the
        // configuration folder.
        QCOMPARE(QDir(config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
        // The intermediate page file is not left beside the database.
        QVERIFY(!QFileInfo::exists(inFolder(QStringLiteral("vantr-temp.ndr"))));
    }

    // The same document as the export command of the window makes.
    void sameAsTheExportCommand() {
        const Run run = vantrel({QStringLiteral("--export-pdf"), file->path, QStringLiteral("7"),
                                 inFolder(QStringLiteral("cli.pdf"))});
        QCOMPARE(run.exitCode, 0);
        output::ReportRequest request;
        request.number = QStringLiteral("7");
        request.templatePath = QDir(testing::binDir()).filePath(QStringLiteral("facture.rav"));
        request.money = MoneyFormat::fromSettings(QStringLiteral("2"), QStringLiteral("€"));
        // The function the window's export command uses, with the same template, the same money
        // format and its own intermediate page file.
        output::exportDocument(file->dqd, request, inFolder(QStringLiteral("window.pdf")),
                               inFolder(QStringLiteral("page.ndr")));
        const QString expected = pdfText(inFolder(QStringLiteral("window.pdf")));
        QVERIFY(expected.contains(QStringLiteral("Porte d'entrée")));
        // The texts pdftotext extracts from the two files are compared.
        QCOMPARE(pdfText(inFolder(QStringLiteral("cli.pdf"))), expected);
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");

        const QString pdf = QStringLiteral("{dir}/f.pdf");
        QTest::newRow("missing file")
            << QStringList{"--export-pdf", "{dir}/absent.vtdb", "7", pdf} << pdf << 1
            << QStringLiteral("Le fichier de base de données « {dir}/absent.vtdb » "
                              "n'existe pas.");
        QTest::newRow("unknown number")
            << QStringList{"--export-pdf", "{db}", "99", pdf} << pdf << 1
            << QStringLiteral("La facture n° 99 n'existe pas dans « {db} ».");
        // 3 is a quote, so without --devis it is looked up among the invoices and not found.
        QTest::newRow("a quote's number without --devis")
            << QStringList{"--export-pdf", "{db}", "3", pdf} << pdf << 1
            << QStringLiteral("La facture n° 3 n'existe pas dans « {db} ».");
        // --devis is also accepted before --export-pdf.
        QTest::newRow("an invoice's number with --devis")
            << QStringList{"--devis", "--export-pdf", "{db}", "7", pdf} << pdf << 1
            << QStringLiteral("Le devis n° 7 n'existe pas dans « {db} ».");
        QTest::newRow("not a database")
            << QStringList{"--export-pdf", "{dir}/notes.vtdb", "7", pdf} << pdf << 1
            << QStringLiteral("Le fichier « {dir}/notes.vtdb » n'est pas une base "
                              "de données Vantrel.");
        QTest::newRow("an amount that is not a number")
            << QStringList{"--export-pdf", "{db}", "8", pdf} << pdf << 1
            << QStringLiteral("L'exportation en PDF a échoué : 'abc' n'est pas une valeur en "
                              "virgule flottante "
                              "correcte");
        // The destination's folder does not exist, so refusals writes no old file there.
        QTest::newRow("destination in a missing folder")
            << QStringList{"--export-pdf", "{db}", "7", "{dir}/absent/f.pdf"}
            << QStringLiteral("{dir}/absent/f.pdf") << 1
            << QStringLiteral(
                   "L'exportation en PDF a échoué : Le fichier PDF « {dir}/absent/f.pdf » ne peut "
                   "pas être écrit");
        // The file checked for the old bytes is f.pdf; the folder rendu must survive, which
        // refusals checks on its last line.
        QTest::newRow("destination is a folder")
            << QStringList{"--export-pdf", "{db}", "7", "{dir}/rendu"} << pdf << 1
            << QStringLiteral("L'exportation en PDF a échoué : Le fichier PDF « {dir}/rendu » ne "
                              "peut pas être "
                              "écrit");
        QTest::newRow("unknown option")
            << QStringList{"--export-pdf", "{db}", "7", pdf, "--couleur"} << pdf << 2
            << QStringLiteral("Option inconnue : « --couleur ».\nTapez « vantrel "
                              "--help » pour la liste des options.");
        QTest::newRow("missing argument")
            << QStringList{"--export-pdf", "{db}", "7"} << pdf << 2
            << QStringLiteral(
                   "Il manque des arguments à « --export-pdf » : le fichier PDF à écrire.");
        QTest::newRow("no argument at all")
            << QStringList{"--export-pdf"} << pdf << 2
            << QStringLiteral(
                   "Il manque des arguments à « --export-pdf » : la base de données, le numéro du "
                   "document, le fichier PDF à écrire.");
        QTest::newRow("one argument too many")
            << QStringList{"--export-pdf", "{db}", "7", pdf, "8"} << pdf << 2
            << QStringLiteral("Argument en trop : « 8 ».");
        const QString xml = QStringLiteral("{dir}/f.xml");
        // Both missing identifiers of the buyer are listed, one per line.
        QTest::newRow("structured invoice lacking the customer's identifiers")
            << QStringList{"--facturx-xml", "{db}", "7", xml} << xml << 1
            << QStringLiteral(
                   "La facture n° 7 ne peut pas être exportée en facture électronique : "
                   "il manque\n- SIREN du client (fiche du client, cadre Identification)\n"
                   "- Adresse électronique du client (fiche du client, cadre "
                   "Identification)\n");
        QTest::newRow("structured invoice of a quote's number")
            << QStringList{"--facturx-xml", "{db}", "3", xml} << xml << 1
            << QStringLiteral("La facture n° 3 n'existe pas dans « {db} ».");
        QTest::newRow("structured invoice without its file")
            << QStringList{"--facturx-xml", "{db}", "7"} << xml << 2
            << QStringLiteral(
                   "Il manque des arguments à « --facturx-xml » : le fichier XML à écrire.");
        QTest::newRow("both exports at once")
            << QStringList{"--facturx-xml", "--export-pdf", "{db}", "7", xml} << xml << 2
            << QStringLiteral("Les options « --export-pdf » et « --facturx-xml » ne s'emploient "
                              "pas ensemble.");
        // Only the start of stderr is compared, so this row checks that the SIREN is the first
        // identifier reported missing.
        QTest::newRow("hybrid invoice lacking the customer's identifiers")
            << QStringList{"--export-facturx", "{db}", "7", pdf} << pdf << 1
            << QStringLiteral(
                   "La facture n° 7 ne peut pas être exportée en facture électronique : "
                   "il manque\n- SIREN du client (fiche du client, cadre Identification)\n");
        QTest::newRow("hybrid invoice without its file")
            << QStringList{"--export-facturx", "{db}", "7"} << pdf << 2
            << QStringLiteral(
                   "Il manque des arguments à « --export-facturx » : le fichier PDF à écrire.");
        QTest::newRow("hybrid invoice of a quote")
            << QStringList{"--devis", "--export-facturx", "{db}", "3", pdf} << pdf << 2
            << QStringLiteral("L'option « --devis » ne s'emploie qu'avec « --export-pdf ».");
        QTest::newRow("hybrid and plain exports at once")
            << QStringList{"--export-facturx", "--export-pdf", "{db}", "7", pdf} << pdf << 2
            << QStringLiteral("Les options « --export-pdf » et « --export-facturx » ne "
                              "s'emploient pas ensemble.");
        // --devis on its own is a usage error even without a document.
        QTest::newRow("--devis alone")
            << QStringList{"--devis"} << pdf << 2
            << QStringLiteral("L'option « --devis » ne s'emploie qu'avec « --export-pdf ».");
    }

    // A French reason on stderr, a non-zero exit, and the previous file untouched with
    // nothing left beside it.
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, destination);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QString target = expand({destination}).front();
        // An old file is placed only where its folder exists; a destination in a missing folder
        // has no file to protect.
        const bool folderExists = QFileInfo(target).dir().exists();
        if (folderExists) {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(previousPdf);
        }
        // The folder's entries before the run, used to show that a failed run leaves no partial or
        // temporary file.
        const QStringList before =
            QDir(file->dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);

        const Run run = vantrel(expand(arguments));
        QCOMPARE(run.exitCode, exitCode);
        // Only the start of stderr is checked, so details after the reason do not matter.
        QVERIFY2(run.err.startsWith(expand({message}).front()), qPrintable(run.err));
        // Nothing goes to standard output, even on failure.
        QCOMPARE(run.out, QString());
        if (folderExists)
            QCOMPARE(testing::fileBytes(target), previousPdf);
        QCOMPARE(
            QDir(file->dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
            before);
        // A folder given as the destination is not removed or replaced.
        QVERIFY(QFileInfo(inFolder(QStringLiteral("rendu"))).isDir());
    }

    void formats_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        // A file carrying an older version stamp.
        QTest::newRow("previous format")
            << QStringLiteral(
                   "CREATE TABLE Invoices (Num TEXT); CREATE TABLE VerInfo (VerNum TEXT);"
                   "INSERT INTO VerInfo VALUES ('vantr10');")
            << QStringLiteral("La base de données « %1 » a été créée avec la version antérieure : "
                              "ouvrez-la une "
                              "fois dans Vantrel pour la mettre à jour.");
        // A file with an Invoices table but no version table is also read as the previous format.
        QTest::newRow("previous format without stamp")
            << QStringLiteral("CREATE TABLE Invoices (Num TEXT);")
            << QStringLiteral("La base de données « %1 » a été créée avec la version antérieure : "
                              "ouvrez-la une "
                              "fois dans Vantrel pour la mettre à jour.");
        // A file carrying a later version stamp.
        QTest::newRow("later format")
            << QStringLiteral(
                   "CREATE TABLE VerInfo (VerNum TEXT); INSERT INTO VerInfo VALUES ('vantr20');")
            << QStringLiteral(
                   "La base de données « %1 » a été créée avec une version ultérieure de Vantrel.");
        // A database whose tables the program does not know.
        QTest::newRow("another program's database")
            << QStringLiteral("CREATE TABLE Recettes (Nom TEXT);")
            << QStringLiteral("Le fichier « %1 » n'est pas une base de "
                              "données Vantrel.");
    }

    // Files the export must not read as a company file of today, and never upgrades.
    void formats() {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        const QString path = inFolder(QStringLiteral("autre.vtdb"));
        // The file is made with the sqlite3 command-line tool, outside the program's own code.
        testing::sqlite3Cli(path, sql);
        // The bytes before the run show that the program neither upgraded nor otherwise wrote the
        // file.
        const QByteArray bytes = testing::fileBytes(path);
        const Run run = vantrel({QStringLiteral("--export-pdf"), path, QStringLiteral("1"),
                                 inFolder(QStringLiteral("f.pdf"))});
        QCOMPARE(run.exitCode, 1);
        // For these files stderr is the exact message, with the path and a final newline.
        QCOMPARE(run.err, message.arg(path) + QLatin1Char('\n'));
        QCOMPARE(testing::fileBytes(path), bytes);
        QVERIFY(!QFileInfo::exists(inFolder(QStringLiteral("f.pdf"))));
    }

    // The structured invoice alone: the same bytes as the domain writes for the stored
    // invoice, and a destination that cannot be written keeps what was there.
    void facturxXml() {
        // Also writes the buyer's SIREN into the company file the program will read.
        const QByteArray expected = invoiceSevenWithIdentifiedBuyer();

        const QString target = inFolder("sortie.xml");
        // The printed form "007" is accepted here too.
        Run run = vantrel({"--facturx-xml", file->path, "007", target});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        // The output is compared byte for byte with what the domain writes.
        QCOMPARE(testing::fileBytes(target), expected);

        // A folder as the XML destination fails with exit code 1, and the folder is kept.
        run = vantrel({"--facturx-xml", file->path, "7", inFolder("rendu")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith(
                     "L'exportation en facture électronique a échoué : Le fichier XML « " +
                     inFolder("rendu") + " » ne peut pas être écrit"),
                 qPrintable(run.err));
        QVERIFY(QFileInfo(inFolder("rendu")).isDir());
    }

    // The hybrid invoice: the pages of the ordinary export with the invoice's structured
    // data attached; a destination it cannot write leaves nothing behind.
    void facturxPdf() {
        const QByteArray expected = invoiceSevenWithIdentifiedBuyer();

        const QString target = inFolder("hybride.pdf");
        Run run = vantrel({"--export-facturx", file->path, "007", target});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QProcess attachment;
        // qpdf prints the content of the PDF's attachment named factur-x.xml on standard output,
        // so the attached bytes can be compared with the domain's XML.
        attachment.start("qpdf", {"--show-attachment=factur-x.xml", target});
        QVERIFY(attachment.waitForFinished(60000));
        QCOMPARE(attachment.exitCode(), 0);
        QCOMPARE(attachment.readAllStandardOutput(), expected);

        // An ordinary export of the same invoice provides the reference text.
        QCOMPARE(vantrel({"--export-pdf", file->path, "7", inFolder("ordinaire.pdf")}).exitCode, 0);
        const QString pages = pdfText(inFolder("ordinaire.pdf"));
        QVERIFY(pages.contains(QStringLiteral("Porte d'entrée")));
        // The hybrid file's pages carry the same text as the ordinary export.
        QCOMPARE(pdfText(target), pages);

        const QStringList before =
            QDir(file->dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        // The destination's folder does not exist.
        run = vantrel({"--export-facturx", file->path, "7", inFolder("absent/f.pdf")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("L'exportation en facture électronique a échoué : Le "
                                    "fichier « " +
                                    inFolder("absent/f.pdf") + " » n'a pas pu être écrit"),
                 qPrintable(run.err));
        // The failed hybrid export leaves the folder's entries exactly as they were.
        QCOMPARE(
            QDir(file->dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
            before);
    }

    void help() {
        // Help is printed on standard output and ends with exit code 0.
        const Run run = vantrel({QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        for (const char* piece :
             {"Utilisation :", "--export-pdf [--devis] BASE.vtdb NUMÉRO SORTIE.pdf", "--devis",
              "-h, --help", "Code de sortie"})
            QVERIFY2(run.out.contains(QString::fromUtf8(piece)), piece);
    }

    // A program already running for this user is not disturbed: the export does its
    // work itself instead of handing its command line over.
    void leavesTheRunningProgramAlone() {
        // The test process claims the single-instance key first, standing in for a program already
        // open for this user.
        platform::SingleInstanceGuard running(platform::SingleInstanceGuard::defaultKey());
        QVERIFY(running.claim({}));
        // anotherStart is emitted when another start hands its command line over to the holder of
        // the key.
        QSignalSpy handedOver(&running, &platform::SingleInstanceGuard::anotherStart);
        const Run run = vantrel({QStringLiteral("--export-pdf"), file->path, QStringLiteral("7"),
                                 inFolder(QStringLiteral("f.pdf"))});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(
            pdfText(inFolder(QStringLiteral("f.pdf"))).contains(QStringLiteral("Porte d'entrée")));
        // Gives any handover from the export time to arrive before it is counted.
        QTest::qWait(200);
        QCOMPARE(handedOver.count(), 0);
    }
};

// Provides the application object; the program under test runs in processes of its own.
QTEST_MAIN(CommandLineTest)
#include "test_command_line.moc"
