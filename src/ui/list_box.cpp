#include "ui/list_box.h"

namespace merko {

ListBox::ListBox(const QString &name, QObject *parent) : Control(name, parent)
{
    m_model = new RowListModel<TextRow>(this);
    watch();
}

void ListBox::setModel(ListModel *model)
{
    Q_ASSERT(model);
    if (model == m_model)
        return;
    delete m_model;
    m_model = model;
    m_model->setParent(this);
    watch();
    emit modelChanged();
    emit countChanged();
}

void ListBox::watch()
{
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &ListBox::countChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &ListBox::countChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, &ListBox::countChanged);
}

} // namespace merko
