// The desktop's "open" action as the program really runs it: what xdg-open receives
// for a mail address, a file and a web address, how a desktop that finds no program
// for the text is reported, and that nothing waits for the opener's verdict; and the
// message handed to xdg-email. Stand-ins for xdg-open and xdg-email on PATH record
// their arguments.
#include "platform/shell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using vantrel::platform::DesktopShell;

class DesktopShellTest : public QObject {
    Q_OBJECT

    QTemporaryDir bin_;
    QTemporaryDir files_;
    QByteArray path_;

    QString recorded() const { return bin_.filePath(QStringLiteral("arguments")); }

    QString recordedText() const {
        QFile file(recorded());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The stand-in waits `seconds`, writes its argument count and each argument on a
    // line of its own (to a side file first, so that the record appears whole), then
    // ends with the status the test asks for.
    void installOpener(int status, int seconds = 0,
                       const QString& name = QStringLiteral("xdg-open")) {
        const QString script = bin_.filePath(name);
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray target = QFile::encodeName(recorded());
        file.write("#!/bin/sh\nsleep " + QByteArray::number(seconds) +
                   "\nprintf '%s\\n' \"$#\" \"$@\" > \"" + target + ".part\"\nmv \"" + target +
                   ".part\" \"" + target + "\"\nexit " + QByteArray::number(status) + "\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    QString emptyPdf() {
        const QString pdf = files_.filePath(QStringLiteral("export.pdf"));
        QFile file(pdf);
        return file.open(QIODevice::WriteOnly) ? pdf : QString();
    }

private Q_SLOTS:
    void initTestCase() {
        path_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin_.path()) + ":" + path_);
    }
    void cleanupTestCase() { qputenv("PATH", path_); }
    void init() {
        QFile::remove(recorded());
        QFile::remove(bin_.filePath(QStringLiteral("xdg-open")));
        QFile::remove(bin_.filePath(QStringLiteral("xdg-email")));
    }

    void textReachesTheOpenerUnchanged_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("mail address with accents")
            << QStringLiteral("mailto:hélène.roussel@exemple.fr");
        QTest::newRow("mail without address") << QStringLiteral("mailto:");
        QTest::newRow("web address") << QStringLiteral("https://www.vantrel.example/contact");
        QTest::newRow("file with blanks and accents")
            << files_.filePath(QStringLiteral("Facture 05-03 Hélène.pdf"));
    }
    void textReachesTheOpenerUnchanged() {
        QFETCH(QString, text);
        if (text.startsWith(QLatin1Char('/'))) {
            QFile pdf(text);
            QVERIFY(pdf.open(QIODevice::WriteOnly));
        }
        installOpener(0);
        bool nothingOpened = false;
        DesktopShell().open(text, [&] { nothingOpened = true; });
        QTRY_COMPARE(recordedText(), QStringLiteral("1\n") + text + QLatin1Char('\n'));
        // The opener's success arrives right after its record; it must not be taken
        // for a failure.
        QTest::qWait(300);
        QVERIFY(!nothingOpened);
    }

    // xdg-open ends with status 3 when no program handles the text; without xdg-open at
    // all the desktop has nothing to open it with either.
    void nothingToOpenItWith_data() {
        QTest::addColumn<int>("status"); // -1: no xdg-open
        QTest::newRow("no program for it") << 3;
        QTest::newRow("opener fails otherwise") << 1;
        QTest::newRow("no opener") << -1;
    }
    void nothingToOpenItWith() {
        QFETCH(int, status);
        const QString pdf = emptyPdf();
        QVERIFY(!pdf.isEmpty());
        if (status >= 0)
            installOpener(status);
        else
            qputenv("PATH", QFile::encodeName(bin_.path()));
        int reports = 0;
        DesktopShell().open(pdf, [&] { ++reports; });
        qputenv("PATH", QFile::encodeName(bin_.path()) + ":" + path_);
        QTRY_COMPARE(reports, 1);
        QTest::qWait(100);
        QCOMPARE(reports, 1);
    }

    // An opener that stays until the viewer it started is closed, or that takes its
    // time to find none: open() returns at once, the window goes on, and a failure is
    // still reported when the opener ends.
    void neverWaitsForTheOpener() {
        const QString pdf = emptyPdf();
        QVERIFY(!pdf.isEmpty());
        installOpener(3, 3);
        bool nothingOpened = false;
        QElapsedTimer clock;
        clock.start();
        DesktopShell().open(pdf, [&] { nothingOpened = true; });
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!nothingOpened);
        QTRY_VERIFY_WITH_TIMEOUT(nothingOpened, 15000);
        QVERIFY(clock.elapsed() >= 3000);
        QCOMPARE(recordedText(), QStringLiteral("1\n") + pdf + QLatin1Char('\n'));
    }

    // Each part of the message reaches xdg-email as one argument, whatever blanks, quotes
    // and accents it holds; with no address known, none is given. The mail program's
    // verdict comes back: taken when xdg-email ends well, not taken when it fails (no mail
    // program set up) or is not there at all.
    void messageReachesTheMailer_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("status"); // -1: no xdg-email
        QTest::newRow("with address") << QStringLiteral("hélène.roussel@exemple.fr") << 0;
        QTest::newRow("no address") << QString() << 0;
        QTest::newRow("no mail program set up") << QStringLiteral("compta@dupont.fr") << 3;
        QTest::newRow("no xdg-email") << QStringLiteral("compta@dupont.fr") << -1;
    }
    void messageReachesTheMailer() {
        QFETCH(QString, address);
        QFETCH(int, status);
        const QString pdf =
            files_.filePath(QStringLiteral("Facture_05-03-2021_L'Atelier \"Hélène\".pdf"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        if (status >= 0)
            installOpener(status, 0, QStringLiteral("xdg-email"));
        else
            qputenv("PATH", QFile::encodeName(bin_.path()));
        QList<bool> verdicts;
        DesktopShell().email({QStringLiteral("Facture 007"), pdf, address},
                             [&](bool taken) { verdicts << taken; });
        qputenv("PATH", QFile::encodeName(bin_.path()) + ":" + path_);
        QTRY_COMPARE(verdicts.size(), 1);
        QCOMPARE(verdicts.first(), status == 0);
        if (status < 0)
            return;
        QStringList expected{QStringLiteral("--subject"), QStringLiteral("Facture 007"),
                             QStringLiteral("--attach"), pdf};
        if (!address.isEmpty())
            expected << address;
        QCOMPARE(recordedText(), QString::number(expected.size()) + QLatin1Char('\n') +
                                     expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        QTest::qWait(100);
        QCOMPARE(verdicts.size(), 1);
    }
};

QTEST_MAIN(DesktopShellTest)
#include "test_desktop_shell.moc"
