/*
 * Switches between the main screens and a shared amount window, and turns OK into the command its
 * opener chose. The opener leaves the mode and the holding's data in control tags; OK parses the
 * typed amount first, so unreadable input reaches no command and leaves the window open.
 */
#include "ops/input_window.h"

#include "net/poll_timer.h"
#include "ops/conversion.h"
#include "ops/portfolio.h"
#include "window/dialogs.h"
#include "window/form.h"

namespace merko::InputWindow {

void open(Form &f)
{
    f.mainTab->hide();
    f.winTab->setPage(f.oneInputTab);
    f.winTab->show();
}

void close(Form &f)
{
    f.winTab->hide();
    f.mainTab->show();
}

void openForSale(Form &f, int holding, const QString &sizeText)
{
    f.inputWinStr1->setText(QStringLiteral("СУММА ПРОДАЖИ"));
    f.inputWinStr2->setText(QStringLiteral("Укажите сумму или 0 (ноль) для снятия KVIT с продажи"));
    f.inputWinStr3->setText(QStringLiteral("Комиссия сервиса составит от 0.4% до 0.97%"));
    f.inputWinCombo->hide();
    f.inputWinEdit->setText(sizeText);
    f.inputWinEdit->setPrompt(QStringLiteral("Сумма или 0"));
    // This copy of the size stays put while the user edits the text; sellRefusal compares the
    // typed amount with it.
    f.inputWinEdit->setTagString(sizeText);
    f.inputWinEdit->setTag(holding);
    f.cancelBTinputWin->setText(QStringLiteral("Отмена"));
    // Without this, OK would act on the mode left by an earlier opening.
    f.oneInputTab->setTagString(sellMode);
    f.okBTinputWin->setText(QStringLiteral("Продать"));
    open(f);
}

void okClick(Form &f)
{
    // Blanks go first, so "1 500" is parsed as "1500".
    const QString typed = f.inputWinEdit->text().remove(u' ').replace(f.session.P1, f.session.P2);
    double amount = 0;
    Cents exact;
    if (!f.toAmount(typed, &amount, &exact)) {
        f.dialogs().message(QStringLiteral("Введите корректную сумму!"));
        return;
    }
    const int selected = f.inputWinCombo->itemIndex();
    // With nothing selected the target is 0; a sale ignores it.
    const int target = selected >= 0 ? f.inputWinCombo->item(selected).tag : 0;

    const QString mode = f.oneInputTab->tagString();
    if (mode == sellMode) {
        // The sale closes the window and brings the poll forward once its reply is walked.
        Portfolio::sellKVIT(f, typed, amount);
    } else if (mode == convertMode) {
        Conversion::run(f, amount, exact, target);
    } else {
        close(f);
        f.Timer1->setInterval(50);
    }
}

void cancelClick(Form &f) { close(f); }

} // namespace merko::InputWindow
