#pragma once

#include <QSortFilterProxyModel>

namespace merko {

// The search field's rule, the same for every searchable list, as a proxy in front of the
// list's own model: the typed text is trimmed and lower-cased; an empty text shows every row,
// otherwise a row stays when its lower-cased "text" or else its lower-cased "searchText" role
// contains the typed text.
class RowFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit RowFilter(QObject *parent = nullptr);

    void setTyped(const QString &typed);
    // What rows are matched against: the typed text trimmed and lower-cased.
    QString needle() const { return m_needle; }

    void setSourceModel(QAbstractItemModel *source) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_needle;
    int m_textRole = -1;
    int m_searchRole = -1;
};

} // namespace merko
