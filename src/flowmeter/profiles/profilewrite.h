#pragma once

#include "profiledata.h"

#include <QList>
#include <QObject>

namespace FlowMeter {

// Writes a ProfileData as a configuration file, in the order and with the comments of the tag lists.
class ProfileWrite : public QObject {
    Q_OBJECT
public:
    explicit ProfileWrite(QObject* parent = nullptr);

    // The file is replaced in one step: when writing fails the previous file stays as it was.
    bool writeProfileFile(const QString& fileName, const QString& version, const ProfileData& data,
                          const QList<TagBaseManager::Tag*>& tagListHR, const QList<TagBaseManager::Tag*>& tagListCO);

    static QByteArray document(const QString& version, const ProfileData& data,
                               const QList<TagBaseManager::Tag*>& tagListHR,
                               const QList<TagBaseManager::Tag*>& tagListCO);
};

} // namespace FlowMeter
