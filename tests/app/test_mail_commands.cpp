// "Envoyer par e-mail..." driven from the main window with the real widgets and a
// scripted shell: the message handed to the mail program (subject, attachment, address),
// the PDF it carries read back with qpdf and pdftotext, and the message when no mail
// program takes it.
#include "app/commands.h"
#include "app/messages.h"
#include "catalogue/customer_identity.h"
#include "catalogue/customers.h"
#include "core/line_items.h"
#include "output/document_file.h"
#include "support/other_programs.h"
#include "window_fixture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>

using namespace vantrel;
using lists::Folder;
using testing::PromptKind;

Q_DECLARE_METATYPE(lists::Folder)

namespace {

QByteArray runTool(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    if (exitCode)
        *exitCode = process.exitCode();
    return process.readAllStandardOutput();
}

bool carriesStructuredInvoice(const QString& pdf) {
    int exitCode = -1;
    const QByteArray xml = runTool(
        QStringLiteral("qpdf"), {QStringLiteral("--show-attachment=factur-x.xml"), pdf}, &exitCode);
    return exitCode == 0 && xml.contains("CrossIndustryInvoice");
}

QString pageText(const QString& pdf) {
    return QString::fromUtf8(
        runTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}));
}

} // namespace

class MailCommandsTest : public QObject, public testing::WindowFixture {
    Q_OBJECT

    std::unique_ptr<testing::DocumentFile> file;
    QTemporaryDir temp; // the system's temporary folder, as the program sees it
    QByteArray previousTemp;
    QString previousFolder;

    void open(Folder folder, const QString& number) {
        openWindow(folder, app::installCommands, 0, testing::binDir());
        const int row = rowOf(number);
        QVERIFY(row >= 0);
        window->listview()->selectRow(row);
    }

