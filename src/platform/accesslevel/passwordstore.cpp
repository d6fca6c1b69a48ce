/*
 * Checks and changes the passwords of the access levels. Until a level's password is changed,
 * verify compares against defaultPassword. setPassword stores a record under "AccessLevel/<level>"
 * in the settings database, and from then on verify only checks that record. A record is
 * "pbkdf2-sha256$<iterations>$<base64 salt>$<base64 hash>", with the hash made by PBKDF2 over
 * HMAC-SHA256.
 */
#include "passwordstore.h"

#include <core/settingsdatabase.h>

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>
#include <QtEndian>

namespace AccessLevel {

namespace {

const char kScheme[] = "pbkdf2-sha256";

bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    // Different lengths return at once; only inputs of the same length are compared in full.
    if (a.size() != b.size())
        return false;
    // Every byte is compared, so the time taken says nothing about where a guess went wrong.
    char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= a.at(i) ^ b.at(i);
    return difference == 0;
}

QByteArray randomSalt()
{
    QByteArray salt(PasswordStore::kSaltBytes, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return salt;
}

} // namespace

PasswordStore::PasswordStore(Core::SettingsDatabase* settings)
    : m_settings(settings)
{
}

// Every level but "user", an unknown one included, needs a password.
bool PasswordStore::needsPassword(const QString& level) { return level != QLatin1String("user"); }

QString PasswordStore::defaultPassword(const QString& level)
{
    if (level == QLatin1String("service") || level == QLatin1String("factory"))
        return level;
    // Other levels get an empty default, so verify fails for them without a stored record and
    // setPassword refuses them.
    return QString();
}

QString PasswordStore::key(const QString& level) { return QStringLiteral("AccessLevel/%1").arg(level); }

bool PasswordStore::isChanged(const QString& level) const { return m_settings && m_settings->contains(key(level)); }

bool PasswordStore::verify(const QString& level, const QString& password) const
{
    // An empty password is never accepted, nor is any password for "user".
    if (!needsPassword(level) || password.isEmpty())
        return false;
    if (isChanged(level))
        return matches(m_settings->value(key(level)).toString(), password);
    const QString fallback = defaultPassword(level);
    return !fallback.isEmpty() && sameBytes(password.toUtf8(), fallback.toUtf8());
}

bool PasswordStore::setPassword(const QString& level, const QString& password)
{
    if (!m_settings || defaultPassword(level).isEmpty() || password.isEmpty())
        return false;
    // Each change gets a fresh salt, and sync writes the record out at once.
    m_settings->setValue(key(level), record(password, randomSalt(), kIterations));
    m_settings->sync();
    return true;
}

QString PasswordStore::record(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray hash = pbkdf2Sha256(password.toUtf8(), salt, iterations, kHashBytes);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kScheme))
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool PasswordStore::matches(const QString& record, const QString& password)
{
    const QStringList parts = record.split(QLatin1Char('$'));
    // Base64 contains no '$', so a well-formed record splits into exactly four parts.
    if (parts.size() != 4 || parts.at(0) != QLatin1String(kScheme))
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray hash = QByteArray::fromBase64(parts.at(3).toLatin1());
    if (!ok || iterations < 1 || salt.isEmpty() || hash.isEmpty())
        return false;
    // The stored hash's size sets the derived length, so the comparison is between equal lengths.
    return sameBytes(pbkdf2Sha256(password.toUtf8(), salt, iterations, hash.size()), hash);
}

QByteArray PasswordStore::pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                                       int length)
{
    QByteArray derived;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    // Each block gives one SHA-256 output of 32 bytes: a length of 32 takes one block, and 40
    // takes two and is cut to 40 at the end.
    for (quint32 block = 1; derived.size() < length; ++block) {
        quint32 index = qToBigEndian(block);
        mac.reset();
        // The first round is HMAC(password, salt + 4-byte big-endian block number); reset keeps
        // the key.
        mac.addData(salt);
        mac.addData(reinterpret_cast<const char*>(&index), sizeof(index));
        QByteArray u = mac.result();
        QByteArray t = u;
        // Each later round MACs the previous output and XORs it into t; with iterations 1, t is
        // just the first round.
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (int j = 0; j < t.size(); ++j)
                t[j] = char(t.at(j) ^ u.at(j));
        }
        derived.append(t);
    }
    return derived.left(length);
}

} // namespace AccessLevel
