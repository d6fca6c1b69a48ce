#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace Core {
class SettingsDatabase;
}

namespace AccessLevel {

// The passwords of the access levels above "user", kept only as salted PBKDF2-HMAC-SHA256 hashes in the
// settings database (group "AccessLevel", one record per level). A level without a record has its
// default password, which equals the level's id.
class PasswordStore {
    Q_DECLARE_TR_FUNCTIONS(AccessLevel::PasswordStore)
public:
    static constexpr int kIterations = 100000;
    static constexpr int kSaltBytes = 16;
    static constexpr int kHashBytes = 32;

    // Without a settings database only the default passwords are known and none can be changed.
    explicit PasswordStore(Core::SettingsDatabase* settings);

    static bool needsPassword(const QString& level);
    // The password a level has until it is changed; empty for a level that has none.
    static QString defaultPassword(const QString& level);

    bool verify(const QString& level, const QString& password) const;
    // Stores the hash of a new password with a fresh salt; false for "user", an unknown level,
    // an empty password or when there is no settings database.
    bool setPassword(const QString& level, const QString& password);
    bool isChanged(const QString& level) const;

    // RFC 8018 PBKDF2 with HMAC-SHA256.
    static QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);

private:
    static QString key(const QString& level);
    static QString record(const QString& password, const QByteArray& salt, int iterations);
    static bool matches(const QString& record, const QString& password);

    Core::SettingsDatabase* m_settings;
};

} // namespace AccessLevel
