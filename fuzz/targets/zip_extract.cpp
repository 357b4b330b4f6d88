// The extraction of a backup on any archive, in a fresh folder each time: whatever the
// archive holds, no file may appear but the archive itself and the destination, and the
// destination only when the extraction says it succeeded.
#include "backup/backup.h"
#include "fuzz_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

QStringList allEntries(const QString& root) {
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(root).relativeFilePath(it.next());
    found.sort();
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("archives"));
    QDir(root.path()).mkpath(QStringLiteral("reprise"));
    const QString source = root.filePath(QStringLiteral("archives/sauvegarde.vtbk"));
    const QString destination = root.filePath(QStringLiteral("reprise/essai.vtdb"));
    QFile file(source);
    FUZZ_REQUIRE(file.open(QIODevice::WriteOnly), "the archive is written", {});
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();

    bool extracted = false;
    try {
        vantrel::backup::extractArchive(source, destination);
        extracted = true;
    } catch (const std::exception&) {
    }
    QStringList expected = {QStringLiteral("archives"), QStringLiteral("archives/sauvegarde.vtbk"),
                            QStringLiteral("reprise")};
    if (extracted)
        expected << QStringLiteral("reprise/essai.vtdb");
    expected.sort();
    const QStringList found = allEntries(root.path());
    FUZZ_REQUIRE(found == expected, "only the destination appears, and only on success",
                 found.join(QStringLiteral(", ")));
    return 0;
}
