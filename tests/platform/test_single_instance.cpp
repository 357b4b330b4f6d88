// The guard that keeps one running program per user and hands a later start's command
// line to the running one.
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <unistd.h>

using namespace vantrel::platform;

class SingleInstanceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void secondStartHandsOver_data();
    void secondStartHandsOver();
    void freedAfterTheFirstEnds();
    void leftoverOfACrashedRun();
    void keysAreSeparate();
    void defaultNameIsPrivate();
    void takenNameNeverStopsTheProgram_data();
    void takenNameNeverStopsTheProgram();

private:
    // Private stand-ins for the shared temporary folder (where the guard's socket used
    // to be) and the user's runtime folder, so that nothing here meets a real program.
    QTemporaryDir sharedTemp_;
    QTemporaryDir runtime_;
    QString key(const QString& suffix = {}) const {
        return QStringLiteral("vantrel-test-%1-%2%3")
            .arg(QCoreApplication::applicationPid())
            .arg(QString::fromLatin1(QTest::currentTestFunction()), suffix);
    }
};

void SingleInstanceTest::initTestCase() {
    QVERIFY(sharedTemp_.isValid() && runtime_.isValid());
    qputenv("TMPDIR", QFile::encodeName(sharedTemp_.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    QCOMPARE(QDir::tempPath(), sharedTemp_.path());
}

void SingleInstanceTest::init() {
    QLocalServer::removeServer(key());
    // What an earlier case put at the guard's names, whatever its outcome.
    for (const QString& name : {QDir::temp().filePath(QStringLiteral("vantrel3-%1").arg(getuid())),
                                runtime_.filePath(QStringLiteral("vantrel3"))}) {
        QDir().rmdir(name);
        QFile::remove(name);
    }
}

void SingleInstanceTest::cleanup() {
    QLocalServer::removeServer(key());
}

void SingleInstanceTest::secondStartHandsOver_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("program name only") << QStringList{"/usr/bin/vantrel"};
    QTest::newRow("with a file") << QStringList{"/usr/bin/vantrel", "/home/anne/Ma société.vtdb"};
    QTest::newRow("empty") << QStringList{};
}

void SingleInstanceTest::secondStartHandsOver() {
    QFETCH(QStringList, arguments);
    SingleInstanceGuard first(key());
    QVERIFY(first.claim({QStringLiteral("/usr/bin/vantrel")}));
    QSignalSpy handedOver(&first, &SingleInstanceGuard::anotherStart);

    SingleInstanceGuard second(key());
    QVERIFY(!second.claim(arguments));
    QVERIFY(handedOver.wait());
    QCOMPARE(handedOver.size(), 1);
    QCOMPARE(handedOver.first().first().toStringList(), arguments);
}

void SingleInstanceTest::freedAfterTheFirstEnds() {
    {
        SingleInstanceGuard first(key());
        QVERIFY(first.claim({}));
    }
    SingleInstanceGuard next(key());
    QVERIFY(next.claim({}));
    QSignalSpy handedOver(&next, &SingleInstanceGuard::anotherStart);
    SingleInstanceGuard later(key());
    QVERIFY(!later.claim({QStringLiteral("encore")}));
    QVERIFY(handedOver.wait());
    QCOMPARE(handedOver.first().first().toStringList(), QStringList{QStringLiteral("encore")});
}

void SingleInstanceTest::leftoverOfACrashedRun() {
    // A crashed run leaves its socket file behind, with nobody listening on it.
    QFile leftover(QDir::temp().filePath(key()));
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    SingleInstanceGuard guard(key());
    QVERIFY(guard.claim({}));
}

void SingleInstanceTest::keysAreSeparate() {
    SingleInstanceGuard first(key());
    QVERIFY(first.claim({}));
    SingleInstanceGuard other(key(QStringLiteral("-autre")));
    QVERIFY(other.claim({}));
}

void SingleInstanceTest::defaultNameIsPrivate() {
    QCOMPARE(SingleInstanceGuard::defaultKey(), runtime_.filePath(QStringLiteral("vantrel3")));
}

// Another account may create the name in the shared temporary folder first, or even
// listen on it; something may also sit at the name in the runtime folder. None of it
// may stop the program or receive its command line.
void SingleInstanceTest::takenNameNeverStopsTheProgram_data() {
    QTest::addColumn<bool>("oldPlace");
    QTest::addColumn<QString>("what");
    QTest::newRow("file at the old name") << true << "file";
    QTest::newRow("folder at the old name") << true << "folder";
    QTest::newRow("listener at the old name") << true << "listener";
    QTest::newRow("file at the name") << false << "file";
    QTest::newRow("folder at the name") << false << "folder";
}

void SingleInstanceTest::takenNameNeverStopsTheProgram() {
    QFETCH(bool, oldPlace);
    QFETCH(QString, what);
    const QString taken = oldPlace
                              ? QDir::temp().filePath(QStringLiteral("vantrel3-%1").arg(getuid()))
                              : runtime_.filePath(QStringLiteral("vantrel3"));
    QLocalServer foreign;
    if (what == QLatin1String("file")) {
        QFile file(taken);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (what == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(taken));
    } else {
        QVERIFY(foreign.listen(taken));
    }

    SingleInstanceGuard guard(SingleInstanceGuard::defaultKey());
    QVERIFY(guard.claim(
        {QStringLiteral("/usr/bin/vantrel"), QStringLiteral("/home/anne/Compta.vtdb")}));
    QVERIFY(!foreign.hasPendingConnections() && !foreign.waitForNewConnection(100));

    // Where the name could be had, later starts still hand over to this one.
    if (!(what == QLatin1String("folder") && !oldPlace)) {
        QSignalSpy handedOver(&guard, &SingleInstanceGuard::anotherStart);
        SingleInstanceGuard later(SingleInstanceGuard::defaultKey());
        QVERIFY(!later.claim({QStringLiteral("encore")}));
        QVERIFY(handedOver.wait());
    }
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "test_single_instance.moc"
