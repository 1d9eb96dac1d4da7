#pragma once

#include <QSortFilterProxyModel>
#include <QVector>

namespace merko {

// The search field's rule, the same for every searchable list, as a proxy in front of the
// list's own model: the typed text is trimmed and lower-cased; an empty text shows every row,
// otherwise a row stays when its lower-cased "text" or else its lower-cased "searchText" role
// contains the typed text. While a search lasts the filter keeps each row's lower-cased texts,
// made at the first keystroke, so the next keystrokes only compare; they are dropped when the
// search is cleared or the rows change.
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
    struct Folded
    {
        QString text, searchText;
    };
    const Folded &folded(int sourceRow) const;
    void dropFolded();

    QString m_needle;
    mutable QVector<Folded> m_folded; // by source row; empty until the first search
    mutable QVector<bool> m_foldedMade;
    QList<QMetaObject::Connection> m_sourceConnections;
    int m_textRole = -1;
    int m_searchRole = -1;
};

} // namespace merko
