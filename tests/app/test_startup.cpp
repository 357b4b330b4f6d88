// The way from launch to a waiting main window, driven through the scripted seams.
#include "app/demo_database.h"
#include "app/first_use_form.h"
#include "app/folder_tree.h"
#include "app/main_form.h"
#include "app/messages.h"
#include "app/registry_keys.h"
#include "app/startup.h"
#include "db/registry_keys.h"
#include "db/remembered_paths.h"
#include "support/company_file.h"
#include "support/other_programs.h"
#include "support/test_files.h"
#include "support/test_platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using testing::PromptKind;

namespace {
// The demonstration file's name. It is the same beside the test binaries, in the program folder
// and in a user's data folder, so one name serves as both source and destination of every copy.
const QString demoName = QStringLiteral("Base de données d'exemple.vtdb");
// The class name that test.modal.once uses to catch the first-use dialog, and that
// test.modal.shownClasses records when that dialog opens.
const QString firstUseClass = QStringLiteral("vantrel::app::TfirstUseInfoForm");
// The French locale uses a comma as its decimal separator, so app::checkDecimalSeparator accepts
// it and a start using it gets past that check.
const QLocale french(QLocale::French, QLocale::France);

// The names and sizes of everything in a folder, to show it was not written.
QStringList contents(const QString& folder) {
    QStringList lines;
    // Hidden entries and subfolders count too, so a file written anywhere under the folder changes
    // the listing.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // The size and modification time in milliseconds are both kept, so a rewrite that leaves
        // the size unchanged still shows up.
        lines << QStringLiteral("%1 %2 %3")
                     .arg(info.fileName())
                     .arg(info.size())
                     .arg(info.lastModified().toMSecsSinceEpoch());
    }
    // QDirIterator gives no fixed order, so the lines are sorted before two listings are compared.
    lines.sort();
    return lines;
}

// Ticks "Bien compris !" and closes the first-use dialog with its button.
void acceptFirstUse(QDialog& dialog) {
    // Only the first check box found is ticked. The dialog closes only once it is ticked, so this
    // must come before the click.
    dialog.findChild<QCheckBox*>()->setChecked(true);
    // The button is matched by its text, and every button labelled "OK" is clicked.
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == QLatin1String("OK"))
            b->click();
}
} // namespace

// Each test makes its own testing::TestPlatform, but programDir lives as long as the test object.
// Files copied into it by one test are still there for the next, so each test sets up the
// demonstration itself.
class StartupTest : public QObject {
    Q_OBJECT

    QTemporaryDir programDir;

