#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QDomDocument;

namespace BivSim {

// Finds files of the configuration set ("TV19Vort_Config/configmodules/..."): in the settings folder
// given on the command line first, then in the bundled data folder the host installs from.
class ConfigLocator {
    Q_DECLARE_TR_FUNCTIONS(BivSim::ConfigLocator)
public:
    explicit ConfigLocator(const QString& settingsPath = QString());
    // Full path of the file, or empty when no folder has it.
    QString find(const QString& relativePath) const;
    // The folders searched, in order.
    QStringList roots() const { return m_roots; }

    // Parses an XML file of the set within the size and nesting limits the configurator applies;
    // false with a reason naming the file otherwise.
    static bool readXml(const QString& path, QDomDocument* document, QString* errorString);

private:
    QStringList m_roots;
};

} // namespace BivSim
