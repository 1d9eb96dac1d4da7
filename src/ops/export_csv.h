#pragma once

#include <QByteArray>
#include <QString>

namespace merko {

class Form;

// The history, the approval list, the portfolio and the money accounts as CSV files a
// spreadsheet opens as they are in Russia: UTF-8 with a byte-order mark, ";" between fields, one
// header row, amounts as numbers with a decimal comma, currencies by their letters, states and
// ids in columns of their own, then the lines the service wrote.
namespace ExportCsv {

// The file of the list named `listName` ("transLB", "admTransLB", "portfelLB", "accLB"); empty
// for any other name.
QByteArray csvOf(const Form &f, const QString &listName);
// The name offered in the save dialog: the list and today's date.
QString suggestedName(const Form &f, const QString &listName);
// Asks the platform where to save and writes the file; nothing when the user cancels. A file
// that cannot be written is told in a box.
void exportCsv(Form &f, const QString &listName);

} // namespace ExportCsv
} // namespace merko
