/*
 * Maps the Registry stores onto two QSettings INI files in a VantrelReg folder, user.ini and
 * machine.ini; each value is keyed as group/name.
 */
#include "platform/ini_registry.h"

#include <QDir>
#include <QStandardPaths>

namespace vantrel::platform {

QString IniRegistry::defaultConfigFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

IniRegistry::IniRegistry() : IniRegistry(defaultConfigFolder()) {}

IniRegistry::IniRegistry(const QString& configFolder) {
    // With configFolder "~/.config" the files are ~/.config/VantrelReg/user.ini and
    // ~/.config/VantrelReg/machine.ini.
    const QString folder = QDir(configFolder).filePath(QStringLiteral("VantrelReg"));
    user_ = std::make_unique<QSettings>(QDir(folder).filePath(QStringLiteral("user.ini")),
                                        QSettings::IniFormat);
    machine_ = std::make_unique<QSettings>(QDir(folder).filePath(QStringLiteral("machine.ini")),
                                           QSettings::IniFormat);
}

QSettings& IniRegistry::settings(Store store) const {
    return store == Store::User ? *user_ : *machine_;
}

std::optional<QString> IniRegistry::read(Store store, const QString& group,
                                         const QString& name) const {
    const QString key = group + QLatin1Char('/') + name;
    QSettings& s = settings(store);
    // Checking contains first makes a missing key give nullopt rather than an empty string; a
    // stored empty value still comes back as an empty string.
    if (!s.contains(key))
        return std::nullopt;
    return s.value(key).toString();
}

void IniRegistry::write(Store store, const QString& group, const QString& name,
                        const QString& value) {
    settings(store).setValue(group + QLatin1Char('/') + name, value);
}

// Writes the pending changes of both files to disk and takes in changes made to them meanwhile.
void IniRegistry::sync() {
    user_->sync();
    machine_->sync();
}

} // namespace vantrel::platform
