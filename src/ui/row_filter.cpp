#include "ui/row_filter.h"

namespace merko {

RowFilter::RowFilter(QObject *parent) : QSortFilterProxyModel(parent) { }

void RowFilter::setSourceModel(QAbstractItemModel *source)
{
    QSortFilterProxyModel::setSourceModel(source);
    const QHash<int, QByteArray> roles = source ? source->roleNames() : QHash<int, QByteArray>();
    m_textRole = roles.key(QByteArrayLiteral("text"), -1);
    m_searchRole = roles.key(QByteArrayLiteral("searchText"), -1);
    invalidateFilter();
}

void RowFilter::setTyped(const QString &typed)
{
    // Cyrillic capitals lower-case by the same Unicode rules as Latin ones.
    const QString needle = typed.trimmed().toLower();
    if (needle == m_needle)
        return;
    m_needle = needle;
    invalidateFilter();
}

bool RowFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_needle.isEmpty())
        return true;
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    for (const int role : {m_textRole, m_searchRole})
        if (role >= 0 && row.data(role).toString().toLower().contains(m_needle))
            return true;
    return false;
}

} // namespace merko
