/*
 * Implements platform::Registry over an in-memory hash, so a test can read back what the program
 * stored without touching the real system.
 */
#pragma once

#include "platform/registry.h"

#include <QHash>

namespace vantrel::testing {

// Both stores in memory, inspectable by the test.
class MemoryRegistry : public platform::Registry {
public:
    std::optional<QString> read(platform::Store store, const QString& group,
                                const QString& name) const override;
    void write(platform::Store store, const QString& group, const QString& name,
               const QString& value) override;
    void remove(platform::Store store, const QString& group, const QString& name);
    // Counts the entries of both stores together.
    qsizetype size() const { return values_.size(); }

private:
    static QString key(platform::Store store, const QString& group, const QString& name);
    // Keyed "user/group/name" or "machine/group/name", as built by key.
    QHash<QString, QString> values_;
};

} // namespace vantrel::testing
