#pragma once

#include "ui/control.h"

#include <QAbstractListModel>
#include <QVector>

namespace merko {

struct ComboItem
{
    QString text;
    int tag = 0;
    QString tagString {};
    float tagFloat = 0.0f;
};

// A picker: items with their tags and the selected index (-1 for none). Its own text tag
// keeps the checksum of the reference list it shows.
class ComboBox : public merko::Control
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *model READ model CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY itemIndexChanged)

public:
    explicit ComboBox(const QString &name, QObject *parent = nullptr);

    QAbstractItemModel *model() const;
    int count() const { return int(m_items.size()); }
    const ComboItem &item(int i) const { return m_items.at(i); }
    const QVector<ComboItem> &items() const { return m_items; }
    void addItem(const ComboItem &item);
    void clear();

    int itemIndex() const { return m_index; }
    void setItemIndex(int index);
    QString selectedText() const;
    // Selects the first item whose integer tag is `tag`; returns false (selection kept) if none.
    bool selectByTag(int tag);

signals:
    void itemsChanged();
    void itemIndexChanged();

private:
    class Items;
    QVector<ComboItem> m_items;
    int m_index = -1;
    Items *m_model;
};

} // namespace merko