    QStringList sendFolders() {
        return QDir(temp.path())
            .entryList({QStringLiteral("vantrel-envoi-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    }

private Q_SLOTS:
    void initTestCase() {
        for (const char* tool : {"qpdf", "pdftotext"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP("qpdf or pdftotext is not installed");
        previousFolder = QDir::currentPath();
        previousTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
    }
    void cleanupTestCase() { qputenv("TMPDIR", previousTemp); }

    // A joinery with every datum a compliant invoice needs. Invoice 007 goes to a hotel
    // known by its SIREN; invoice 8 to a workshop known by its address only (no
    // structured invoice can be made for it) and with no e-mail address; and a quote.
    void init() {
        QVERIFY(QDir(temp.path()).removeRecursively() && QDir().mkpath(temp.path()));
        file = std::make_unique<testing::DocumentFile>();
        file->fullCompany();
        file->legal(QStringLiteral("True"), QStringLiteral("732 829 320 00074"),
                    QStringLiteral("1623Z"), QStringLiteral("Villefranche B 732 829 320"),
                    QStringLiteral("FR 44 732829320"));
        const MoneyFormat euros =
            MoneyFormat::fromSettings(QStringLiteral("2"), QStringLiteral("€"));
        const QString items = writeLineItems(
            {makeLineItem(QStringLiteral("PORTE"), QStringLiteral("Porte en chêne"),
                          QStringLiteral("1"), 1250, QStringLiteral("20,00"), euros)});
        const QString hotel = QStringLiteral("Société Hôtelière du Lac");
        const QString hotelAddress = QStringLiteral("4, quai des Brotteaux\r\n69006 Lyon");
        file->invoice(QStringLiteral("007"), hotel, hotelAddress, items, {},
                      QStringLiteral("05/03/2021"), QStringLiteral(" réception@hôtel-du-lac.fr "));
        file->invoice(QStringLiteral("8"), QStringLiteral("Atelier \"Rivière\" & Fils"),
                      QStringLiteral("2 rue Neuve\r\n69002 Lyon"), items, {},
                      QStringLiteral("06/03/2021"));
        file->quote(QStringLiteral("012"), QStringLiteral("Mme Élise Garnier"),
                    QStringLiteral("18, chemin des Vignes\r\n69400 Gleizé"), items, {},
                    QStringLiteral("07/03/2021"), QStringLiteral("elise.garnier@exemple.fr"));
        catalogue::insertCustomer(file->dqd,
                                  {QStringLiteral("CL001"), hotel, hotelAddress, {}, {}, {}, {}});
        catalogue::CustomerIdentity buyer =
            *catalogue::readCustomerIdentity(file->dqd, QStringLiteral("CL001"));
        buyer.siren = QStringLiteral("404483030");
        buyer.electronicAddress = buyer.siren;
        catalogue::writeCustomerIdentity(file->dqd, QStringLiteral("CL001"), buyer);

        database = file->path;
        test = std::make_unique<testing::TestPlatform>();
        QDir::setCurrent(dir.path()); // the page file of an export goes to the current folder
    }

    void cleanup() {
        finish();
        QDir::setCurrent(previousFolder);
        file.reset();
    }

    // The message carries the document's PDF, named as the export names it, in a folder
    // of its own under the temporary folder that stays once the command has ended; an
    // invoice complete enough goes as its Factur-X file. The subject has the number as
    // the list shows it; the address is the document's, without its surrounding blanks.
    void sendsTheDocument_data() {
        QTest::addColumn<Folder>("folder");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<bool>("facturx");
        QTest::newRow("complete invoice") << Folder::Invoices << "007"
                                          << "Facture 007"
                                          << "Facture_05-03-2021_Société Hôtelière du Lac.pdf"
                                          << "réception@hôtel-du-lac.fr"
                                          << "Société Hôtelière du Lac" << true;
        QTest::newRow("invoice lacking data, no address")
            << Folder::Invoices << "8"
            << "Facture 8"
            << "Facture_06-03-2021_Atelier \"Rivière\" & Fils.pdf"
            << ""
            << "Atelier \"Rivière\" & Fils" << false;
        QTest::newRow("quote") << Folder::Quotes << "012"
                               << "Devis 012"
                               << "Devis_07-03-2021_Mme Élise Garnier.pdf"
                               << "elise.garnier@exemple.fr"
                               << "Mme Élise Garnier" << false;
    }
    void sendsTheDocument() {
        QFETCH(Folder, folder);
        QFETCH(QString, number);
        QFETCH(QString, subject);
        QFETCH(QString, fileName);
        QFETCH(QString, address);
        QFETCH(QString, customer);
        QFETCH(bool, facturx);
        open(folder, number);
        window->editionClick();
        QVERIFY(window->mnSendPdf()->isEnabled());
        window->mnSendPdf()->trigger();

        QCOMPARE(test->shell.emails.size(), 1);
        const platform::MailMessage& sent = test->shell.emails.first();
        QCOMPARE(sent.subject, subject);
        QCOMPARE(sent.address, address);
        const QFileInfo pdf(sent.attachment);
        QCOMPARE(pdf.fileName(), fileName);
        QCOMPARE(QFileInfo(pdf.absolutePath()).absolutePath(),
                 QFileInfo(temp.path()).absoluteFilePath());
        QCOMPARE(sendFolders(), QStringList{pdf.dir().dirName()});
        QCOMPARE(pdf.dir().entryList(QDir::Files), QStringList{fileName});
        QVERIFY(testing::fileBytes(pdf.filePath()).startsWith("%PDF-"));
        QVERIFY(pageText(pdf.filePath()).contains(customer));
        QCOMPARE(carriesStructuredInvoice(pdf.filePath()), facturx);
        // Nothing to tell the user, and the document is unchanged: sending does not mark it.
        QVERIFY(test->prompts.shown.isEmpty());
        QVERIFY(test->shell.opened.isEmpty());
    }

    // A second sending gets a folder of its own: a message still waiting in the mail
    // program keeps the file it was given.
    void eachSendingHasItsOwnFolder() {
        open(Folder::Quotes, QStringLiteral("012"));
        window->LvpopPopup();
        QAction* item = nullptr;
        for (QAction* a : window->Lvpop()->actions())
            if (a->text() == app::messages::sendPdfCommand)
                item = a;
        QVERIFY(item && item->isVisible() && item->isEnabled());
        item->trigger();
        const QByteArray first = testing::fileBytes(test->shell.emails.value(0).attachment);
        item->trigger();
        QCOMPARE(test->shell.emails.size(), 2);
        QVERIFY(test->shell.emails[0].attachment != test->shell.emails[1].attachment);
        QCOMPARE(sendFolders().size(), 2);
        QCOMPARE(testing::fileBytes(test->shell.emails[0].attachment), first);
    }

    // No mail program took the message: the user is told so, and where the PDF is so
    // that it can be joined by hand.
    void noMailProgramTellsWhereThePdfIs() {
        open(Folder::Invoices, QStringLiteral("8"));
        test->shell.mails = false;
        test->prompts.expect(PromptKind::Warning);
        window->runCommand(app::Command::SendPdf);
        QCOMPARE(test->shell.emails.size(), 1);
        const QString pdf = test->shell.emails.first().attachment;
        QVERIFY(QFileInfo(pdf).isFile());
        QCOMPARE(test->prompts.shown.size(), 1);
        QCOMPARE(
            test->prompts.shown.first().text,
            QStringLiteral(
                "Aucun programme de messagerie n'a pu être ouvert : la commande xdg-email est "
                "absente ou aucun programme de messagerie n'est configuré sur cet ordinateur.\r\r"
                "Le document a été enregistré au format PDF ici :\r") +
                pdf + QStringLiteral("\r\rVous pouvez le joindre vous-même à un message."));
    }

    // A temporary folder that cannot be made, in a folder that cannot be written or that
    // does not exist: an error says where, nothing is written elsewhere and no message is
    // started.
    void temporaryFolderCannotBeMade_data() {
        QTest::addColumn<bool>("exists");
        QTest::newRow("unwritable") << true;
        QTest::newRow("missing") << false;
    }
    void temporaryFolderCannotBeMade() {
        QFETCH(bool, exists);
        open(Folder::Invoices, QStringLiteral("8"));
        const QString base = temp.filePath(QStringLiteral("fermé"));
        if (exists)
            QVERIFY(QDir().mkpath(base));
        std::optional<testing::UnwritablePath> locked;
        if (exists) {
            locked.emplace(base);
            if (!locked->unwritable())
                QSKIP("this machine lets the test write everywhere");
        }
        const QStringList before =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        qputenv("TMPDIR", QFile::encodeName(base));
        test->prompts.expect(PromptKind::Error);
        window->runCommand(app::Command::SendPdf);
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        QCOMPARE(
            test->prompts.shown.first().text,
            QStringLiteral(
                "Le dossier temporaire du document à envoyer n'a pas pu être créé dans « %1 ».")
                .arg(base));
        QVERIFY(test->shell.emails.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }
};

QTEST_MAIN(MailCommandsTest)
#include "test_mail_commands.moc"
