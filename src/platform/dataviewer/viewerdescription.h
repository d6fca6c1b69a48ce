#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QString>

namespace DataViewer {

// What the viewer adds to a tag base for display: group titles, the groups open at start and how
// enableGroupParameters acts on a group. Read from "dataviewer_v<version>.xml"; the built-in
// description stands in when a version has none.
class ViewerDescription {
    Q_DECLARE_TR_FUNCTIONS(DataViewer::ViewerDescription)
public:
    // How the flag of enableGroupParameters(group, flag) acts: Enable — true enables the group;
    // Lock — true locks (disables) it.
    enum Gate { Enable, Lock };

    struct Group {
        QString title;
        bool expanded = false;
        Gate gate = Enable;
    };

    QString version() const { return m_version; }
    bool contains(const QString& groupId) const { return m_groups.contains(groupId); }
    // A group the description does not name has no title, starts closed and has the Enable gate.
    Group group(const QString& groupId) const { return m_groups.value(groupId); }
    void setGroup(const QString& groupId, const Group& group) { m_groups.insert(groupId, group); }

    static QString fileName(const QString& version);
    // Reads a description file; false with errorString when it cannot be read, is malformed or
    // names another version (a file without a version serves any).
    static bool loadFile(const QString& path, const QString& version, ViewerDescription* description,
                         QString* errorString = nullptr);
    static ViewerDescription builtIn();
    // The version's file in `directory` when there is a valid one, otherwise the built-in description;
    // `warning` says why a present file was passed over.
    static ViewerDescription forVersion(const QString& directory, const QString& version, QString* warning = nullptr);

private:
    QString m_version;
    QHash<QString, Group> m_groups;
};

} // namespace DataViewer
