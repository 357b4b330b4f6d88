/*
 * Keeps every registry value in one hash whose key combines store, group and name. read, write and
 * remove all build that key through key, so the same group and name in the two stores stay
 * separate entries.
 */
#include "support/memory_registry.h"

namespace vantrel::testing {

QString MemoryRegistry::key(platform::Store store, const QString& group, const QString& name) {
    // For example, User, "App", "Size" gives "user/App/Size"; any store other than User gets the
    // "machine/" prefix.
    return (store == platform::Store::User ? QStringLiteral("user/") : QStringLiteral("machine/")) +
           group + QLatin1Char('/') + name;
}

std::optional<QString> MemoryRegistry::read(platform::Store store, const QString& group,
                                            const QString& name) const {
    const auto it = values_.constFind(key(store, group, name));
    // A missing key gives nullopt, which a caller can tell apart from a stored empty string.
    if (it == values_.cend())
        return std::nullopt;
    return *it;
}

void MemoryRegistry::write(platform::Store store, const QString& group, const QString& name,
                           const QString& value) {
    // Writing an existing key replaces its value.
    values_.insert(key(store, group, name), value);
}

void MemoryRegistry::remove(platform::Store store, const QString& group, const QString& name) {
    // Removing a key that is absent changes nothing.
    values_.remove(key(store, group, name));
}

} // namespace vantrel::testing
