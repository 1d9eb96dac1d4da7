#pragma once

#include "ui/control.h"
#include "ui/row_filter.h"
#include "ui/row_list_model.h"

namespace merko {

// A list control. Its rows live in the model it is made with (never replaced); the view shows
// them through the search filter `shown`, and a tap reports the row of the list's own model
// (`sourceRow`). The text tag keeps the section's checksum.
class ListBox : public merko::Control
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *model READ model CONSTANT)
    Q_PROPERTY(QAbstractItemModel *shown READ shown CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The width the view gives a row's wrapping text; rows that grow to their text read it.
    Q_PROPERTY(qreal textWidth READ textWidth WRITE setTextWidth NOTIFY textWidthChanged)
    // Something is searched for and no row matches it: the view says so.
    Q_PROPERTY(bool nothingFound READ nothingFound NOTIFY nothingFoundChanged)

public:
    ListModel *model() const { return m_model; }
    RowFilter *shown() const { return m_shown; }

    int count() const { return m_model->rowCount(); }
    void clear() { m_model->clear(); }
    // Shows the rows added since the last commit in one insert.
    void commitRows() { m_model->commit(); }

    // The text of the search field above the list.
    void setSearchText(const QString &typed)
    {
        m_shown->setTyped(typed);
        updateNothingFound();
    }
    bool nothingFound() const { return m_nothingFound; }
    // The row of the list's own model behind a row the view shows; -1 for none.
    Q_INVOKABLE int sourceRow(int shownRow) const;

    qreal textWidth() const { return m_textWidth; }
    void setTextWidth(qreal width);

signals:
    void countChanged();
    void textWidthChanged();
    void nothingFoundChanged();

protected:
    // Takes ownership of `model`.
    ListBox(const QString &name, ListModel *model, QObject *parent);

private:
    void updateNothingFound();

    ListModel *m_model;
    RowFilter *m_shown;
    qreal m_textWidth = 0;
    bool m_nothingFound = false;
};

// A list whose rows are of type `Row`; its model is made with the control.
template<typename Row> class RowList : public ListBox
{
public:
    explicit RowList(const QString &name, QObject *parent = nullptr)
        : ListBox(name, new RowListModel<Row>, parent)
    { }

    // Queued until `commitRows`, so that a whole section reaches the view in one insert.
    void addRow(Row &&row) { typed()->add(std::move(row)); }
    void addRow(const Row &row) { typed()->add(Row(row)); }
    // Replaces every row in one reset.
    void setRows(QVector<Row> rows) { typed()->setRows(std::move(rows)); }
    const QVector<Row> &rows() const { return typed()->rows(); }
    const Row &row(int i) const { return typed()->at(i); }
    // Replaces one shown row, e.g. after a tap changed its height.
    void setRow(int i, Row row) { typed()->replace(i, std::move(row)); }
    // Where the rows' texts are written as a section builds them.
    RowTextBlock &texts() { return m_texts; }

private:
    RowListModel<Row> *typed() const { return static_cast<RowListModel<Row> *>(model()); }

    RowTextBlock m_texts;
};

// The row of a list whose own row type has not been given yet: a caption and the three tags.
struct TextRow
{
    QString text;
    int tag = 0;
    QString tagString {};
    float tagFloat = 0.0f;

    static const RowRoles<TextRow> &roles()
    {
        static const RowRoles<TextRow> table {
            {"text", &TextRow::text},
            {"tag", &TextRow::tag},
            {"tagString", &TextRow::tagString},
            {"tagFloat", &TextRow::tagFloat},
        };
        return table;
    }
};

using TextList = RowList<TextRow>;

} // namespace merko
