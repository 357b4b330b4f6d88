// Print, export and e-mail of quotes and invoices from the main window, the printer
// set-up, and the tools and help menus, through the seams a user's desktop would answer.
#include "app/about_box.h"
#include "app/main_form.h"
#include "app/output_commands.h"
#include "app/registry_keys.h"
#include "app/work_area.h"
#include "core/sql_quote.h"
#include "support/company_file.h"
#include "support/test_files.h"
#include "support/test_platform.h"
#include "window_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace vantrel;
using lists::Folder;
using testing::PromptKind;

// Registers the folder enum with Qt's type system, so that data tables can declare Folder columns
// and the tests can read them with QFETCH.
Q_DECLARE_METATYPE(lists::Folder)

namespace {

// Appends one Settings15 row to the shared company schema, so the file the window opens already
// has its company settings.
QString tables() {
    return testing::companyTablesSql() +
           QStringLiteral("INSERT INTO Settings15 VALUES ('Menuiserie Garnier','1 rue du "
                          "Bois','','','','','€','20,00','','2','5,50');");
}

// One line as the dialogs store it: unit price and net `net`, gross `gross`.
QString item(const QString& net, const QString& rate, const QString& gross) {
    // Each field ends with CR LF, and %1, %2 and %3 map to net, rate and gross in that order.
    // item("100,00 €", "20,00", "120,00 €") therefore stores A1, Porte, 1, 100,00 €, 100,00 €,
    // 120,00 €, 20,00. Two items joined with "||" in SQL give a document with two lines.
    return QStringLiteral("'A1'||char(13,10)||'Porte'||char(13,10)||'1'||char(13,10)||'%1'||char("
                          "13,10)||'%1'||"
                          "char(13,10)||'%3'||char(13,10)||'%2'||char(13,10)")
        .arg(net, rate, gross);
}

// Doubles every single quote in the customer name so it stays one SQL literal. `articles` goes in
// unquoted because item() already returns an SQL expression.
QString invoiceRow(const QString& num, const QString& customer, const QString& email,
                   const QString& articles) {
    return QStringLiteral("INSERT INTO Invoices15 VALUES "
                          "('%1','%2','','05/03/2021','','','%3','Non','Non','Non','','',%4,'');")
        .arg(num, QString(customer).replace("'", "''"), email, articles);
}

// Same shape as invoiceRow, but the quote row has one "Non" column fewer than the invoice row.
QString quoteRow(const QString& num, const QString& customer, const QString& email,
                 const QString& articles) {
    return QStringLiteral("INSERT INTO Quotes15 VALUES "
                          "('%1','%2','','05/03/2021','','','%3','Non','Non','','',%4,'');")
        .arg(num, customer, email, articles);
}

} // namespace

// Each test builds a fresh window on a fresh file. It scripts the prompt answers before triggering
// a command, then reads what the prompts showed, what the shell was asked to open and what the
// database holds.
class OutputCommandsTest : public QObject, public testing::WindowFixture {
    Q_OBJECT

    QString previousFolder;
    // The handles returned when the output commands are installed; printerSetup reads its menu
    // action from here.
    app::OutputWindows windows{};

    // Passed as the window set-up callback, so print, export and e-mail are wired before any test
    // triggers them.
    void installOutput(app::TMainForm& w) { windows = app::installOutputCommands(w); }

    // The window on the folder, with the template shipped beside the program.
    void show(Folder folder, int row = 0) {
        openWindow(
            folder, [this](app::TMainForm& w) { installOutput(w); }, 0, testing::binDir());
        // A negative row leaves the list without a selection, which
        // printWithoutSelectionDoesNothing relies on.
        if (row >= 0)
            window->listview()->selectRow(row);
    }
    // Reads the mark straight from the table, independent of the list, and trims it before it is
    // compared with "Oui" or "Non".
    QString printed(const QString& table, const QString& num) {
        return sql(QStringLiteral("SELECT Printed FROM %1 WHERE Num='%2';").arg(table, num))
            .trimmed();
    }
    // Column 3 of a list row is the mark as the list shows it; column 2 holds the customer.
    QString printedCell(int row = 0) { return window->listModel().rowAt(row).value(3); }
    // Invoice 8 damaged after the list was read: its line amount is no number.
    void damageInvoice8() {
        // The expected conversion message later quotes only 'douze', without the currency sign.
        sql(QStringLiteral("UPDATE Invoices15 SET Articles=%1 WHERE Num='8';")
                .arg(item("douze €", "20,00", "douze €")));
    }

private Q_SLOTS:
    // init moves the current folder into the test directory, so the starting folder is kept here
    // for cleanup to restore.
    void initTestCase() { previousFolder = QDir::currentPath(); }

