// Times a backup (archive written, read back and checked, put in place) of a database
// file of over 100 MB, in turns with the same work done by Python's zipfile on the same
// zlib at level 1: the file deflated into an archive, then every member read back and
// its checksum tested.
#include "backup/backup.h"
#include "db/connection.h"
#include "db/table_names.h"
#include "pairs.h"
#include "window_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>

using namespace vantrel;

namespace {

constexpr int pairs = 5;
constexpr qint64 minimumSize = 100LL * 1024 * 1024;

const char* const zipfileScript =
    "import sys, zipfile\n"
    "with zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED, compresslevel=1) as z:\n"
    "    z.write(sys.argv[1], 'Dupont.vtdb')\n"
    "with zipfile.ZipFile(sys.argv[2]) as z:\n"
    "    sys.exit(1 if z.testzip() is not None else 0)\n";

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the figures are printed with a decimal point
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_backup <database>\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("Dupont.vtdb"));
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), database))
        return 1;
    {
        // Grown with copies of its own invoices until past 100 MB, so the content stays
        // that of a company file.
        db::Connection dqd;
        dqd.open(database);
        while (QFileInfo(database).size() < minimumSize)
            dqd.exec(QStringLiteral("INSERT INTO ") + db::tables::invoices +
                     QStringLiteral(" SELECT * FROM ") + db::tables::invoices +
                     QStringLiteral(" LIMIT 20000;"));
    }
    std::printf("database: %.1f MB\n", double(QFileInfo(database).size()) / 1e6);

    const QString archive = dir.filePath(QStringLiteral("Dupont.vtbk"));
    const QString zipped = dir.filePath(QStringLiteral("outil.zip"));
    qint64 archiveSize = 0;
    const auto clear = [&] {
        if (QFile::exists(archive))
            archiveSize = QFileInfo(archive).size();
        QFile::remove(archive);
        QFile::remove(zipped);
    };
    const bench::PairTimes times = bench::interleave(
        pairs,
        [&] {
            clear();
            return bench::timeMs([&] {
                if (backup::writeTestedArchive(database, archive) != backup::ArchiveTest::Passed)
                    std::exit(1);
            });
        },
        [&] {
            clear();
            return bench::runProgram(
                QStringLiteral("python3"),
                {QStringLiteral("-c"), QString::fromLatin1(zipfileScript), database, zipped});
        });
    std::printf("archive: %.1f MB, zipfile: %.1f MB\n", double(archiveSize) / 1e6,
                double(QFileInfo(zipped).size()) / 1e6);
    bench::report("backup", times);
    return 0;
}
