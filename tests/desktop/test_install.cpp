// The installed program: the tree "cmake --install" lays out under a prefix, and that
// program started by a new user, who must find the demonstration database in their own
// data folder while the prefix is left exactly as it was installed.
#include "support/test_files.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>

#include <unistd.h>

using namespace vantrel;

namespace {

const QString demoName = QStringLiteral("Base de données d'exemple.vtdb");

QString sourceDir() {
    return qEnvironmentVariable("VANTREL_SOURCE_DIR");
}
QString buildDir() {
    return qEnvironmentVariable("VANTREL_BUILD_DIR");
}

// Every file, link and folder under `root`, with its kind, size and time of last change,
// one a line, sorted: two listings differ when anything was added, removed or written.
QStringList listing(const QString& root) {
    QStringList lines;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString kind = info.isSymLink() ? QStringLiteral("link ") + info.symLinkTarget()
                             : info.isDir()   ? QStringLiteral("dir")
                                              : QStringLiteral("file %1").arg(info.size());
        lines << QStringLiteral("%1 %2 %3")
                     .arg(QDir(root).relativeFilePath(info.filePath()), kind,
                          info.lastModified().toString(Qt::ISODateWithMs));
    }
    lines.sort();
    return lines;
}

// The files and links of the tree, without the folders, as paths under `root`.
QStringList filesUnder(const QString& root) {
    QStringList paths;
    QDirIterator it(root, QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(root).relativeFilePath(it.next());
    paths.sort();
    return paths;
}

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QTest::qWait(100);
    }
    return true;
}

} // namespace

class InstallTest : public QObject {
    Q_OBJECT

