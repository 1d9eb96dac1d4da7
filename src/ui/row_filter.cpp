#include "ui/row_filter.h"

namespace merko {

RowFilter::RowFilter(QObject *parent) : QSortFilterProxyModel(parent) { }

void RowFilter::setSourceModel(QAbstractItemModel *source)
{
    for (const QMetaObject::Connection &c : std::as_const(m_sourceConnections))
        disconnect(c);
    m_sourceConnections.clear();
    dropFolded();
    if (source) {
        // Connected before the proxy's own connections, so that what was folded is gone before
        // the proxy reads the changed rows again (dataChanged has no announcement before it).
        const auto drop = [this] { dropFolded(); };
        m_sourceConnections << connect(source, &QAbstractItemModel::modelAboutToBeReset, this, drop);
        m_sourceConnections << connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, drop);
        m_sourceConnections << connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, drop);
        m_sourceConnections << connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, drop);
        m_sourceConnections << connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, drop);
        m_sourceConnections << connect(source, &QAbstractItemModel::dataChanged, this, drop);
    }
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
    if (m_needle.isEmpty())
        dropFolded();
    invalidateFilter();
}

void RowFilter::dropFolded()
{
    m_folded = {};
    m_foldedMade = {};
}

const RowFilter::Folded &RowFilter::folded(int sourceRow) const
{
    // Made for the rows as they are now; a count that differs means they changed unannounced.
    if (const int rows = sourceModel()->rowCount(); m_folded.size() != rows) {
        m_folded = QVector<Folded>(rows);
        m_foldedMade.fill(false, rows);
    }
    if (!m_foldedMade.at(sourceRow)) {
        const QModelIndex row = sourceModel()->index(sourceRow, 0);
        Folded &f = m_folded[sourceRow];
        if (m_textRole >= 0)
            f.text = row.data(m_textRole).toString().toLower();
        if (m_searchRole >= 0)
            f.searchText = row.data(m_searchRole).toString().toLower();
        m_foldedMade[sourceRow] = true;
    }
    return m_folded.at(sourceRow);
}

bool RowFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_needle.isEmpty())
        return true;
    if (sourceParent.isValid() || sourceRow >= sourceModel()->rowCount())
        return false;
    const Folded &f = folded(sourceRow);
    return f.text.contains(m_needle) || f.searchText.contains(m_needle);
}

} // namespace merko
