/*
 * Keeps a picker's items and selection, and shows the items to the view through a small list
 * model. The model holds no copy: it reads the ComboBox directly, so each change to the items must
 * be bracketed by the model's begin and end calls. itemsChanged follows once the model is
 * consistent again.
 */
#include "ui/combo_box.h"

namespace merko {

class ComboBox::Items : public QAbstractListModel
{
public:
    Items(ComboBox *box) : QAbstractListModel(box), m_box(box) { }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat list: rows exist only under the invalid root index, and no item has children.
        return parent.isValid() ? 0 : m_box->count();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_box->count())
            return {};
        const ComboItem &it = m_box->item(index.row());
        switch (role) {
        case Qt::DisplayRole:
            return it.text;
        case Qt::UserRole:
            return it.tag;
        default:
            return {};
        }
    }
    QHash<int, QByteArray> roleNames() const override
    {
        return {{Qt::DisplayRole, "text"}, {Qt::UserRole, "tag"}};
    }
    // Opens the base class's protected insert and reset calls to ComboBox.
    void begin(int row) { beginInsertRows({}, row, row); }
    void end() { endInsertRows(); }
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }

private:
    ComboBox *m_box;
};

ComboBox::ComboBox(const QString &name, QObject *parent) : Control(name, parent), m_model(new Items(this)) { }

QAbstractItemModel *ComboBox::model() const { return m_model; }

void ComboBox::addItem(const ComboItem &item)
{
    // The count before the append is the row the new item will take.
    m_model->begin(count());
    m_items.append(item);
    m_model->end();
    emit itemsChanged();
}

void ComboBox::clear()
{
    m_model->beginReset();
    m_items.clear();
    m_model->endReset();
    setItemIndex(-1);
    emit itemsChanged();
}

void ComboBox::setItemIndex(int index)
{
    // Anything out of range means no selection: with three items, 3 becomes -1.
    if (index < -1 || index >= count())
        index = -1;
    if (index == m_index)
        return;
    m_index = index;
    emit itemIndexChanged();
}

QString ComboBox::selectedText() const { return m_index >= 0 ? m_items.at(m_index).text : QString(); }

bool ComboBox::selectByTag(int tag)
{
    for (int i = 0; i < count(); ++i) {
        if (m_items.at(i).tag == tag) {
            setItemIndex(i);
            return true;
        }
    }
    return false;
}

} // namespace merko
