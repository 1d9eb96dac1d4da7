/*
 * Turns one of four on-screen lists, chosen by its name, into a semicolon-separated file for a
 * spreadsheet. A builder per kind of list copies the rows into a Table of plain strings, passing
 * amounts through numberOf() and the numbered text lines through inert(); write() then quotes the
 * fields and encodes the whole. exportCsv() drives this and does the talking to the user: it
 * builds the bytes, asks for a path and saves. In each builder the header and the row list their
 * columns in the same order, so a new column has to go into both at the same place.
 */
#include "ops/export_csv.h"

#include "ui/wording.h"
#include "window/dialogs.h"
#include "window/form.h"
#include "window/platform.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace merko::ExportCsv {

namespace {

// A field as a spreadsheet reads it back whole: quoted when it holds the separator, a quote, a
// line break or blanks at its ends, with its quotes doubled.
QString field(const QString &value)
{
    // For example, a;"b" becomes "a;""b""". Unquoted, the semicolon would split the field in two
    // and a line break would end the row early.
    const bool quote = value.contains(u';') || value.contains(u'"') || value.contains(u'\n')
        || value.contains(u'\r') || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!quote)
        return value;
    return u'"' + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// A text the service wrote, made inert for a spreadsheet: one that would start a formula ("=",
// "@", a tab, or "+" or "-" followed by anything but an amount) gets a leading apostrophe, so
// a third party's text is shown as text and never run.
QString inert(const QString &text)
{
    static const QRegularExpression amount(
        QStringLiteral("^[+-][\\d \\x{00A0}.,]+(?:RUR|USD|EUR|руб|₽|%)?$"));
    if (text.isEmpty())
        return text;
    const QChar first = text.front();
    // "-500.00 RUR" matches the amount pattern and stays as it is, while "-5+3" does not and
    // becomes "'-5+3".
    const bool formula = first == u'=' || first == u'@' || first == u'\t' || first == u'\r'
        || ((first == u'+' || first == u'-') && !amount.match(text).hasMatch());
    return formula ? u'\'' + text : text;
}

// An amount as a spreadsheet in Russia reads a number: a decimal comma, two decimals, no blanks.
QString numberOf(Cents amount) { return Wording::amountText(amount, u',', QString()).remove(u' '); }

// The amount of a display text ("1 000.50 RUR", "1000,5"); empty when the text holds none.
QString number(const Form &f, const QString &text)
{
    QString cleaned = text;
    // Trimmed first, so that the three characters cut off are the currency letters and not
    // trailing blanks. "1 000.50 RUR" is cut to "1 000.50 ", loses its blanks below and comes out
    // as "1000,50".
    if (!Wording::currencyOfAmount(cleaned).isEmpty())
        cleaned = cleaned.trimmed().chopped(3);
    cleaned.remove(u' ').remove(QChar(0x00A0)).remove(u'+');
    Cents exact;
    return f.toAmount(cleaned, nullptr, &exact) ? numberOf(exact) : QString();
}

struct Table
{
    QStringList header;
    QList<QStringList> rows;
};

QString transactionState(int confirm)
{
    return confirm > 0 ? QStringLiteral("подтверждена") : QStringLiteral("ожидает подтверждения");
}

Table transactions(const TransactionRows *list)
{
    Table t {{QStringLiteral("Транзакция"), QStringLiteral("Сумма"), QStringLiteral("Валюта"),
                 QStringLiteral("Состояние"), QStringLiteral("Код состояния"), QStringLiteral("Строка 1"),
                 QStringLiteral("Строка 2"), QStringLiteral("Строка 3"), QStringLiteral("Строка 4")},
        {}};
    // Rounded, not truncated: 0.29 * 100.0 falls just below 29 in floating point and would
    // otherwise lose a hundredth.
    for (const TransactionRow &r : list->rows())
        t.rows << QStringList {QString::number(r.transId), numberOf(Cents(qRound64(r.sum * 100.0))),
            r.currency, transactionState(r.confirm), QString::number(r.confirm), inert(r.line1),
            inert(r.line2), inert(r.line3), inert(r.line4)};
    return t;
}

Table portfolio(const Form &f)
{
    Table t {{QStringLiteral("Доля"), QStringLiteral("KVIT"), QStringLiteral("Сумма"),
                 QStringLiteral("Валюта"), QStringLiteral("Состояние доли"), QStringLiteral("Статус KVIT"),
                 QStringLiteral("Строка 1"), QStringLiteral("Строка 2"), QStringLiteral("Строка 3"),
                 QStringLiteral("Строка 4"), QStringLiteral("Строка 5")},
        {}};
    for (const InstrumentRow &r : f.portfelLB->rows()) {
        // Such rows are left out, so the file can hold fewer rows than the list.
        if (r.unionHost)
            continue;
        t.rows << QStringList {QString::number(r.holding), QString::number(r.number), number(f, r.holdingSum),
            Wording::currencyOfAmount(r.line1), QString::number(r.holdingState), QString::number(r.status),
            inert(r.line1), inert(r.line2), inert(r.line3), inert(r.line4), inert(r.line5)};
    }
    return t;
}

Table accounts(const Form &f)
{
    Table t {{QStringLiteral("Валюта"), QStringLiteral("Доступно"), QStringLiteral("Строка 1"),
                 QStringLiteral("Строка 2"), QStringLiteral("Строка 3"), QStringLiteral("Строка 4"),
                 QStringLiteral("Строка 5")},
        {}};
    for (const AccountRow &r : f.accLB->rows())
        t.rows << QStringList {r.abbreviation, number(f, r.readyText), inert(r.line1), inert(r.line2),
            inert(r.line3), inert(r.line4), inert(r.line5)};
    return t;
}

QByteArray write(const Table &t)
{
    QString text;
    const auto line = [&text](const QStringList &fields) {
        QStringList out;
        for (const QString &v : fields)
            out << field(v);
        text += out.join(u';') + QStringLiteral("\r\n");
    };
    line(t.header);
    for (const QStringList &row : t.rows)
        line(row);
    // The UTF-8 byte order mark tells Excel the encoding; without it the Cyrillic texts may be
    // read in the system's code page and come out garbled.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace

// Empty bytes mean an unknown list name. A known list without rows still gives the mark and the
// header line, so it can be exported.
QByteArray csvOf(const Form &f, const QString &listName)
{
    if (listName == u"transLB")
        return write(transactions(f.transLB));
    if (listName == u"admTransLB")
        return write(transactions(f.admTransLB));
    if (listName == u"portfelLB")
        return write(portfolio(f));
    if (listName == u"accLB")
        return write(accounts(f));
    return {};
}

QString suggestedName(const Form &f, const QString &listName)
{
    // Any other name falls through to the accounts; exportCsv() asks for a name only after csvOf()
    // has recognised the list.
    const QString what = listName == u"transLB" ? QStringLiteral("история")
        : listName == u"admTransLB"             ? QStringLiteral("одобрение")
        : listName == u"portfelLB"              ? QStringLiteral("портфель")
                                                : QStringLiteral("счета");
    return QStringLiteral("merko-") + what + u'-' + f.now().date().toString(QStringLiteral("yyyy-MM-dd"))
        + QStringLiteral(".csv");
}

void exportCsv(Form &f, const QString &listName)
{
    // Built before the dialog opens, so the file holds the rows as they stood at the request, even
    // if the list changes while a path is being picked.
    const QByteArray bytes = csvOf(f, listName);
    if (bytes.isEmpty())
        return;
    const QString path = f.platform().pickSaveFile(suggestedName(f, listName));
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place only at commit(), which is reached
    // only after a complete write. On a failure, a file already at that path keeps its old
    // content.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        f.dialogs().message(
            QStringLiteral("Не удалось сохранить файл ") + path + QStringLiteral(": ") + file.errorString());
        return;
    }
    f.dialogs().notice(QStringLiteral("Сохранено: ") + path);
}

} // namespace merko::ExportCsv
