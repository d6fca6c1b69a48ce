// A tag base file as the TagBaseManager loads it.
#include "fuzzsupport.h"

#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tagbaseloader.h>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzSupport::writeInput(QStringLiteral("base_v19.19.xml"), data, size);
    QString error;
    std::unique_ptr<TagBaseManager::BaseTag> base(TagBaseManager::TagBaseLoader::loadFile(path, &error));
    return 0;
}
