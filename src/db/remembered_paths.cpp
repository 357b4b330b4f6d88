/*
 * Reads and extends the machine-wide list of remembered company-file paths, stored as values
 * numbered from 1 in one group.
 */
#include "db/remembered_paths.h"

#include "db/registry_keys.h"
#include "platform/registry.h"

namespace vantrel::db {
namespace {

const QString& group = keys::pathsGroup;

QString valueName(int number) {
    return keys::pathName(number);
}

} // namespace

bool pathvalueexists(const platform::Registry& registry, const QString& name) {
    return registry.contains(platform::Store::Machine, group, name);
}

QStringList rememberedPaths(const platform::Registry& registry) {
    QStringList paths;
    // A gap ends the list: when value 2 is missing, value 3 and later are never read.
    for (int number = 1; pathvalueexists(registry, valueName(number)); ++number)
        paths << registry.readString(platform::Store::Machine, group, valueName(number));
    return paths;
}

bool path_existing(const platform::Registry& registry, const QString& path) {
    return rememberedPaths(registry).contains(path, Qt::CaseSensitive);
}

void addpath(platform::Registry& registry, const QString& path) {
    int number = 1;
    while (pathvalueexists(registry, valueName(number)))
        ++number;
    // The path takes the first free number and the store is synced at once; path_existing is what
    // tells whether it is already listed.
    registry.write(platform::Store::Machine, group, valueName(number), path);
    registry.sync();
}

} // namespace vantrel::db
