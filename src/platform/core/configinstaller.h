#pragma once

#include <QString>
#include <QStringList>

namespace Core {

// Copies the bundled configuration set into the settings folder. A file the user changed since it
// was installed is never overwritten; an unchanged one is updated when the bundled file is newer.
class ConfigInstaller {
public:
    ConfigInstaller(const QString& sourceDir, const QString& targetDir);
    // False when something could not be written; errors() says what.
    bool install();
    QStringList installed() const { return m_installed; }
    QStringList kept() const { return m_kept; }
    QStringList errors() const { return m_errors; }

    static QString manifestName();

private:
    QString m_source;
    QString m_target;
    QStringList m_installed;
    QStringList m_kept;
    QStringList m_errors;
};

} // namespace Core
