// "Exporter en Factur-X..." and the PDF export of a company that exports its invoices as
// Factur-X, driven from the main window with the real widgets. What they write is read
// back with qpdf and pdftotext; the official checks of the structured invoice are run on
// the invoices of the einvoicing tests.
#include "app/commands.h"
#include "app/folder_tree.h"
#include "app/messages.h"
#include "app/work_area.h"
#include "catalogue/customer_identity.h"
#include "catalogue/customers.h"
#include "core/flags.h"
#include "core/line_items.h"
#include "einvoicing/facturx_xml.h"
#include "einvoicing/messages.h"
#include "output/document_file.h"
#include "settings/legal_settings.h"
#include "settings/legal_tab.h"
#include "settings/settings_form.h"
#include "support/other_programs.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QToolButton>

using namespace vantrel;
using lists::Folder;
using testing::PromptKind;

Q_DECLARE_METATYPE(lists::Folder)
Q_DECLARE_METATYPE(platform::Answer)

namespace {

const QString settingsFormClass = QStringLiteral("vantrel::settings::TsettingsForm");
const QByteArray previousPdf = "%PDF-1.4 the export of yesterday\n";

struct Output {
    int exitCode = -1;
    QByteArray bytes;
};

Output run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput()};
}

// The structured invoice attached to a PDF, as qpdf finds it; nothing without one.
std::optional<QByteArray> attachedXml(const QString& pdf) {
    const Output shown =
        run(QStringLiteral("qpdf"), {QStringLiteral("--show-attachment=factur-x.xml"), pdf});
    if (shown.exitCode != 0)
        return std::nullopt;
    return shown.bytes;
}

// The whole file with its streams uncompressed, so that its metadata and dictionaries
// read as text.
QByteArray uncompressed(const QString& pdf, const QString& out) {
    run(QStringLiteral("qpdf"),
        {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), pdf, out});
    return testing::fileBytes(out);
}

QString pageText(const QString& pdf) {
    const Output text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    return QString::fromUtf8(text.bytes);
}

QString missingItem(const QString& what, const QString& where) {
    return einvoicing::messages::missingItem.arg(what, where);
}

} // namespace

class FacturxCommandsTest : public QObject, public testing::WindowFixture {
    Q_OBJECT

    std::unique_ptr<testing::DocumentFile> file;
    QString previousFolder;

    app::WorkArea& area() { return *window->workArea(); }

    // The window with every command and the shipped report template, on the folder,
    // with the document of that number selected.
    void open(Folder folder, const QString& number) {
        openWindow(folder, app::installCommands, 0, testing::binDir());
        const int row = rowOf(number);
        QVERIFY(row >= 0);
        window->listview()->selectRow(row);
    }

    // The folder clicked in the folder pane, and the document of that number selected.
    void showDocument(Folder folder, const QString& number) {
        app::FolderTree* tree = area().TreeView();
        const QRect row = tree->visualItemRect(tree->topLevelItem(int(folder)));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(window->lastLoadedFolder(), std::optional<Folder>(folder));
        window->listview()->selectRow(rowOf(number));
        QCOMPARE(window->listModel().key(window->selectedRow()), number);
    }

    void exportInvoicesAsFacturx() {
        settings::CompanyLegal legal = settings::readCompanyLegal(file->dqd);
        legal.facturX = true;
        settings::writeCompanyLegal(file->dqd, legal);
    }

    QStringList entries(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }

    QString storedFacturx() {
        return sql(QStringLiteral("SELECT FacturX FROM CompanyLegal30;")).trimmed();
    }

