// The files that make the installed program part of the desktop: its menu entry, its
// software-centre description and its file types, checked by the desktop's own tools
// and against each other.
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString appId = QStringLiteral("fr.vantrel.Vantrel");
const QString databaseType = QStringLiteral("application/x-vantrel-database");
const QString backupType = QStringLiteral("application/x-vantrel-backup");

QString desktopDir() {
    return qEnvironmentVariable("VANTREL_SOURCE_DIR") + QStringLiteral("/data/desktop");
}
QString inDesktopDir(const QString& name) {
    return QDir(desktopDir()).filePath(name);
}

struct Run {
    int exitCode = -1;
    QString output;
};

Run run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

// The keys of a desktop entry's main group, as the desktop reads them ("key=value", no
// quoting; ";" separates list items, where an INI reader would see a comment).
QMap<QString, QString> desktopEntry(const QString& path) {
    QMap<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#')))
            keys.insert(line.section(QLatin1Char('='), 0, 0).trimmed(),
                        line.section(QLatin1Char('='), 1).trimmed());
    }
    return keys;
}

} // namespace

class DesktopFilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dataHome;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dataHome.isValid());
        // The file types are put in a data folder of the test's own, as a package puts
        // them in /usr/share, and the MIME database is built there by the system's tool.
        const QString packages = dataHome.filePath(QStringLiteral("mime/packages"));
        QVERIFY(QDir().mkpath(packages));
        QVERIFY(QFile::copy(inDesktopDir(QStringLiteral("vantrel-mime.xml")),
                            packages + QStringLiteral("/vantrel.xml")));
        const Run update = run(QStringLiteral("update-mime-database"),
                               {dataHome.filePath(QStringLiteral("mime"))});
        QVERIFY2(update.exitCode == 0, qPrintable(update.output));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    }

    // The validators of the desktop: any error or warning fails.
    void validators_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("menu entry")
            << QStringLiteral("desktop-file-validate")
            << QStringList{inDesktopDir(appId + QStringLiteral(".desktop"))};
        QTest::newRow("software-centre description")
            << QStringLiteral("appstreamcli")
            << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"),
                           inDesktopDir(appId + QStringLiteral(".metainfo.xml"))};
    }

    void validators() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QVERIFY2(!QStandardPaths::findExecutable(program).isEmpty(),
                 qPrintable(program + " is not installed"));
        const Run result = run(program, arguments);
        QVERIFY2(result.exitCode == 0, qPrintable(result.output));
        // desktop-file-validate says nothing about a clean file, not even a hint.
        if (program == QLatin1String("desktop-file-validate"))
            QVERIFY2(result.output.isEmpty(), qPrintable(result.output));
    }

    // The menu entry starts the command with the file a file manager hands it, for the
    // program's own file type, under the icon installed with it; the description points
    // to this entry.
    void menuEntry() {
        const QMap<QString, QString> entry =
            desktopEntry(inDesktopDir(appId + QStringLiteral(".desktop")));
        QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("vantrel %f"));
        QCOMPARE(entry.value(QStringLiteral("Categories")), QStringLiteral("Office;Finance;"));
        QCOMPARE(entry.value(QStringLiteral("MimeType")), databaseType + QLatin1Char(';'));
        const QString icon = entry.value(QStringLiteral("Icon"));
        QVERIFY(QFile::exists(inDesktopDir(icon + QStringLiteral(".svg"))));
        QVERIFY(entry.value(QStringLiteral("Comment[fr]")).contains(QStringLiteral("factures")));

        const QByteArray metainfo = [] {
            QFile f(inDesktopDir(appId + QStringLiteral(".metainfo.xml")));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(metainfo.contains("<launchable type=\"desktop-id\">" + appId.toUtf8() +
                                  ".desktop</launchable>"));
        QVERIFY(metainfo.contains("<mediatype>" + databaseType.toUtf8() + "</mediatype>"));
    }

    // Company files and backups are known by their extension, with a French name and an
    // icon of their own; a company file is an SQLite database underneath.
    void fileTypes_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("parent");
        QTest::newRow("company file") << QStringLiteral("Ma société.vtdb") << databaseType
                                      << QStringLiteral("Base de données Vantrel")
                                      << QStringLiteral("application/vnd.sqlite3");
        QTest::newRow("upper-case extension") << QStringLiteral("COMPTA.VTDB") << databaseType
                                              << QStringLiteral("Base de données Vantrel")
                                              << QStringLiteral("application/vnd.sqlite3");
        QTest::newRow("backup") << QStringLiteral("Ma société 2026-12-12.vtbk") << backupType
                                << QStringLiteral("Sauvegarde Vantrel")
                                << QStringLiteral("application/zip");
    }

    void fileTypes() {
        QFETCH(QString, fileName);
        QFETCH(QString, type);
        QFETCH(QString, comment);
        QFETCH(QString, parent);
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        const QMimeType found =
            QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
        QCOMPARE(found.name(), type);
        QCOMPARE(found.comment(), comment);
        QVERIFY2(found.parentMimeTypes().contains(parent),
                 qPrintable(found.parentMimeTypes().join(' ')));
        QVERIFY(QFile::exists(inDesktopDir(found.iconName() + QStringLiteral(".svg"))));
    }
};

QTEST_GUILESS_MAIN(DesktopFilesTest)
#include "test_desktop_files.moc"
