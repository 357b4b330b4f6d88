// The desktop's "open" action as the program really runs it: what xdg-open receives
// for a mail address, a file and a web address, and how a desktop that finds no
// program for the text is reported. A stand-in xdg-open on PATH records its arguments.
#include "platform/shell.h"

#include <QApplication>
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

    // The stand-in writes its argument count and each argument on a line of its own,
    // then ends with the status the test asks for.
    void installOpener(int status) {
        const QString script = bin_.filePath(QStringLiteral("xdg-open"));
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + QFile::encodeName(recorded()) +
                   "\"\nexit " + QByteArray::number(status) + "\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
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
        QVERIFY(DesktopShell().open(text));
        QFile arguments(recorded());
        QVERIFY(arguments.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(arguments.readAll()),
                 QStringLiteral("1\n") + text + QLatin1Char('\n'));
    }

    // xdg-open ends with status 3 when no program handles the text; without xdg-open at
    // all the desktop has nothing to open it with either.
    void nothingToOpenItWith_data() {
        QTest::addColumn<int>("status"); // -1: no xdg-open
        QTest::newRow("no program for it") << 3;
        QTest::newRow("no opener") << -1;
    }
    void nothingToOpenItWith() {
        QFETCH(int, status);
        const QString pdf = files_.filePath(QStringLiteral("export.pdf"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        if (status >= 0)
            installOpener(status);
        else
            qputenv("PATH", QFile::encodeName(bin_.path()));
        const bool opened = DesktopShell().open(pdf);
        qputenv("PATH", QFile::encodeName(bin_.path()) + ":" + path_);
        QVERIFY(!opened);
    }
};

QTEST_MAIN(DesktopShellTest)
#include "test_desktop_shell.moc"
