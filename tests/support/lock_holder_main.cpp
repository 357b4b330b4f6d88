// A second program holding a company file: takes the file's lock as the program does,
// prints "locked" once it holds it, and keeps it until its standard input closes.
#include "db/file_lock.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    vantrel::db::FileLock lock;
    const bool taken =
        lock.take(QString::fromLocal8Bit(argv[1])) == vantrel::db::FileLock::Outcome::Taken;
    std::puts(taken ? "locked" : "refused");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return taken ? 0 : 1;
}
