#pragma once

#include "ui/row_roles.h"

#include <QAbstractListModel>
#include <QCache>
#include <QVector>

namespace merko {

// Base of every list's row model, for what a list box does without knowing the row type.
class ListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    // Empties the list, dropping also the rows added but not yet committed.
    virtual void clear() = 0;
    // Shows the rows added since the last commit, all in one insert.
    virtual void commit() = 0;
    // Makes room for `more` rows to be added, so that a large section is not moved as it grows.
    virtual void reserve(int more) = 0;
};

// The rows of one list: plain value structs built once by a section handler. A row type gives
// its roles as `static const RowRoles<Row> &roles()`. A section's rows reach the view in one
// batch: `add` queues a row and `commit` inserts the queue at once (the reply processor
// commits after its walk), or `setRows` replaces everything in one reset.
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
        const Row &row = m_rows.at(index.row());
        if (!Row::roles().isText(role))
            return Row::roles().data(row, role);
        // The texts of the rows the view showed lately are kept as it got them, so scrolling
        // back and forth converts nothing again.
        const quint64 key = quint64(index.row()) << 32 | quint32(role);
        if (const QVariant *kept = m_shownTexts.object(key))
            return *kept;
        QVariant value = Row::roles().data(row, role);
        m_shownTexts.insert(key, new QVariant(value));
        return value;
    }
    QHash<int, QByteArray> roleNames() const override { return Row::roles().roleNames(); }

    void add(Row &&row) { m_staged.append(std::move(row)); }
    void reserve(int more) override { m_staged.reserve(m_staged.size() + more); }
    void commit() override
    {
        if (m_staged.isEmpty())
            return;
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + m_staged.size()) - 1);
        if (m_rows.isEmpty())
            m_rows.swap(m_staged);
        else
            m_rows.append(std::move(m_staged));
        m_staged = {};
        // A list that came much shorter than before gives its room back.
        if (m_rows.capacity() > 2 * m_rows.size() + 64)
            m_rows.squeeze();
        endInsertRows();
    }
    void setRows(QVector<Row> rows)
    {
        m_staged.clear();
        if (rows.isEmpty() && m_rows.isEmpty())
            return;
        beginResetModel();
        m_rows = std::move(rows);
        m_shownTexts.clear();
        endResetModel();
    }
    // The rows' room is kept: the section that follows is built into memory already in use, not
    // into fresh pages the system must hand out row by row.
    void clear() override
    {
        m_staged.clear();
        if (m_rows.isEmpty())
            return;
        beginResetModel();
        m_rows.clear();
        m_rows.swap(m_staged);
        m_shownTexts.clear();
        endResetModel();
    }
    void replace(int i, Row row)
    {
        m_rows[i] = std::move(row);
        m_shownTexts.clear();
        emit dataChanged(index(i), index(i));
    }

    const QVector<Row> &rows() const { return m_rows; }
    const Row &at(int i) const { return m_rows.at(i); }

private:
    QVector<Row> m_rows;
    QVector<Row> m_staged;
    // Texts given to the view, by row and role; rows are only appended between resets.
    mutable QCache<quint64, QVariant> m_shownTexts {4096};
};

} // namespace merko
