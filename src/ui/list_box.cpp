/*
 * Joins a list's row model to its search filter and turns their signals into the control's own.
 * Changes in the model update the count, while changes in the filtered rows decide whether the
 * search found nothing.
 */
#include "ui/list_box.h"

namespace merko {

ListBox::ListBox(const QString &name, ListModel *model, QObject *parent)
    : Control(name, parent), m_model(model), m_shown(new RowFilter(this))
{
    m_model->setParent(this);
    m_shown->setSourceModel(m_model);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &ListBox::countChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &ListBox::countChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, &ListBox::countChanged);
    for (auto change : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_shown, change, this, &ListBox::updateNothingFound);
    connect(m_shown, &QAbstractItemModel::modelReset, this, &ListBox::updateNothingFound);
    connect(m_shown, &QAbstractItemModel::layoutChanged, this, &ListBox::updateNothingFound);
}

// Also called directly by setSearchText, since a new needle may leave an already empty result
// unchanged and so cause no row signal.
void ListBox::updateNothingFound()
{
    // An empty list with no search typed does not count as nothing found.
    const bool nothing = !m_shown->needle().isEmpty() && m_shown->rowCount() == 0;
    if (nothing == m_nothingFound)
        return;
    m_nothingFound = nothing;
    emit nothingFoundChanged();
}

int ListBox::sourceRow(int shownRow) const
{
    const QModelIndex source = m_shown->mapToSource(m_shown->index(shownRow, 0));
    // A row outside the filter's range maps to an invalid index and gives -1.
    return source.isValid() ? source.row() : -1;
}

void ListBox::setTextWidth(qreal width)
{
    if (qFuzzyCompare(width, m_textWidth))
        return;
    m_textWidth = width;
    emit textWidthChanged();
}

} // namespace merko