    QTemporaryDir work;
    QString prefix() const { return work.filePath(QStringLiteral("préfixe")); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(work.isValid());
        QVERIFY(!buildDir().isEmpty());
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(
            qEnvironmentVariable("CMAKE_COMMAND"),
            {QStringLiteral("--install"), buildDir(), QStringLiteral("--prefix"), prefix()});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());
    }

    // The tree, file by file: the program and its companions in their private folder,
    // the command as a relative link to it, and the desktop files where the desktop
    // looks for them.
    void tree() {
        const QString app = QStringLiteral("fr.vantrel.Vantrel");
        QStringList expected{
            QStringLiteral("bin/vantrel"),
            QStringLiteral("lib/vantrel/vantrel"),
            QStringLiteral("lib/vantrel/libVantrelDmLib.so"),
            QStringLiteral("lib/vantrel/facture.rav"),
            QStringLiteral("lib/vantrel/installed"),
            QStringLiteral("lib/vantrel/") + demoName,
            QStringLiteral("share/applications/%1.desktop").arg(app),
            QStringLiteral("share/metainfo/%1.metainfo.xml").arg(app),
            QStringLiteral("share/doc/vantrel/copyright"),
            QStringLiteral("share/doc/vantrel/changelog.gz"),
            QStringLiteral("share/man/man1/vantrel.1.gz"),
            QStringLiteral("share/lintian/overrides/vantrel"),
            QStringLiteral("share/mime/packages/vantrel.xml"),
            QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(app),
            QStringLiteral(
                "share/icons/hicolor/scalable/mimetypes/application-x-vantrel-database.svg"),
            QStringLiteral(
                "share/icons/hicolor/scalable/mimetypes/application-x-vantrel-backup.svg")};
        const QList<int> sizes{16, 24, 32, 48, 64, 128, 256};
        for (int size : sizes)
            expected << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(app);
        expected.sort();
        QCOMPARE(filesUnder(prefix()), expected);

        const QDir root(prefix());
        const QFileInfo command(root.filePath(QStringLiteral("bin/vantrel")));
        QVERIFY(command.isSymLink());
        char target[256] = {};
        QVERIFY(readlink(QFile::encodeName(command.filePath()).constData(), target,
                         sizeof target - 1) > 0);
        QCOMPARE(QString::fromLocal8Bit(target), QStringLiteral("../lib/vantrel/vantrel"));
        QVERIFY(QFileInfo(root.filePath(QStringLiteral("lib/vantrel/vantrel"))).isExecutable());

        // The companions are those of the build, and the desktop files those of the sources.
        const QDir bin(testing::binDir());
        const QDir desktop(sourceDir() + QStringLiteral("/data/desktop"));
        const QList<std::pair<QString, QString>> copies{
            {QStringLiteral("lib/vantrel/") + demoName, bin.filePath(demoName)},
            {QStringLiteral("lib/vantrel/facture.rav"),
             sourceDir() + QStringLiteral("/data/facture.rav")},
            {QStringLiteral("lib/vantrel/libVantrelDmLib.so"),
             bin.filePath(QStringLiteral("libVantrelDmLib.so"))},
            {QStringLiteral("share/applications/%1.desktop").arg(app),
             desktop.filePath(app + QStringLiteral(".desktop"))},
            {QStringLiteral("share/mime/packages/vantrel.xml"),
             desktop.filePath(QStringLiteral("vantrel-mime.xml"))},
            {QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(app),
             desktop.filePath(app + QStringLiteral(".svg"))}};
        for (const auto& [installed, original] : copies) {
            const QByteArray bytes = testing::fileBytes(root.filePath(installed));
            QVERIFY2(!bytes.isEmpty() && bytes == testing::fileBytes(original),
                     qPrintable(installed));
        }
        for (int size : sizes) {
            const QImage icon(root.filePath(
                QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(app)));
            QCOMPARE(icon.size(), QSize(size, size));
        }
        // The build folder carries no marker: a program run from there uses its files in place.
        QVERIFY(!QFileInfo::exists(bin.filePath(QStringLiteral("installed"))));
    }

    // A new user starts the installed command: the demonstration copy lands in their data
    // folder and opens; a second start with a file URL (spaces, a quote, accents) hands
    // it to the running window, which opens it. The prefix never changes.
    void firstStartOfANewUser() {
        const QStringList before = listing(prefix());
        QVERIFY(!before.isEmpty());

        const QString home = work.filePath(QStringLiteral("maison"));
        const QString runtime = work.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(runtime));
        QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner));
        // The user has read the first-use note already: nobody is there to tick its box.
        const QString config = home + QStringLiteral("/.config");
        QVERIFY(QDir().mkpath(config + QStringLiteral("/VantrelReg")));
        QFile user(config + QStringLiteral("/VantrelReg/user.ini"));
        QVERIFY(user.open(QIODevice::WriteOnly));
        user.write("[MainForm]\nfirstuse=false\n");
        user.close();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("fr_FR.UTF-8"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("fr_FR.UTF-8"));

        const QString command = QDir(prefix()).filePath(QStringLiteral("bin/vantrel"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(home);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(command, {});
        QVERIFY(program.waitForStarted());

        // The demonstration copy opens: its lock says the window holds it.
        const QString data = home + QStringLiteral("/.local/share/Vantrel");
        const QString copy = QDir(data).filePath(demoName);
        const bool opened =
            waitFor([&] { return QFileInfo::exists(copy + QStringLiteral(".lock")); }, 120000);
        if (!opened)
            program.kill();
        QVERIFY2(opened, "the demonstration copy was not opened");
        QCOMPARE(testing::fileBytes(copy).left(16), QByteArray("SQLite format 3\0", 16));
        QVERIFY(QFileInfo(copy).isWritable());

        // A second start hands over a file manager's URL and ends at once.
        const QString company = work.filePath(QStringLiteral("L'atelier d'Étienne & Fils.vtdb"));
        QVERIFY(QFile::copy(testing::binDir() + QLatin1Char('/') + demoName, company));
        QVERIFY(QFile::setPermissions(company, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QProcess second;
        second.setProcessEnvironment(environment);
        second.setWorkingDirectory(home);
        second.start(command, {QUrl::fromLocalFile(company).toString(QUrl::FullyEncoded)});
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(second.exitCode(), 0);
        // The program is killed afterwards, so the wait lasts until the remembered paths
        // are on disk too, not only until the lock has moved.
        const QString machineIni = config + QStringLiteral("/VantrelReg/machine.ini");
        const bool handedOver = waitFor(
            [&] {
                const QSettings remembered(machineIni, QSettings::IniFormat);
                return QFileInfo::exists(company + QStringLiteral(".lock")) &&
                       !QFileInfo::exists(copy + QStringLiteral(".lock")) &&
                       remembered.value(QStringLiteral("dbpaths/dbpath2")).toString() == company;
            },
            60000);
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        program.waitForFinished();
        QVERIFY2(handedOver, "the running window did not open the handed-over file");

        QCOMPARE(listing(prefix()), before);
        // Both files are remembered, the demonstration copy first.
        QSettings machine(machineIni, QSettings::IniFormat);
        QCOMPARE(machine.value(QStringLiteral("dbpaths/dbpath1")).toString(), copy);
        QCOMPARE(machine.value(QStringLiteral("dbpaths/dbpath2")).toString(), company);
    }
};

QTEST_GUILESS_MAIN(InstallTest)
#include "test_install.moc"
