/*
 * Describes the two bookmark commands as CommandSpecs and hands them to runCommand, which checks,
 * asks, sends and handles the reply. Adding works on the number in TitleKVIT_NUM's tag, read again
 * at each step; removing works on the mark id captured at the call.
 */
#include "ops/bookmarks.h"

#include "ops/command.h"
#include "window/form.h"

namespace merko::Bookmarks {

void makeMarkBTClick(Form &f)
{
    CommandSpec spec {Command::MakeMark};
    spec.order = 1;
    spec.needsSignIn = true;
    spec.refusal = [](Form &form) {
        // A tag of zero or less means there is no instrument to mark; the command stops before the
        // question.
        return form.TitleKVIT_NUM->tag() <= 0 ? QStringLiteral("Выберите KVIT из рейтинга!") : QString();
    };
    spec.question = [](Form &form) {
        return QStringLiteral("Сделать закладку на KVIT #") + QString::number(form.TitleKVIT_NUM->tag());
    };
    spec.fields = [](Form &form) {
        return QStringList {QStringLiteral("newDr=") + QString::number(form.TitleKVIT_NUM->tag())};
    };
    spec.earlyPoll = 50;
    runCommand(f, spec);
}

void delMarkKVIT(Form &f, int delMark)
{
    CommandSpec spec {Command::DelMark};
    spec.order = 2;
    spec.question = [delMark](Form &form) {
        // The instrument the bookmark is of, as its row shows it.
        QString text = QStringLiteral("Удалить закладку?");
        // A mark without a row in the list still gets the plain question and can be removed.
        for (const InstrumentRow &row : form.markLB->rows()) {
            if (row.markId != delMark)
                continue;
            text += QStringLiteral("\n\nKVIT №") + QString::number(row.number);
            if (!row.line1.isEmpty())
                text += QStringLiteral(" · ") + row.line1;
            break;
        }
        return text;
    };
    spec.destructive = true;
    spec.fields
        = [delMark](Form &) { return QStringList {QStringLiteral("delMark=") + QString::number(delMark)}; };
    spec.onDone = [](Form &form, const QString &) {
        form.markLB->clear();
        return true;
    };
    spec.earlyPoll = 50;
    runCommand(f, spec);
}

} // namespace merko::Bookmarks
