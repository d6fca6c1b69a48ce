// A spreadsheet as the EEPROM page and the calibration export open it.
#include "fuzzsupport.h"

#include <xlsx/cell.h>
#include <xlsx/document.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzSupport::writeInput(QStringLiteral("book.xlsx"), data, size);
    QXlsx::Document document(path);
    // A package that failed to load has no sheets to read, so this run ends here.
    if (!document.isLoadPackage())
        return 0;
    // Only the first four sheets and a block of 40 rows by 12 columns are read, which bounds the
    // work one input can cause.
    for (const QString& name : document.sheetNames().mid(0, 4)) {
        if (!document.selectSheet(name))
            continue;
        for (int row = 1; row <= 40; ++row) {
            for (int column = 1; column <= 12; ++column)
                document.read(row, column);
        }
    }
    return 0;
}
