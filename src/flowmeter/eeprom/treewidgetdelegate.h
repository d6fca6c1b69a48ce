/*
 * Declares the tree's cell delegate, which is set up through three setters and keeps the per-tag
 * editor table, a fallback tag id and a base tag pointer.
 */
#pragma once

#include <QHash>
#include <QPair>
#include <QStyledItemDelegate>
#include <QVector>

namespace TagBaseManager {
class BaseTag;
}

namespace FlowMeter {

// Editor of the file tree's "Value" and "Copy" columns, of the type and with the options the
// EEPROM layout gives each tag.
class TreeWidgetDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Options = QVector<QPair<QString, QString>>;
    using Parameters = QHash<QString, QPair<QString, Options>>;

    using QStyledItemDelegate::QStyledItemDelegate;

    void setBaseTag(TagBaseManager::BaseTag* baseTag) { m_baseTag = baseTag; }
    // Each tag id maps to an editor type name and its ordered name/value options; the whole table
    // replaces any earlier one.
    void setHashWidgetTagParameters(const Parameters& hashWidgetTagParameters)
    {
        m_parameters = hashWidgetTagParameters;
    }
    // Used for rows whose column 0 carries no tag id.
    void setTagID(const QString& tagID) { m_tagID = tagID; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    QString tagOf(const QModelIndex& index) const;
    // Static because it reads only the options passed in.
    static QString option(const Options& options, const char* name);

    TagBaseManager::BaseTag* m_baseTag = nullptr;
    Parameters m_parameters;
    QString m_tagID;
};

} // namespace FlowMeter
