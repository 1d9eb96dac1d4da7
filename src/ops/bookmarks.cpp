#include "ops/bookmarks.h"

#include "app/form1.h"
#include "ops/command.h"

namespace merko::Bookmarks {

void makeMarkBTClick(TForm1 &f)
{
    CommandSpec spec {Command::MakeMark};
    spec.order = 1;
    spec.needsSignIn = true;
    spec.refusal = [](TForm1 &form) {
        return form.TitleKVIT_NUM->tag() <= 0 ? QStringLiteral("Выберите KVIT из рейтинга!") : QString();
    };
    spec.question = [](TForm1 &form) {
        return QStringLiteral("Сделать закладку на KVIT #") + QString::number(form.TitleKVIT_NUM->tag());
    };
    spec.fields = [](TForm1 &form) {
        return QStringList {QStringLiteral("newDr=") + QString::number(form.TitleKVIT_NUM->tag())};
    };
    spec.earlyPoll = 50;
    runCommand(f, spec);
}

void delMarkKVIT(TForm1 &f, int delMark)
{
    CommandSpec spec {Command::DelMark};
    spec.order = 2;
    spec.question = [](TForm1 &) { return QStringLiteral("Удалить закладку?"); };
    spec.fields
        = [delMark](TForm1 &) { return QStringList {QStringLiteral("delMark=") + QString::number(delMark)}; };
    spec.onDone = [](TForm1 &form, const QString &) {
        form.markLB->clear();
        return true;
    };
    spec.earlyPoll = 50;
    runCommand(f, spec);
}

} // namespace merko::Bookmarks