    void init() {
        // The file holds invoice 7 with two lines and an address, invoice 8 for "A/B" with no
        // address, and quote 3. Invoice 7 is row 0 of the invoice list and invoice 8 is row 1.
        freshDatabase(QStringLiteral("sortie.vtdb"),
                      tables() +
                          invoiceRow("7", "Dupont SARL", "compta@dupont.fr",
                                     item("100,00 €", "20,00", "120,00 €") + "||" +
                                         item("50,00 €", "5,50", "52,75 €")) +
                          invoiceRow("8", "A/B", "", item("12,00 €", "20,00", "14,40 €")) +
                          quoteRow("3", "Durand", "m.durand@exemple.fr",
                                   item("10,00 €", "20,00", "12,00 €")));
        // One printer name avoids the no-printer warning. The scripted printer writes to
        // outputFile, which is removed first so that any existence check proves this test printed.
        test->printers.names = {QStringLiteral("Bureau")};
        test->printers.outputFile = dir.filePath(QStringLiteral("imprimante.pdf"));
        QFile::remove(test->printers.outputFile);
        // The report's page file lands in the current folder; exportOpensThePdf checks for it
        // there.
        QDir::setCurrent(dir.path());
    }

    void cleanup() {
        // finish() runs before the folder is restored.
        finish();
        QDir::setCurrent(previousFolder);
    }

