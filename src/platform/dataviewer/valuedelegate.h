#pragma once

#include <QStyledItemDelegate>

namespace TagBaseManager {
class Tag;
}

namespace DataViewer {

class ParameterTree;

// Editor of a tag's value in the parameter tree: a line edit, or 0/1 for coils and flags. The entered
// text is handed on with valueEntered instead of being stored: the row shows the device's value.
class ValueDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ValueDelegate(ParameterTree* tree);

    // A choice of 0 and 1 serves tags that hold one flag.
    static bool isFlag(const TagBaseManager::Tag* tag);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void valueEntered(TagBaseManager::Tag* tag, QString text) const;

private:
    TagBaseManager::Tag* tagAt(const QModelIndex& index) const;

    ParameterTree* m_tree;
};

} // namespace DataViewer
