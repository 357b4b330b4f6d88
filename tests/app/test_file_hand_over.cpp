// A company file named from outside the window: on the command line, by a file manager,
// or by a later start handed over to the running program.
#include "app/command_line.h"
#include "app/file_hand_over.h"
#include "app/main_form.h"
#include "app/messages.h"
#include "db/registry_keys.h"
#include "db/remembered_paths.h"
#include "support/company_file.h"
#include "support/other_programs.h"
#include "window_fixture.h"

#include <QDialog>
#include <QUrl>

using namespace vantrel;
using testing::PromptKind;

namespace {
const QString laterVersionSql =
    QStringLiteral("CREATE TABLE VerInfo (VerNum TEXT); INSERT INTO VerInfo VALUES ('vantr99');");
} // namespace

class FileHandOverTest : public QObject, public testing::WindowFixture {
    Q_OBJECT

    // A second company file beside the first, ready to be handed over.
    QString other;

    void openOnFirst() {
        openWindow(lists::Folder::Invoices, [](app::TMainForm&) {});
        other = dir.filePath(QStringLiteral("L'atelier d'Étienne & Fils.vtdb"));
        QFile::remove(other);
        testing::sqlite3Cli(other, testing::sampleCompanySql());
    }

private Q_SLOTS:
    void init() {
        freshDatabase(QStringLiteral("premiere.vtdb"), testing::sampleCompanySql());
        openOnFirst();
    }
    void cleanup() { finish(); }