    // The report reaches the printer and the document is marked, in the table and in
    // the list; printing again sets the same mark and prints again.
    void printMarksTheRow() {
        show(Folder::Invoices);
        // Confirms that the selected row is invoice 7, so the marks checked below belong to it.
        QCOMPARE(window->listModel().key(0), QStringLiteral("7"));
        // Answers the print dialog with "print", so the button click goes through to the printer.
        test->prompts.expectPrint(PromptKind::Print, true);
        window->workArea()->buprint()->click();
        QCOMPARE(printed("Invoices15", "7"), QStringLiteral("Oui"));
        QCOMPARE(printedCell(), QStringLiteral("Oui"));
        QCOMPARE(printed("Invoices15", "8"), QStringLiteral("Non"));
        // Converts the printed PDF to text with pdftotext and waits at most 30 seconds for it.
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {test->printers.outputFile, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString printedText = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        // 172,75 € is the sum of the gross amounts of both lines, 120,00 + 52,75, so the report
        // adds up every article line.
        QVERIFY2(printedText.contains(QStringLiteral("Dupont SARL")) &&
                     printedText.contains(QStringLiteral("172,75 €")),
                 qPrintable(printedText));

        // Removing the output first means the existence check after the menu command proves that a
        // second print took place.
        QFile::remove(test->printers.outputFile);
        test->prompts.expectPrint(PromptKind::Print, true);
        window->mnPrint()->trigger();
        QVERIFY(QFile::exists(test->printers.outputFile));
        QCOMPARE(printed("Invoices15", "7"), QStringLiteral("Oui"));
    }

    void printQuote() {
        show(Folder::Quotes);
        test->prompts.expectPrint(PromptKind::Print, true);
        // Runs the command directly rather than through a button, and checks that the mark goes to
        // the Quotes15 table.
        window->runCommand(app::Command::Print);
        QCOMPARE(printed("Quotes15", "3"), QStringLiteral("Oui"));
        QCOMPARE(printedCell(), QStringLiteral("Oui"));
    }

    // Nothing printed, nothing marked: no printer (a warning), a cancelled dialog, a
    // template that is gone and a line amount that is not a number (both silent).
    void printStops_data() {
        QTest::addColumn<bool>("printers");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("templateGone");
        QTest::newRow("no printer") << false << false << 0 << false;
        QTest::newRow("dialog cancelled") << true << false << 0 << false;
        // Row 1 is invoice 8, which the test damages after the list has loaded.
        QTest::newRow("amount not a number") << true << true << 1 << false;
        QTest::newRow("template gone") << true << true << 0 << true;
    }
    void printStops() {
        QFETCH(bool, printers);
        QFETCH(bool, confirm);
        QFETCH(int, row);
        QFETCH(bool, templateGone);
        // An empty printer list is what triggers the warning instead of the print dialog.
        if (!printers)
            test->printers.names.clear();
        show(Folder::Invoices, row);
        if (!printers)
            test->prompts.expect(PromptKind::Warning);
        else
            test->prompts.expectPrint(PromptKind::Print, confirm);
        // Replaces the first window with one whose template folder does not exist. The
        // expectations already scripted still answer its prompts.
        if (templateGone) {
            // A window whose template path leads nowhere, as when the file was deleted.
            openWindow(
                Folder::Invoices, [this](app::TMainForm& w) { installOutput(w); }, 0,
                dir.filePath(QStringLiteral("ailleurs")));
            window->listview()->selectRow(row);
        }
        // The key is read from the list before the damage, so it still names the row being
        // printed.
        const QString num = window->listModel().key(row);
        if (row == 1)
            damageInvoice8();
        window->runCommand(app::Command::Print);
        if (!printers)
            QCOMPARE(test->prompts.shown.last().text,
                     QStringLiteral("Aucune imprimante installée."));
        // Exactly one prompt is shown, either the warning or the print dialog, and no error
        // follows it.
        QCOMPARE(test->prompts.shown.size(), 1); // no message after the dialog
        QCOMPARE(printed("Invoices15", num), QStringLiteral("Non"));
        QCOMPARE(printedCell(row), QStringLiteral("Non"));
        QVERIFY(!QFile::exists(test->printers.outputFile));
    }

    // With no selection, print, export and e-mail all return without any prompt and without
    // opening anything.
    void printWithoutSelectionDoesNothing() {
        show(Folder::Invoices, -1);
        window->runCommand(app::Command::Print);
        window->runCommand(app::Command::Export);
        window->runCommand(app::Command::Email);
        QVERIFY(test->prompts.shown.isEmpty());
        QVERIFY(test->shell.opened.isEmpty());
    }

    // The save dialog as the user sees it, the PDF written and opened, the page file
    // left in the current folder, the document not marked, the name remembered.
    void exportOpensThePdf_data() {
        QTest::addColumn<Folder>("folder");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::newRow("invoice") << Folder::Invoices << 0 << "Facture_05-03-2021_Dupont SARL.pdf";
        QTest::newRow("quote") << Folder::Quotes << 0 << "Devis_05-03-2021_Durand.pdf";
    }
    void exportOpensThePdf() {
        QFETCH(Folder, folder);
        QFETCH(int, row);
        QFETCH(QString, name);
        show(folder, row);
        // The target lies in a subfolder created here, so the remembered folder can be told apart
        // from the current one.
        const QString pdf = dir.filePath(QStringLiteral("sortie/") + name);
        QDir(dir.path()).mkpath(QStringLiteral("sortie"));
        test->prompts.expectFile(PromptKind::SaveFile, pdf);
        window->workArea()->buexport()->click();
        // The save dialog's request as the window built it, checked field by field below.
        const platform::FileDialogRequest& asked = test->prompts.shown.last().request;
        QCOMPARE(asked.title, QStringLiteral("Exportation sous pdf"));
        QCOMPARE(asked.filter, QStringLiteral("Adobe Acrobat (*.pdf)|*.pdf"));
        QCOMPARE(asked.defaultExtension, QStringLiteral("pdf"));
        // On the first export only the bare name is proposed. It is built from the document type,
        // the row's date with slashes turned into dashes, and the customer.
        QCOMPARE(asked.initialPath, name);
        QVERIFY(asked.confirmOverwrite);
        QCOMPARE(test->shell.opened, QStringList{pdf});
        QVERIFY(testing::fileBytes(pdf).startsWith("%PDF-"));
        // The page file stays in the current folder after the export.
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("vantr-temp.ndr"))));
        QCOMPARE(printedCell(row), QStringLiteral("Non"));
        // The chosen path is kept on the window; the next export builds its proposal from it.
        QCOMPARE(window->exdFileName, pdf);

        // The next export proposes its name in the folder the last PDF went to.
        test->prompts.expectFile(PromptKind::SaveFile, std::nullopt);
        // The dialog is answered with no file this time, so nothing new is written and only the
        // first PDF counts as opened.
        window->mnExport()->trigger();
        QCOMPARE(test->prompts.shown.last().request.initialPath,
                 QDir(dir.filePath("sortie")).filePath(name));
        QCOMPARE(test->shell.opened.size(), 1);
    }

    // On a desktop without a PDF viewer the export still says where the file went.
    void exportWithoutViewerTellsWhere() {
        show(Folder::Invoices);
        // The shell still records the attempt but reports that nothing opened the file, which
        // leads the export to show an information message.
        test->shell.opens = false;
        // The name contains an apostrophe and accented letters.
        const QString pdf = dir.filePath(QStringLiteral("Facture d'été.pdf"));
        test->prompts.expectFile(PromptKind::SaveFile, pdf);
        test->prompts.expect(PromptKind::Information);
        window->runCommand(app::Command::Export);
        QCOMPARE(test->shell.opened, QStringList{pdf});
        // The message breaks its lines with carriage returns only.
        QCOMPARE(test->prompts.shown.last().text,
                 QStringLiteral("Le fichier PDF a été enregistré ici :\r") + pdf +
                     QStringLiteral("\r\rAucun programme n'a pu l'ouvrir sur cet ordinateur."));
        QVERIFY(testing::fileBytes(pdf).startsWith("%PDF-"));
    }

    // Every "/" of the proposed name becomes "-"; a line that is not a number stops
    // the export with the conversion message and opens nothing.
    void exportWithSlashesAndBadAmount() {
        show(Folder::Invoices, 1);
        QCOMPARE(window->listModel().rowAt(1).value(2), QStringLiteral("A/B"));
        damageInvoice8();
        // The dialog is answered with a path, but the damaged line stops the export before that
        // file is written.
        test->prompts.expectFile(PromptKind::SaveFile, dir.filePath(QStringLiteral("ab.pdf")));
        test->prompts.expect(PromptKind::Error);
        window->runCommand(app::Command::Export);
        // The first prompt is the save dialog, whose proposed name has "A/B" turned into "A-B".
        QCOMPARE(test->prompts.shown.first().request.initialPath,
                 QStringLiteral("Facture_05-03-2021_A-B.pdf"));
        QCOMPARE(test->prompts.shown.last().text,
                 QStringLiteral("'douze' n'est pas une valeur en virgule flottante correcte"));
        QVERIFY(test->shell.opened.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("ab.pdf"))));
    }

    // Exporting, then printing, in one run: the paper gets the document too.
    void exportThenPrint() {
        show(Folder::Invoices);
        test->prompts.expectFile(PromptKind::SaveFile, dir.filePath(QStringLiteral("f.pdf")));
        window->runCommand(app::Command::Export);
        test->prompts.expectPrint(PromptKind::Print, true);
        // Checks that an export earlier in the same run does not keep the next print from reaching
        // the printer.
        window->runCommand(app::Command::Print);
        QVERIFY(QFile::exists(test->printers.outputFile));
        QCOMPARE(printed("Invoices15", "7"), QStringLiteral("Oui"));
    }

    void email_data() {
        QTest::addColumn<Folder>("folder");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("address");
        QTest::newRow("invoice") << Folder::Invoices << 0 << "mailto:compta@dupont.fr";
        // Invoice 8 has no address, so the e-mail still opens, with a bare "mailto:".
        QTest::newRow("invoice without address") << Folder::Invoices << 1 << "mailto:";
        QTest::newRow("quote") << Folder::Quotes << 0 << "mailto:m.durand@exemple.fr";
    }
    void email() {
        QFETCH(Folder, folder);
        QFETCH(int, row);
        QFETCH(QString, address);
        show(folder, row);
        window->workArea()->bumail()->click();
        QCOMPARE(test->shell.opened, QStringList{address});
        // E-mail goes straight to the shell, with no prompt or dialog.
        QVERIFY(test->prompts.shown.isEmpty());
    }

    // "Paramètres de l'impression..." sits in the file menu above the separator over
    // "Quitter" and shows the set-up dialog of the printer that prints.
    void printerSetup() {
        show(Folder::Invoices);
        const QList<QAction*> items = window->fileMenu()->actions();
        // indexOf returns -1 when the action is not in the file menu, hence the check before at +
        // 1 and at + 2 are read.
        const qsizetype at = items.indexOf(windows.printerSetup);
        QVERIFY(at >= 0);
        QCOMPARE(windows.printerSetup->text(), QStringLiteral("Paramètres de l'impression..."));
        QVERIFY(items.at(at + 1)->isSeparator());
        QCOMPARE(items.at(at + 2), window->mnQuit());
        test->prompts.expectPrint(PromptKind::PrinterSetup, true);
        windows.printerSetup->trigger();
        // Passes only if the printer set-up dialog was actually shown and answered.
        QVERIFY(test->prompts.allAnswered());
    }

    // The calculator and the editor: the first program of the list that is installed,
    // nothing when none is.
    void toolPrograms_data() {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QStringList>("started");
        // kcalc comes before xcalc in the calculator order, and gedit before mousepad in the
        // editor order, so only those two start.
        QTest::newRow("second choices")
            << QStringList{"kcalc", "gedit", "mousepad"} << QStringList{"kcalc", "gedit"};
        QTest::newRow("last choices")
            << QStringList{"xcalc", "leafpad"} << QStringList{"xcalc", "leafpad"};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }
    void toolPrograms() {
        QFETCH(QStringList, installed);
        QFETCH(QStringList, started);
        QTemporaryDir bin;
        // Each name becomes an empty shell script in a temporary folder; the owner-execute bit
        // lets a PATH lookup find it.
        for (const QString& program : installed) {
            QFile f(bin.filePath(program));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n");
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        }
        const QByteArray path = qgetenv("PATH");
        // PATH is replaced by that folder alone, so only the listed programs can be found.
        qputenv("PATH", bin.path().toLocal8Bit());
        show(Folder::Invoices);
        window->mnCalc()->trigger();
        window->mnNotepad()->trigger();
        // PATH is restored before the comparison, so a failed comparison cannot leave it changed
        // for later tests.
        qputenv("PATH", path);
        QCOMPARE(test->shell.opened, started);
    }

    void helpMenu() {
        show(Folder::Invoices);
        window->mnWebsite()->trigger();
        window->mnContact()->trigger();
        QCOMPARE(test->shell.opened, (QStringList{"https://www.vantrel.example/",
                                                  "https://www.vantrel.example/contact/"}));

        // Handles the next About box when it opens. The link signal inside it produces the third
        // entry opened by the shell, and OK closes the box so that trigger() returns.
        test->modal.once(QStringLiteral("vantrel::app::TAboutBox"), [this](QDialog& d) {
            auto& box = static_cast<app::TAboutBox&>(d);
            QCOMPARE(box.productLabel()->text(), QStringLiteral("Vantrel"));
            QCOMPARE(box.versionLabel()->text(), QStringLiteral("Version 3.0.0"));
            QVERIFY(!box.descriptionLabel()->text().isEmpty());
            QVERIFY(
                box.linkLabel()->text().contains(QStringLiteral("https://www.vantrel.example/")));
            Q_EMIT box.linkLabel()->linkActivated(QStringLiteral("https://www.vantrel.example/"));
            box.okButton()->click();
        });
        window->mnAbout()->trigger();
        QCOMPARE(test->modal.shownClasses, QStringList{"vantrel::app::TAboutBox"});
        QCOMPARE(test->shell.opened.size(), 3);
    }
};

// QTEST_MAIN provides the application and main(). The .moc include is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(OutputCommandsTest)
#include "test_output_commands.moc"
