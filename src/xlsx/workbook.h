#pragma once

#include "styles.h"
#include "worksheet.h"
#include "zippackage.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

class QIODevice;

namespace QXlsx {

// The parts of a workbook package the program understands: the sheet list, the relationships and
// content types that tie parts together, shared strings, styles and the worksheets themselves.
// Parts are edited in place; everything else in the package is carried along untouched.
class Workbook {
    Q_DECLARE_TR_FUNCTIONS(QXlsx::Workbook)

public:
    struct Sheet {
        QString name;
        std::unique_ptr<Worksheet> worksheet; // null for chart and dialog sheets
    };

    Workbook();
    ~Workbook();

    // Reads a package from its bytes; false with a reason when it is not a usable workbook.
    bool load(const QByteArray& data, QString* error);
    // A new workbook with one empty sheet.
    void create(const QString& sheetName);

    const std::vector<Sheet>& sheets() const { return m_sheets; }
    int activeSheet() const { return m_activeSheet; }
    Styles& styles() { return m_styles; }

    bool addSheet(const QString& name, QString* error);
    bool save(QIODevice* device, QString* error);

private:
    struct Relationship {
        QString id;
        QString type;
        QString part;
    };

    bool parse(QString* error);
    bool readText(const QString& part, QString* text, QString* error) const;
    bool readRelationships(const QString& owner, QVector<Relationship>* relationships, QString* text,
                           QString* error) const;
    bool readWorkbook(QString* error);
    bool readSharedStrings(QString* error);
    bool readStyles(QString* error);
    bool readSheets(QString* error);
    const Relationship* relationship(const QString& typeSuffix) const;
    QString freePartName(const QString& directory, const QString& stem, bool numbered) const;
    QString addPart(const QString& part, const QString& relationType, const QString& contentType,
                    const QByteArray& content);
    QString newRelationshipId() const;
    void insertBeforeRootEnd(QString& text, const QString& element);
    void dropCalculationChain();

    ZipPackage m_package;
    QString m_workbookPart;
    QString m_workbookText;
    QString m_relationshipsText;
    QString m_contentTypesText;
    QVector<Relationship> m_relationships;
    std::vector<Sheet> m_sheets;
    QStringList m_sheetRelationshipIds;
    QStringList m_sharedStrings;
    Styles m_styles;
    QString m_stylesPart;
    int m_activeSheet = 0;
    int m_maxSheetId = 0;
    int m_sheetsEnd = -1;
    QString m_sheetElement;
    QString m_relationshipPrefix;
};

} // namespace QXlsx
