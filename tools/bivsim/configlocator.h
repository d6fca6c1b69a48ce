#pragma once

#include <QString>
#include <QStringList>

namespace BivSim {

// Finds files of the configuration set ("TV19Vort_Config/configmodules/..."): in the settings folder
// given on the command line first, then in the bundled data folder the host installs from.
class ConfigLocator {
public:
    explicit ConfigLocator(const QString& settingsPath = QString());
    // Full path of the file, or empty when no folder has it.
    QString find(const QString& relativePath) const;
    // The folders searched, in order.
    QStringList roots() const { return m_roots; }

private:
    QStringList m_roots;
};

} // namespace BivSim