    // The file of a desktop start: the first argument that is not an option, made
    // absolute in the start's own folder; URLs as file managers write them.
    void fileArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::newRow("none") << QStringList{} << QString();
        QTest::newRow("options only") << QStringList{"-reverse", "--"} << QString();
        QTest::newRow("absolute") << QStringList{"/home/anne/Compta.vtdb"}
                                  << "/home/anne/Compta.vtdb";
        QTest::newRow("relative") << QStringList{"../Anne/Ma société.vtdb"}
                                  << "/home/Anne/Ma société.vtdb";
        QTest::newRow("first of two") << QStringList{"a.vtdb", "b.vtdb"} << "/home/pierre/a.vtdb";
        QTest::newRow("file URL, encoded")
            << QStringList{"file:///home/anne/L%27atelier%20d%27%C3%89tienne%20%22Fils%22.vtdb"}
            << "/home/anne/L'atelier d'Étienne \"Fils\".vtdb";
        QTest::newRow("file URL, as typed")
            << QStringList{"file:///home/anne/Ma société.vtdb"} << "/home/anne/Ma société.vtdb";
        QTest::newRow("file URL with a host")
            << QStringList{"file://localhost/home/anne/a%20b.vtdb"} << "/home/anne/a b.vtdb";
        QTest::newRow("hash and percent in a path")
            << QStringList{"/home/anne/n°1 #100%.vtdb"} << "/home/anne/n°1 #100%.vtdb";
    }

    void fileArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QCOMPARE(app::fileToOpen(arguments, QStringLiteral("/home/pierre")), file);
    }

    // What a later start hands over decides what the running window does.
    void handedOver_data() {
        QTest::addColumn<QString>(
            "given"); // {other}, {missing}, {text}, {later}, {same} or a URL form
        QTest::addColumn<bool>("switches"); // the window ends on the handed file
        QTest::addColumn<QList<PromptKind>>("prompts");
        QTest::newRow("company file") << "{other}" << true << QList<PromptKind>{};
        QTest::newRow("company file as a URL") << "{url}" << true << QList<PromptKind>{};
        QTest::newRow("the open file") << "{same}" << false << QList<PromptKind>{};
        QTest::newRow("program name only") << "" << false << QList<PromptKind>{};
        QTest::newRow("missing file")
            << "{missing}" << false << QList<PromptKind>{PromptKind::Warning};
        QTest::newRow("a folder") << "{folder}" << false << QList<PromptKind>{PromptKind::Warning};
        QTest::newRow("not a company file")
            << "{text}" << false << QList<PromptKind>{PromptKind::Error};
        QTest::newRow("later version")
            << "{later}" << false << QList<PromptKind>{PromptKind::Warning};
    }

    void handedOver() {
        QFETCH(QString, given);
        QFETCH(bool, switches);
        QFETCH(QList<PromptKind>, prompts);
        const QString missing = dir.filePath(QStringLiteral("absente.vtdb"));
        const QString text = dir.filePath(QStringLiteral("notes.vtdb"));
        const QString later = dir.filePath(QStringLiteral("future.vtdb"));
        QFile notes(text);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("Ceci est un texte, pas une base de données.\n");
        notes.close();
        QFile::remove(later);
        testing::sqlite3Cli(later, laterVersionSql);
        const QMap<QString, QString> forms{
            {"{other}", other},
            {"{url}", QUrl::fromLocalFile(other).toString(QUrl::FullyEncoded)},
            {"{same}", database},
            {"{missing}", missing},
            {"{folder}", dir.path()},
            {"{text}", text},
            {"{later}", later}};
        for (PromptKind kind : prompts)
            test->prompts.expect(kind);
        const QByteArray textBefore = testing::fileBytes(text);

        app::FileHandOver handOver([] { return false; });
        handOver.setWindow(window.get());
        window->hide();
        handOver.receive(given.isEmpty() ? QStringList{"/usr/bin/vantrel"}
                                         : QStringList{"/usr/bin/vantrel", forms.value(given)});

        QVERIFY(window->isVisible()); // brought to the front in every case
        QVERIFY(test->prompts.allAnswered());
        if (given == QLatin1String("{missing}"))
            QCOMPARE(
                test->prompts.texts(),
                QList<QString>{QStringLiteral("Le fichier de base de données « %1 » n'existe pas.")
                                   .arg(missing)});
        if (switches) {
            QCOMPARE(window->dqd.path(), other);
            QCOMPARE(window->windowTitle(), QStringLiteral("Vantrel - L'atelier d'Étienne & Fils"));
            QCOMPARE(test->registry.readString(platform::Store::Machine, db::keys::pathsGroup,
                                               db::keys::pathName(2)),
                     other);
        } else if (given == QLatin1String("{missing}") || given == QLatin1String("{folder}") ||
                   given.isEmpty() || given == QLatin1String("{same}")) {
            // Nothing to open: the open file stays open, untouched.
            QCOMPARE(window->dqd.path(), database);
            QVERIFY(window->workAreaShown());
        } else {
            // The open file was closed for it, as the Open command does; the refused one is
            // left as it was.
            QVERIFY(!window->hasDatabase());
        }
        QCOMPARE(testing::fileBytes(text), textBefore);
    }

    // Another program holds the handed file: the usual question, and "Annuler" keeps
    // the window without a file, "Lecture seule" opens it for reading.
    void handedFileHeldElsewhere_data() {
        QTest::addColumn<platform::Answer>("answer");
        QTest::newRow("read only") << platform::Answer::ReadOnly;
        QTest::newRow("cancel") << platform::Answer::Cancel;
    }

    void handedFileHeldElsewhere() {
        QFETCH(platform::Answer, answer);
        testing::LockHolderProcess holder(other);
        QVERIFY(holder.holds());
        test->prompts.expect(PromptKind::WarningQuestion, answer);
        app::FileHandOver handOver([] { return false; });
        handOver.setWindow(window.get());
        handOver.receive({QStringLiteral("vantrel"), other});
        QVERIFY(test->prompts.allAnswered());
        QCOMPARE(window->isReadOnly(), answer == platform::Answer::ReadOnly);
        QCOMPARE(window->hasDatabase(), answer == platform::Answer::ReadOnly);
    }

    // A dialog of the running program is up (here a real modal one): the handed file
    // waits, the dialog and its file stay as they are, and the file opens once the
    // dialog has closed. Of two files handed over meanwhile, the later one opens.
    void waitsForTheOpenDialog() {
        const QString third = dir.filePath(QStringLiteral("troisième.vtdb"));
        testing::sqlite3Cli(third, testing::sampleCompanySql());
        app::FileHandOver handOver;
        handOver.setWindow(window.get());
        QDialog dialog(window.get());
        dialog.setModal(true);
        dialog.show();
        QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);

        handOver.receive({QStringLiteral("vantrel"), third});
        handOver.receive({QStringLiteral("vantrel"), QUrl::fromLocalFile(other).toString()});
        QTest::qWait(500);
        QVERIFY(dialog.isVisible());
        QCOMPARE(window->dqd.path(), database);
        QCOMPARE(handOver.waiting(), other);

        dialog.accept();
        QTRY_COMPARE(window->dqd.path(), other);
        QCOMPARE(handOver.waiting(), QString());
        QVERIFY(!db::rememberedPaths(test->registry).contains(third));
    }

    // A start handed over while the program itself is still starting opens once the
    // window is there.
    void waitsForTheWindow() {
        app::FileHandOver handOver([] { return false; });
        handOver.receive({QStringLiteral("vantrel"), other});
        QCOMPARE(handOver.waiting(), other);
        QCOMPARE(window->dqd.path(), database);
        handOver.setWindow(window.get());
        QCOMPARE(window->dqd.path(), other);
    }
};

QTEST_MAIN(FileHandOverTest)
#include "test_file_hand_over.moc"
