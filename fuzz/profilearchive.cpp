// A configuration archive: its entry list and each entry, with the program's password.
#include "fuzzsupport.h"

#include <flowmeter/profiles/profilearchive.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzSupport::writeInput(QStringLiteral("profiles.zip"), data, size);
    bool ok = false;
    const QStringList names = FlowMeter::ProfileArchive::entryNames(path, &ok);
    for (const QString& name : names.mid(0, 8)) {
        QByteArray content;
        QString error;
        FlowMeter::ProfileArchive::readEntry(path, name, FlowMeter::ProfileArchive::defaultPassword(), &content,
                                             &error);
    }
    return 0;
}