    void installDemo() {
        // QFile::copy does not overwrite an existing file. The old copy is removed first so the
        // copy below can succeed when an earlier test already installed it.
        QFile::remove(programDir.filePath(demoName));
        QVERIFY(QFile::copy(testing::binDir() + QLatin1Char('/') + demoName,
                            programDir.filePath(demoName)));
    }

private Q_SLOTS:
    // French and German write decimals with a comma and are accepted. US English, the C locale and
    // British English use a point and are refused.
    void decimalSeparator_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << true;
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << true;
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
        QTest::newRow("C") << QLocale::c() << false;
        QTest::newRow("British") << QLocale(QLocale::English, QLocale::UnitedKingdom) << false;
    }

    void decimalSeparator() {
        QFETCH(QLocale, locale);
        QFETCH(bool, accepted);
        testing::TestPlatform test;
        // The warning is expected before the call because the prompt seam answers prompts in the
        // order they were announced. allAnswered then checks that this one was really shown.
        if (!accepted)
            test.prompts.expect(PromptKind::Warning);
        QCOMPARE(app::checkDecimalSeparator(locale, test.prompts), accepted);
        QVERIFY(test.prompts.allAnswered());
        if (!accepted) {
            const QString text = test.prompts.shown.first().text;
            QVERIFY(text.startsWith(
                QStringLiteral("Un problème s'est produit à cause du paramètre de séparateur")));
            QVERIFY(text.contains(QStringLiteral("fonctionner bien.\r\rSi vous avez besoin")));
            // The message is broken only by carriage returns. There are exactly ten of them and no
            // line feed at all.
            QCOMPARE(text.count(QLatin1Char('\r')), 10);
            QVERIFY(!text.contains(QLatin1Char('\n')));
        }
    }

    // A refused separator makes startVantrel return no window. The registry is still empty and no
    // dialog was opened, so the check runs before any write and before the first-use dialog.
    void refusedSeparatorStopsBeforeWritingAnything() {
        testing::TestPlatform test;
        installDemo();
        test.prompts.expect(PromptKind::Warning);
        // The C locale is one of the refused rows above, so the expected warning is the only
        // prompt.
        auto window = app::startVantrel(test.platform(), QLocale::c(), programDir.path());
        QVERIFY(!window);
        QVERIFY(test.prompts.allAnswered());
        QCOMPARE(test.registry.size(), 0);
        QVERIFY(test.modal.shownClasses.isEmpty());
    }

    // Keyboard only: the box to tick has the focus when the note opens, and shows it;
    // Space ticks it, Tab goes on to OK and Space there closes the note, no refusal.
    void firstUseByKeyboard() {
        testing::TestPlatform test;
        installDemo();
        // The handler runs once, when the first dialog of that class is shown modally.
        // startVantrel below only returns after the handler has closed the dialog.
        test.modal.once(firstUseClass, [&](QDialog& dialog) {
            auto& form = static_cast<app::TfirstUseInfoForm&>(dialog);
            // The dialog must be exposed and active first; until then QApplication::focusWidget
            // does not report the box.
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QCheckBox* box = form.understood();
            QCOMPARE(QApplication::focusWidget(), box);

            // The focus is seen: the box looks different with it than without it.
            const QImage withFocus = box->grab().toImage();
            // The box is grabbed with and without focus. Its focus is then given back so the key
            // presses below start on it.
            box->clearFocus();
            const QImage withoutFocus = box->grab().toImage();
            QVERIFY2(withFocus != withoutFocus, "the focus on the box is not drawn");
            box->setFocus(Qt::ActiveWindowFocusReason);

            // Keys go to whatever widget has the focus, not to the box, so the test follows where
            // the focus really is.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QVERIFY(box->isChecked());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), form.okButton());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            // With the box ticked, Space on OK hides the dialog and no refusal prompt is expected.
            // The check at the end confirms that no prompt was shown.
            QVERIFY(!dialog.isVisible());
        });
        auto window = app::startVantrel(test.platform(), french, programDir.path());
        QVERIFY(window);
        QVERIFY(test.prompts.texts().isEmpty());
        QVERIFY(window->hasDatabase());
    }

    void firstRunFlag_data() {
        QTest::addColumn<QString>("stored"); // "<none>" for a missing value
        QTest::addColumn<bool>("first");
        QTest::newRow("missing") << QStringLiteral("<none>") << true;
        QTest::newRow("empty") << QString() << true;
        // Any stored value other than "0" counts as a first run, even "1" or an empty one.
        QTest::newRow("one") << QStringLiteral("1") << true;
        QTest::newRow("zero") << QStringLiteral("0") << false;
    }

    void firstRunFlag() {
        QFETCH(QString, stored);
        QFETCH(bool, first);
        testing::TestPlatform test;
        if (stored != QLatin1String("<none>"))
            test.registry.write(platform::Store::Machine, app::keys::firstRunGroup,
                                app::keys::firstRunName, stored);
        // Reading the flag also stores "0". The second call therefore reports false whatever the
        // starting value was, so the order of these three checks matters.
        QCOMPARE(app::isFirstRun(test.registry), first);
        QCOMPARE(test.registry.readString(platform::Store::Machine, app::keys::firstRunGroup,
                                          app::keys::firstRunName),
                 QStringLiteral("0"));
        QCOMPARE(app::isFirstRun(test.registry), false);
    }

    // A new user: the first-use dialog refuses to close until its box is ticked, then
    // the demonstration database beside the program opens and is remembered.
    void firstStartOfAUser() {
        testing::TestPlatform test;
        installDemo();
        test.modal.once(firstUseClass, [&](QDialog& dialog) {
            // The first button found is taken as OK, and each refusal shows its Information prompt
            // while the click runs. Each prompt is therefore expected just before the action that
            // triggers it.
            auto* ok = dialog.findChild<QPushButton*>();
            test.prompts.expect(PromptKind::Information);
            ok->click();
            QVERIFY(dialog.isVisible());
            test.prompts.expect(PromptKind::Information);
            // Closing through the window's close box is refused just like OK with the box
            // unticked: the dialog stays open and the same message appears.
            dialog.close(); // the window's close box
            QVERIFY(dialog.isVisible());
            acceptFirstUse(dialog);
        });
        auto window = app::startVantrel(test.platform(), french, programDir.path());
        QVERIFY(window);
        // Only the first-use dialog was shown during the start.
        QCOMPARE(test.modal.shownClasses, QStringList{firstUseClass});
        QCOMPARE(test.prompts.texts(),
                 (QList<QString>{app::messages::firstUseRefusal, app::messages::firstUseRefusal}));
        QCOMPARE(
            test.prompts.texts().first(),
            QStringLiteral("Veuillez lire cette information et cocher la case \"Bien compris\""));
        QVERIFY(window->hasDatabase());
        // The program folder has no install marker here, so the demonstration opens where it lies,
        // beside the program.
        QCOMPARE(window->dqd.path(), programDir.filePath(demoName));
        QCOMPARE(window->windowTitle(), QStringLiteral("Vantrel - Base de données d'exemple"));
        QCOMPARE(window->statusText(),
                 QStringLiteral("Chemin de base de données :  ") + programDir.filePath(demoName));
        QVERIFY(window->workAreaShown());
        // The default passed is true, so reading false proves the first-use flag was written.
        QCOMPARE(test.registry.readBool(platform::Store::User, app::keys::mainGroup,
                                        app::keys::firstUse, true),
                 false);
        // The machine store keeps the list of remembered paths; slot 1 holds the demonstration.
        QCOMPARE(test.registry.readString(platform::Store::Machine, db::keys::pathsGroup,
                                          db::keys::pathName(1)),
                 programDir.filePath(demoName));
        QCOMPARE(test.registry.readString(platform::Store::Machine, app::keys::firstRunGroup,
                                          app::keys::firstRunName),
                 QStringLiteral("0"));

        // Closing the window offers the backup (ticked for a new user), then remembers the
        // open database for the next start.
        test.modal.once(QStringLiteral("vantrel::backup::TBackupForm"),
                        [](QDialog& dialog) { dialog.reject(); });
        // Closing runs the backup dialog handler, which rejects it. The open path is still written
        // to the user store, as checked just below.
        window->close();
        QCOMPARE(test.modal.shownClasses.last(), QStringLiteral("vantrel::backup::TBackupForm"));
        QCOMPARE(test.registry.readString(platform::Store::User, app::keys::mainGroup,
                                          app::keys::databaseName),
                 programDir.filePath(demoName));
    }

    // What a later start finds in the remembered path decides what opens.
    void rememberedPath_data() {
        QTest::addColumn<QString>(
            "remembered"); // "<none>": nothing stored; "<gone>": a deleted file
        QTest::addColumn<bool>("demoPresent");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("warned");
        // Nothing stored falls back to the demonstration, and warns only when it is missing. An
        // empty or blank stored path opens nothing and warns nothing. A path to a deleted file
        // warns and opens nothing.
        QTest::newRow("nothing stored, demo present")
            << QStringLiteral("<none>") << true << true << false;
        QTest::newRow("nothing stored, demo absent")
            << QStringLiteral("<none>") << false << false << true;
        QTest::newRow("empty path") << QString() << true << false << false;
        QTest::newRow("blank path") << QStringLiteral("   ") << true << false << false;
        QTest::newRow("deleted file") << QStringLiteral("<gone>") << true << false << true;
    }

    void rememberedPath() {
        QFETCH(QString, remembered);
        QFETCH(bool, demoPresent);
        QFETCH(bool, opens);
        QFETCH(bool, warned);
        testing::TestPlatform test;
        if (demoPresent)
            installDemo();
        else
            QFile::remove(programDir.filePath(demoName));
        // Clearing the first-use flag keeps the first-use dialog out of every row.
        test.registry.writeBool(platform::Store::User, app::keys::mainGroup, app::keys::firstUse,
                                false);
        if (remembered == QLatin1String("<gone>"))
            remembered = programDir.filePath(QStringLiteral("supprimée.vtdb"));
        if (remembered != QLatin1String("<none>"))
            test.registry.write(platform::Store::User, app::keys::mainGroup,
                                app::keys::databaseName, remembered);
        if (warned)
            test.prompts.expect(PromptKind::Warning);

        auto window = app::startVantrel(test.platform(), french, programDir.path());
        QVERIFY(window);
        QVERIFY(test.modal.shownClasses.isEmpty()); // the first-use dialog is not shown again
        QVERIFY(test.prompts.allAnswered());
        if (warned)
            QCOMPARE(test.prompts.texts(), QList<QString>{QStringLiteral(
                                               "Le fichier de base de données n'existe plus.")});
        QCOMPARE(window->hasDatabase(), opens);
        QCOMPARE(window->workAreaShown(), opens);
        if (!opens) {
            // Without a database the title is just "Vantrel 3", the status line is empty and a
            // notice takes the work area's place.
            QCOMPARE(window->windowTitle(), QStringLiteral("Vantrel 3"));
            QCOMPARE(window->statusText(), QString());
            QVERIFY(window->noDatabaseText().startsWith(
                QStringLiteral("Pas de base de données ouverte.")));
        }
    }

    // Installed, the program never writes its own folder: a user without a remembered
    // file gets a copy of the demonstration in their data folder, made once and kept.
    void installedDemonstration_data() {
        QTest::addColumn<QString>("dataDir"); // under the test's folder; {file}: below a plain file
        QTest::addColumn<bool>("copyThere");  // the user's data folder holds a changed copy already
        QTest::addColumn<QString>("warning"); // {folder}, {copy} or none
        // The data folder is relative to a new temporary home. In "{file}" a plain file stands
        // where a parent folder should be, so the folder cannot be made. An empty value gives no
        // data folder at all. "lecture seule" is made and then locked against writing.
        QTest::newRow("first start, folder made") << "données/Vantrel" << false << "";
        QTest::newRow("copy kept") << "données/Vantrel" << true << "";
        QTest::newRow("folder cannot be made") << "{file}/Vantrel" << false << "{folder}";
        QTest::newRow("no data folder at all") << "" << false << "{folder}";
        QTest::newRow("folder cannot be written") << "lecture seule" << false << "{copy}";
    }

    void installedDemonstration() {
        QFETCH(QString, dataDir);
        QFETCH(bool, copyThere);
        QFETCH(QString, warning);
        installDemo();
        // An empty file is enough; it marks the program folder as installed.
        QFile marker(programDir.filePath(app::installedMarkerName));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        // The demonstration is made read-only. The copy must still end up writable, which is
        // checked further down.
        QVERIFY(QFile::setPermissions(programDir.filePath(demoName),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        // This listing, marker included, is compared after the start to show the program folder
        // was left unchanged.
        const QStringList before = contents(programDir.path());

        QTemporaryDir home;
        if (dataDir.contains(QLatin1String("{file}"))) {
            // Opening for writing creates the plain file. It is closed when the block ends, so it
            // exists before the start.
            QFile plain(home.filePath(QStringLiteral("fichier")));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            dataDir.replace(QLatin1String("{file}"), QStringLiteral("fichier"));
        }
        // An empty value stays empty and means no data folder is given.
        if (!dataDir.isEmpty())
            dataDir = home.filePath(dataDir);
        std::unique_ptr<testing::UnwritablePath> locked;
        if (warning == QLatin1String("{copy}")) {
            QVERIFY(QDir().mkpath(dataDir));
            locked = std::make_unique<testing::UnwritablePath>(dataDir);
            // Some machines cannot make a folder unwritable, and then this row cannot be checked,
            // so it is skipped.
            if (!locked->unwritable())
                QSKIP("this machine cannot make a folder unwritable");
        }
        const QString copy = QDir(dataDir).filePath(demoName);
        // A copy already in the data folder gets its name changed through the sqlite3 tool. Seeing
        // that name later proves the copy was opened and not replaced. The owner-write permission
        // lets the tool update it.
        if (copyThere) {
            QVERIFY(QDir().mkpath(dataDir));
            QVERIFY(QFile::copy(testing::binDir() + QLatin1Char('/') + demoName, copy));
            QVERIFY(QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            testing::sqlite3Cli(copy,
                                QStringLiteral("UPDATE Settings15 SET Nom = 'Ma démonstration';"));
        }

        testing::TestPlatform test;
        test.registry.writeBool(platform::Store::User, app::keys::mainGroup, app::keys::firstUse,
                                false);
        // Both failure rows expect exactly one warning, and no row expects more.
        if (!warning.isEmpty())
            test.prompts.expect(PromptKind::Warning);
        app::StartOptions options;
        options.dataDir = dataDir;
        auto window = app::startVantrel(test.platform(), french, programDir.path(), options);
        QVERIFY(window);
        QVERIFY(test.prompts.allAnswered());
        QCOMPARE(contents(programDir.path()), before);

        if (warning == QLatin1String("{folder}")) {
            QCOMPARE(
                test.prompts.texts().first(),
                QStringLiteral(
                    "Le dossier de données « %1 » ne peut pas être créé : la base de données "
                    "d'exemple ne peut pas y être copiée.\r\r"
                    "Vérifiez les droits de ce dossier, ou créez votre base de données à l'aide "
                    "du menu 'Fichier/Base de données'.")
                    .arg(dataDir));
            QVERIFY(!window->hasDatabase());
        } else if (warning == QLatin1String("{copy}")) {
            QVERIFY(test.prompts.texts().first().startsWith(
                QStringLiteral(
                    "La base de données d'exemple ne peut pas être copiée dans le dossier « %1 »")
                    .arg(dataDir)));
            QVERIFY(!window->hasDatabase());
            // A failed copy leaves nothing behind in the locked folder, not even a partial file.
            QCOMPARE(
                QDir(dataDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                QStringList{});
        } else if (copyThere) {
            // The user's copy is theirs: it opens as it stands, never replaced.
            QCOMPARE(window->dqd.path(), copy);
            QCOMPARE(window->currentSettings.businessName, QStringLiteral("Ma démonstration"));
        } else {
            QCOMPARE(window->dqd.path(), copy);
            QCOMPARE(window->windowTitle(), QStringLiteral("Vantrel - Base de données d'exemple"));
            QVERIFY(!window->isReadOnly());
            // Only the user's copy is remembered, never the program folder's file.
            QCOMPARE(db::rememberedPaths(test.registry), QStringList{copy});
            QVERIFY(QFileInfo(copy).isWritable());
            // The window is destroyed first, which closes the database. The copy still matches the
            // program's demonstration byte for byte.
            window.reset();
            QCOMPARE(testing::fileBytes(copy), testing::fileBytes(programDir.filePath(demoName)));
        }
    }

    // A file named on the command line opens in place of the remembered one and is
    // remembered; a file that is not there is said so and the start goes on as usual.
    void givenFile_data() {
        // "{company}" opens and is remembered with no prompt. "{missing}" gives one warning and
        // falls back to the remembered file. "{text}" gives one error and opens nothing, not even
        // the remembered file.
        QTest::addColumn<QString>("given");  // {company}, {missing}, {text}
        QTest::addColumn<QString>("opened"); // the file open at the end, {none} for none
        QTest::addColumn<QList<PromptKind>>("prompts");
        QTest::newRow("company file") << "{company}"
                                      << "{company}" << QList<PromptKind>{};
        QTest::newRow("missing file") << "{missing}"
                                      << "{remembered}" << QList<PromptKind>{PromptKind::Warning};
        QTest::newRow("not a company file") << "{text}"
                                            << "{none}" << QList<PromptKind>{PromptKind::Error};
    }

    void givenFile() {
        QFETCH(QString, given);
        QFETCH(QString, opened);
        QFETCH(QList<PromptKind>, prompts);
        QTemporaryDir files;
        // The company file's name has quotes, an ampersand and accented letters, so the path is
        // carried through untouched.
        const QMap<QString, QString> paths{
            {"{company}", files.filePath(QStringLiteral("Société \"Dupont\" & fils.vtdb"))},
            {"{remembered}", files.filePath(QStringLiteral("habituelle.vtdb"))},
            {"{missing}", files.filePath(QStringLiteral("absente.vtdb"))},
            {"{text}", files.filePath(QStringLiteral("notes.vtdb"))}};
        QVERIFY(QFile::copy(testing::binDir() + QLatin1Char('/') + demoName, paths["{company}"]));
        QVERIFY(
            QFile::copy(testing::binDir() + QLatin1Char('/') + demoName, paths["{remembered}"]));
        // Copies of the demonstration are made writable by their owner so they can be opened for
        // work.
        for (const QString& key : {QStringLiteral("{company}"), QStringLiteral("{remembered}")})
            QVERIFY(QFile::setPermissions(paths[key],
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QFile text(paths["{text}"]);
        QVERIFY(text.open(QIODevice::WriteOnly));
        // The text file carries the .vtdb extension, so it is refused for its contents and not for
        // its name.
        text.write("Ceci est un texte, pas une base de données.\n");
        text.close();

        testing::TestPlatform test;
        test.registry.writeBool(platform::Store::User, app::keys::mainGroup, app::keys::firstUse,
                                false);
        test.registry.write(platform::Store::User, app::keys::mainGroup, app::keys::databaseName,
                            paths["{remembered}"]);
        // Prompts are expected in the row's order, and each must be shown for allAnswered to pass.
        for (PromptKind kind : prompts)
            test.prompts.expect(kind);
        app::StartOptions options;
        options.file = paths[given];
        auto window = app::startVantrel(test.platform(), french, programDir.path(), options);
        QVERIFY(window);
        QVERIFY(test.prompts.allAnswered());
        if (given == QLatin1String("{missing}"))
            QCOMPARE(
                test.prompts.texts(),
                QList<QString>{QStringLiteral("Le fichier de base de données « %1 » n'existe pas.")
                                   .arg(paths[given])});
        // The refused text file is left byte for byte as it was written.
        if (opened == QLatin1String("{none}")) {
            QVERIFY(!window->hasDatabase());
            QCOMPARE(testing::fileBytes(paths["{text}"]),
                     QByteArray("Ceci est un texte, pas une base de données.\n"));
        } else {
            QCOMPARE(window->dqd.path(), paths[opened]);
            // The file opened at the end becomes the only remembered path. After a missing file
            // this is still the usual remembered file.
            QCOMPARE(db::rememberedPaths(test.registry), QStringList{paths[opened]});
            // The next start comes back to it.
            test.modal.once(QStringLiteral("vantrel::backup::TBackupForm"),
                            [](QDialog& dialog) { dialog.reject(); });
            window->close();
            QCOMPARE(test.registry.readString(platform::Store::User, app::keys::mainGroup,
                                              app::keys::databaseName),
                     paths[opened]);
        }
    }

    // The first list is read from the remembered file while the window is made. A file
    // from before the newer tables gets them at its opening, a write made while that
    // reading may still hold the file: the write goes through, the tables are there, and
    // the list shows every invoice.
    void firstListReadWhileTheWindowIsMade() {
        QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("ancienne.vtdb"));
        // The sqlite3 tool builds a file in the older layout holding 20000 invoices. Each
        // invoice's Articles text is a series of lines joined by CR LF.
        testing::sqlite3Cli(
            path,
            testing::companyTablesSql() +
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                               " WHERE i < 20000) INSERT INTO Invoices15"
                               " (Num, Dat, Customer, Printed, Paid, Articles)"
                               " SELECT i, '02/12/2026', 'Dupont', 'Non', 'Non', 'A' || char(13,10)"
                               " || 'Pose' || char(13,10) || '1' || char(13,10) || '10,00 €' ||"
                               " char(13,10) || '10,00 €' || char(13,10) || '10,00 €' ||"
                               " char(13,10) || '20,00' FROM n;"));
        testing::TestPlatform test;
        const QString& group = app::keys::mainGroup;
        test.registry.writeBool(platform::Store::User, group, app::keys::firstUse, false);
        test.registry.write(platform::Store::User, group, app::keys::databaseName, path);
        // The stored y falls one pixel inside the Invoices row of the folder tree. With a row
        // height of 20 and an index of 3 it would be 61, so the remembered selection lands on that
        // folder.
        test.registry.writeInt(platform::Store::User, group, app::keys::selectedY,
                               int(lists::Folder::Invoices) * app::FolderTree::rowHeight + 1);

        auto window = app::startVantrel(test.platform(), french, programDir.path());
        QVERIFY(window);
        QVERIFY(test.prompts.allAnswered());
        // The first list was loaded for Invoices, as the stored selection asked.
        QCOMPARE(window->lastLoadedFolder(), std::optional(lists::Folder::Invoices));
        // Every inserted invoice appears in the list, none dropped by the table upgrade running
        // during the read.
        QCOMPARE(window->listModel().rowCount(), 20000);
        // No inserted column holds "12,00 €", so column 5 of the first row is worked out from the
        // Articles text as the list is read.
        QCOMPARE(window->listModel().index(0, 5).data().toString(), QStringLiteral("12,00 €"));
        // Three tables ending in Legal30 are now present, so the upgrade made at opening was
        // written even while the list was being read.
        QCOMPARE(window->dqd.scalar(QStringLiteral(
                     "SELECT count(*) FROM sqlite_master WHERE name LIKE '%Legal30';")),
                 std::optional<QString>(QStringLiteral("3")));
    }
};

// QTEST_MAIN creates the QApplication the widgets need. The .moc include is required because a
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(StartupTest)
#include "test_startup.moc"