    // The settings dialog, with the Factur-X box of the legal mentions tab found as shown
    // and set as `check` says, then saved.
    void setFacturxBox(bool shown, bool check) {
        test->modal.once(settingsFormClass, [&](QDialog& dialog) {
            auto& form = static_cast<settings::TsettingsForm&>(dialog);
            QCheckBox* box = form.legalTab()->vfacturx();
            QCOMPARE(box->text(), QStringLiteral("Exporter les factures au format Factur-X"));
            QCOMPARE(box->isChecked(), shown);
            form.tabs()->setCurrentWidget(form.legalTab());
            if (box->isChecked() != check)
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            QCOMPARE(box->isChecked(), check);
            QTest::mouseClick(form.okButton(), Qt::LeftButton);
        });
        window->outilsClick();
        window->mnsettings()->trigger();
        QCOMPARE(test->modal.shownClasses.last(), settingsFormClass);
    }

    // The PDF export of the selected document to `pdf`, through the toolbar button.
    void exportPdf(const QString& pdf) {
        test->prompts.expectFile(PromptKind::SaveFile, pdf);
        area().buexport()->click();
        QCOMPARE(test->shell.opened.isEmpty() ? QString() : test->shell.opened.last(), pdf);
    }

private Q_SLOTS:
    void initTestCase() {
        for (const char* tool : {"qpdf", "pdftotext"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP("qpdf or pdftotext is not installed");
        previousFolder = QDir::currentPath();
    }

    // A joinery with every datum a compliant invoice needs; invoice 7 to a hotel whose
    // SIREN is on its customer record, invoice 8 to a workshop known by its address
    // only, and a quote.
    void init() {
        file = std::make_unique<testing::DocumentFile>();
        file->fullCompany();
        // Identifiers with their right keys, which the settings dialog checks on OK.
        file->legal(QStringLiteral("True"), QStringLiteral("732 829 320 00074"),
                    QStringLiteral("1623Z"), QStringLiteral("Villefranche B 732 829 320"),
                    QStringLiteral("FR 44 732829320"));
        const MoneyFormat euros =
            MoneyFormat::fromSettings(QStringLiteral("2"), QStringLiteral("€"));
        const QString hotel = QStringLiteral("Société Hôtelière du Lac");
        file->invoice(QStringLiteral("7"), hotel,
                      QStringLiteral("4, quai des Brotteaux\r\n69006 Lyon"),
                      writeLineItems(
                          {makeLineItem(QStringLiteral("PORTE"),
                                        QStringLiteral("Porte d'entrée en chêne & laiton"),
                                        QStringLiteral("1"), 1250, QStringLiteral("20,00"), euros),
                           makeLineItem(QStringLiteral("POSE"), QStringLiteral("Pose et réglage"),
                                        QStringLiteral("3"), 45, QStringLiteral("10,00"), euros)}));
        file->invoice(QStringLiteral("8"), QStringLiteral("Atelier Rivière"),
                      QStringLiteral("2 rue Neuve\r\n69002 Lyon"),
                      writeLineItems(
                          {makeLineItem(QStringLiteral("ETAG"), QStringLiteral("Étagère"),
                                        QStringLiteral("2"), 80, QStringLiteral("20,00"), euros)}));
        file->quote(QStringLiteral("3"), QStringLiteral("Mme Élise Garnier"),
                    QStringLiteral("18, chemin des Vignes\r\n69400 Gleizé"),
                    writeLineItems({makeLineItem(
                        QStringLiteral("ESC"), QStringLiteral("Escalier quart tournant"),
                        QStringLiteral("1"), 4800, QStringLiteral("20,00"), euros)}));
        catalogue::insertCustomer(file->dqd, {QStringLiteral("CL001"),
                                              hotel,
                                              QStringLiteral("4, quai des Brotteaux\r\n69006 Lyon"),
                                              {},
                                              {},
                                              {},
                                              {}});
        catalogue::CustomerIdentity buyer =
            *catalogue::readCustomerIdentity(file->dqd, QStringLiteral("CL001"));
        buyer.siren = QStringLiteral("404483030");
        buyer.electronicAddress = buyer.siren;
        catalogue::writeCustomerIdentity(file->dqd, QStringLiteral("CL001"), buyer);

        database = file->path;
        test = std::make_unique<testing::TestPlatform>();
        // The page file of an export goes to the current folder.
        QDir::setCurrent(dir.path());
    }

    void cleanup() {
        finish();
        QDir::setCurrent(previousFolder);
        file.reset();
    }

    // The Factur-X file: the save dialog proposes the PDF export's name, the file
    // carries the invoice's structured data and the Factur-X metadata over the very
    // pages of the PDF export, and is opened; both exports share the folder they last
    // went to.
    void exportWritesTheFacturxFile() {
        open(Folder::Invoices, QStringLiteral("7"));
        QDir(dir.path()).mkpath(QStringLiteral("rendu"));
        const QString name = QStringLiteral("Facture_05-03-2021_Société Hôtelière du Lac.pdf");
        const QString pdf = dir.filePath(QStringLiteral("rendu/") + name);
        test->prompts.expectFile(PromptKind::SaveFile, pdf);
        area().bufacturx()->click();
        const platform::FileDialogRequest& asked = test->prompts.shown.last().request;
        QCOMPARE(asked.title, QStringLiteral("Exportation en Factur-X"));
        QCOMPARE(asked.filter, QStringLiteral("Adobe Acrobat (*.pdf)|*.pdf"));
        QCOMPARE(asked.defaultExtension, QStringLiteral("pdf"));
        QCOMPARE(asked.initialPath, name);
        QVERIFY(asked.confirmOverwrite);
        QCOMPARE(test->shell.opened, QStringList{pdf});
        QCOMPARE(window->exdFileName, pdf);

        const std::optional<QByteArray> xml = attachedXml(pdf);
        QVERIFY(xml);
        QCOMPARE(*xml, einvoicing::facturxXml(
                           *einvoicing::readFacturxInvoice(file->dqd, QStringLiteral("7"))));
        const QString text =
            QString::fromUtf8(uncompressed(pdf, dir.filePath(QStringLiteral("qdf.pdf"))));
        for (const char* pattern :
             {"pdfaid:part(>|=[\"'])3", "<fx:ConformanceLevel>EN 16931</fx:ConformanceLevel>",
              "<fx:DocumentFileName>factur-x.xml</fx:DocumentFileName>", "/AFRelationship\\s*/Data",
              "/Subtype\\s*/text#2fxml", "/AF\\s*\\["})
            QVERIFY2(text.contains(QRegularExpression(QString::fromLatin1(pattern))), pattern);

        // The PDF export proposes its name in the same folder, and draws the same pages.
        const QString plain = dir.filePath(QStringLiteral("rendu/ordinaire.pdf"));
        test->prompts.expectFile(PromptKind::SaveFile, plain);
        window->editionClick();
        window->mnExport()->trigger();
        QCOMPARE(test->prompts.shown.last().request.initialPath,
                 QDir(dir.filePath(QStringLiteral("rendu"))).filePath(name));
        QVERIFY(!attachedXml(plain));
        const QString pages = pageText(plain);
        QVERIFY(pages.contains(QStringLiteral("Porte d'entrée en chêne & laiton")));
        QCOMPARE(pageText(pdf), pages);

        // The next Factur-X export proposes the folder the last PDF went to.
        test->prompts.expectFile(PromptKind::SaveFile, std::nullopt);
        window->editionClick();
        window->mnExportFacturx()->trigger();
        QCOMPARE(test->prompts.shown.last().request.initialPath,
                 QDir(dir.filePath(QStringLiteral("rendu"))).filePath(name));
        QCOMPARE(test->shell.opened.size(), 2);
    }

    // "Exporter en &Factur-X...": its letter is its own in the Edition menu and in the
    // list's menu, and typed in the open Edition menu it runs the command.
    void accelerator() {
        open(Folder::Invoices, QStringLiteral("7"));
        for (QMenu* menu : {window->editionMenu(), window->Lvpop()}) {
            QStringList letters;
            for (QAction* action : menu->actions()) {
                const QKeySequence letter = QKeySequence::mnemonic(action->text());
                if (!letter.isEmpty())
                    letters << letter.toString();
            }
            QCOMPARE(letters.count(QStringLiteral("Alt+F")), 1);
            QCOMPARE(letters.removeDuplicates(), 0);
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QMenu* menu = window->editionMenu();
        menu->popup(window->mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        test->prompts.expectFile(PromptKind::SaveFile, std::nullopt);
        QTest::keyClick(menu, Qt::Key_F);
        QTRY_VERIFY(test->prompts.allAnswered());
        QCOMPARE(test->prompts.shown.last().request.title,
                 QStringLiteral("Exportation en Factur-X"));
        QTRY_VERIFY(!menu->isVisible());
    }

    // An invoice that still lacks data is refused with the list of all of it and where
    // to fill it in, before any dialog and before anything is written.
    void missingDataRefusesBeforeWriting_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QStringList>("missing");
        namespace m = einvoicing::messages;
        QTest::newRow("customer known by its address only")
            << "8" << QString()
            << QStringList{missingItem(m::buyerSiren, m::inCustomer),
                           missingItem(m::buyerAddress, m::inCustomer)};
        QTest::newRow("company without address or identifiers")
            << "7"
            << "UPDATE Settings15 SET Adresse=''; UPDATE Informations20 SET Siret='', Tvaintra='';"
            << QStringList{missingItem(m::sellerStreet, m::inSettingsContact),
                           missingItem(m::sellerPostcode, m::inSettingsLegal),
                           missingItem(m::sellerCity, m::inSettingsLegal),
                           missingItem(m::sellerSiren, m::inSettingsLegal),
                           missingItem(m::sellerVat, m::inSettingsInfos),
                           missingItem(m::sellerAddress, m::inSettingsLegal)};
    }

    void missingDataRefusesBeforeWriting() {
        QFETCH(QString, number);
        QFETCH(QString, damage);
        QFETCH(QStringList, missing);
        if (!damage.isEmpty())
            sql(damage);
        open(Folder::Invoices, number);
        const QStringList before = entries(dir.path());
        test->prompts.expect(PromptKind::Warning);
        window->editionClick();
        QVERIFY(window->mnExportFacturx()->isEnabled());
        window->mnExportFacturx()->trigger();
        QCOMPARE(test->prompts.shown.size(), 1);
        QCOMPARE(test->prompts.shown.last().text,
                 QStringLiteral("La facture n° %1 ne peut pas être exportée en facture "
                                "électronique : il manque\n")
                         .arg(number) +
                     missing.join(QLatin1Char('\n')));
        QCOMPARE(entries(dir.path()), before);
        QVERIFY(test->shell.opened.isEmpty());
        QVERIFY(window->exdFileName.isEmpty());
    }

    // A destination that cannot be written: the French message, and the file that was
    // there stays as it was, whichever command wrote the Factur-X file.
    void unwritableDestinationKeepsThePreviousFile_data() {
        QTest::addColumn<bool>("byDefault");
        QTest::newRow("Factur-X command") << false;
        QTest::newRow("PDF export set to Factur-X") << true;
    }

    void unwritableDestinationKeepsThePreviousFile() {
        QFETCH(bool, byDefault);
        if (byDefault)
            exportInvoicesAsFacturx();
        open(Folder::Invoices, QStringLiteral("7"));
        const QString folder = dir.filePath(QStringLiteral("verrou"));
        QDir(dir.path()).mkpath(QStringLiteral("verrou"));
        const QString previous = QDir(folder).filePath(QStringLiteral("Facture 7.pdf"));
        QFile old(previous);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(previousPdf);
        old.close();
        testing::UnwritablePath guard(folder);
        if (!guard.unwritable())
            QSKIP("this machine lets every folder be written");

        test->prompts.expectFile(PromptKind::SaveFile, previous);
        test->prompts.expect(PromptKind::Error);
        (byDefault ? area().buexport() : area().bufacturx())->click();
        const QString message = test->prompts.shown.last().text;
        QVERIFY2(message.startsWith(QStringLiteral("L'exportation en facture électronique a "
                                                   "échoué : Le fichier « ") +
                                    previous + QStringLiteral(" » n'a pas pu être écrit : ")),
                 qPrintable(message));
        QCOMPARE(testing::fileBytes(previous), previousPdf);
        QCOMPARE(entries(folder), QStringList{QStringLiteral("Facture 7.pdf")});
        QVERIFY(test->shell.opened.isEmpty());
    }

    // The box of the legal mentions tab is stored with the settings and decides what
    // the PDF export of an invoice writes; quotes stay ordinary PDF files.
    void settingsBoxDecidesWhatTheExportWrites() {
        open(Folder::Invoices, QStringLiteral("7"));
        setFacturxBox(false, true);
        QCOMPARE(storedFacturx(), settingsFlagWord(true));
        QVERIFY(window->currentSettings.legal && window->currentSettings.legal->facturX);
        // Saved settings reload the list, and the selection goes with it.
        showDocument(Folder::Invoices, QStringLiteral("7"));

        const QString facturx = dir.filePath(QStringLiteral("facture-x.pdf"));
        exportPdf(facturx);
        QCOMPARE(test->prompts.shown.last().request.title, QStringLiteral("Exportation sous pdf"));
        QCOMPARE(attachedXml(facturx).value_or(QByteArray()),
                 einvoicing::facturxXml(
                     *einvoicing::readFacturxInvoice(file->dqd, QStringLiteral("7"))));

        showDocument(Folder::Quotes, QStringLiteral("3"));
        const QString quote = dir.filePath(QStringLiteral("devis.pdf"));
        exportPdf(quote);
        QVERIFY(pageText(quote).contains(QStringLiteral("Escalier quart tournant")));
        QVERIFY(!attachedXml(quote));

        setFacturxBox(true, false);
        QCOMPARE(storedFacturx(), settingsFlagWord(false));
        showDocument(Folder::Invoices, QStringLiteral("7"));
        const QString plain = dir.filePath(QStringLiteral("facture.pdf"));
        exportPdf(plain);
        QVERIFY(pageText(plain).contains(QStringLiteral("Porte d'entrée")));
        QVERIFY(!attachedXml(plain));
    }

    // Set to Factur-X, the PDF export of an invoice that lacks data says what is
    // missing and offers the ordinary PDF: accepted, it is written and opened; declined,
    // nothing is asked or written.
    void incompleteInvoiceOffersThePlainPdf_data() {
        QTest::addColumn<platform::Answer>("answer");
        QTest::newRow("plain PDF accepted") << platform::Answer::Yes;
        QTest::newRow("plain PDF declined") << platform::Answer::No;
    }

    void incompleteInvoiceOffersThePlainPdf() {
        QFETCH(platform::Answer, answer);
        exportInvoicesAsFacturx();
        open(Folder::Invoices, QStringLiteral("8"));
        const QStringList before = entries(dir.path());
        const QString pdf = dir.filePath(QStringLiteral("atelier.pdf"));
        test->prompts.expect(PromptKind::Question, answer);
        if (answer == platform::Answer::Yes)
            test->prompts.expectFile(PromptKind::SaveFile, pdf);
        area().buexport()->click();
        namespace m = einvoicing::messages;
        QCOMPARE(test->prompts.shown.first().text,
                 m::missingData.arg(QStringLiteral("8"),
                                    missingItem(m::buyerSiren, m::inCustomer) + QLatin1Char('\n') +
                                        missingItem(m::buyerAddress, m::inCustomer)) +
                     QStringLiteral("\r\rVoulez-vous l'exporter en PDF ordinaire, sans ses "
                                    "données de facture électronique ?"));
        if (answer == platform::Answer::Yes) {
            QCOMPARE(test->shell.opened, QStringList{pdf});
            QVERIFY(pageText(pdf).contains(QStringLiteral("Atelier Rivière")));
            QVERIFY(!attachedXml(pdf));
        } else {
            QCOMPARE(entries(dir.path()), before);
            QVERIFY(test->shell.opened.isEmpty());
        }
    }
};

QTEST_MAIN(FacturxCommandsTest)
#include "test_facturx_commands.moc"
