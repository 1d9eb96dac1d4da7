#pragma once

#include "ui/control.h"

#include <QAbstractListModel>
#include <QVector>

namespace merko {

// Base of every list's row model: a list box only needs to empty it and count it.
class ListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    virtual void clear() = 0;
};

// Rows are plain value structs built once by the section handlers. A row type provides
// `static QHash<int, QByteArray> roleNames()` and `QVariant data(int role) const`.
template<typename Row> class RowListModel : public ListModel
{
public:
    using ListModel::ListModel;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        return m_rows.at(index.row()).data(role);
    }
    QHash<int, QByteArray> roleNames() const override { return Row::roleNames(); }

    void append(const Row &row)
    {
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
        m_rows.append(row);
        endInsertRows();
    }
    void clear() override
    {
        if (m_rows.isEmpty())
            return;
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }
    const QVector<Row> &rows() const { return m_rows; }
    const Row &at(int i) const { return m_rows.at(i); }

private:
    QVector<Row> m_rows;
};

// The row of a list whose own row type has not been given yet: a caption and the three tags.
struct TextRow
{
    QString text;
    int tag = 0;
    QString tagString{};
    float tagFloat = 0.0f;

    enum Role { TextRole = Qt::UserRole + 1, TagRole, TagStringRole };
    static QHash<int, QByteArray> roleNames()
    {
        return {{TextRole, "text"}, {TagRole, "tag"}, {TagStringRole, "tagString"}};
    }
    QVariant data(int role) const
    {
        switch (role) {
        case TextRole:
            return text;
        case TagRole:
            return tag;
        case TagStringRole:
            return tagString;
        default:
            return {};
        }
    }
};

// A list control: its rows live in a model that the owning section replaces with its own
// row type; the text tag keeps the section's checksum.
class ListBox : public Control
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *model READ model NOTIFY modelChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit ListBox(const QString &name, QObject *parent = nullptr);

    ListModel *model() const { return m_model; }
    // Takes ownership; the previous model is deleted.
    void setModel(ListModel *model);

    int count() const { return m_model->rowCount(); }
    void clear() { m_model->clear(); }

signals:
    void modelChanged();
    void countChanged();

private:
    void watch();
    ListModel *m_model = nullptr;
};

} // namespace merko
