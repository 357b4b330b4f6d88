// Files put in place whole: what the folder holds after a write that succeeds, one that
// is abandoned and one that cannot start, and the permissions and links of the file
// replaced.
#include "platform/report/messages.h"
#include "platform/report/replacing_file.h"
#include "support/other_programs.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vantrel;
using report::ReplacingFile;

namespace {

bool writeWhole(const QString& path, const QByteArray& bytes) {
    ReplacingFile file(path);
    return file.open() && file.device().write(bytes) == bytes.size() && file.commit();
}

} // namespace

class ReplacingFileTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString inFolder(const QString& name) const { return dir->filePath(name); }
    QStringList names() const {
        return QDir(dir->path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

private Q_SLOTS:
    void init() { dir = std::make_unique<QTemporaryDir>(); }

    // The new bytes take the place of the old ones and nothing else stays in the
    // folder; the file keeps the old file's permissions, or gets those of any new file
    // of the user.
    void replaces_data() {
        QTest::addColumn<int>("permissions"); // of the file replaced; 0: none there
        QTest::newRow("new file") << 0;
        QTest::newRow("private file") << int(QFile::ReadOwner | QFile::WriteOwner);
        QTest::newRow("shared file")
            << int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    void replaces() {
        QFETCH(int, permissions);
        const QString path = inFolder(QStringLiteral("facture.pdf"));
        // A file made the ordinary way shows the permissions a new file gets here.
        QFile ordinary(inFolder(QStringLiteral("ordinaire")));
        QVERIFY(ordinary.open(QIODevice::WriteOnly));
        ordinary.close();
        QFile::Permissions expected = ordinary.permissions();
        QVERIFY(ordinary.remove());
        if (permissions != 0) {
            QVERIFY(writeWhole(path, "ancien"));
            QVERIFY(QFile::setPermissions(path, QFile::Permissions(permissions)));
            expected = QFile::permissions(path);
        }
        QVERIFY(writeWhole(path, "nouveau"));
        QCOMPARE(testing::fileBytes(path), QByteArray("nouveau"));
        QCOMPARE(QFile::permissions(path), expected);
        QCOMPARE(names(), QStringList{QStringLiteral("facture.pdf")});
    }

    // A link is written through: the file it points at gets the new bytes and the link
    // stays a link.
    void writesThroughLinks() {
        const QString target = inFolder(QStringLiteral("cible.pdf"));
        const QString link = inFolder(QStringLiteral("lien.pdf"));
        QVERIFY(writeWhole(target, "ancien"));
        QVERIFY(QFile::link(target, link));
        QVERIFY(writeWhole(link, "nouveau"));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(testing::fileBytes(target), QByteArray("nouveau"));
        QCOMPARE(names(), (QStringList{QStringLiteral("cible.pdf"), QStringLiteral("lien.pdf")}));
    }

    // A write that is given up before it is committed, or that cannot start, leaves the
    // folder as it was; one that cannot start says why.
    void failuresLeaveTheFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason"); // empty: abandoned; "*": the system's words
        QTest::newRow("abandoned") << "facture.pdf"
                                   << "";
        QTest::newRow("read-only file") << "verrou.pdf" << report::messages::targetReadOnly;
        QTest::newRow("folder") << "dossier" << report::messages::targetIsFolder;
        QTest::newRow("missing folder") << "absent/facture.pdf"
                                        << "*";
    }
    void failuresLeaveTheFolder() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QVERIFY(writeWhole(inFolder(QStringLiteral("facture.pdf")), "ancien"));
        QVERIFY(writeWhole(inFolder(QStringLiteral("verrou.pdf")), "ancien"));
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("dossier")));
        testing::UnwritablePath locked(inFolder(QStringLiteral("verrou.pdf")));
        if (name == QLatin1String("verrou.pdf") && !locked.unwritable())
            QSKIP("no file can be made read-only on this machine");
        const QMap<QString, QByteArray> before = testing::folderContents(dir->path());
        {
            ReplacingFile file(inFolder(name));
            if (reason.isEmpty()) {
                QVERIFY(file.open());
                QCOMPARE(file.device().write("nouveau"), qint64(7));
            } else {
                QVERIFY(!file.open());
                if (reason == QLatin1String("*"))
                    QVERIFY(!file.errorString().isEmpty());
                else
                    QCOMPARE(file.errorString(), reason);
            }
        }
        QCOMPARE(testing::folderContents(dir->path()), before);
    }
};

QTEST_MAIN(ReplacingFileTest)
#include "test_replacing_file.moc"
