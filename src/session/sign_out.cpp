#include "session/sign_out.h"

#include "ops/profile.h"
#include "sync/sections.h"
#include "window/form.h"

namespace merko::SignOut {

namespace {

// Beyond the reset of the session: what the investor typed or was shown of their own, so that
// nothing of it reaches whoever signs in next.
void forgetInvestor(Form &f)
{
    for (Control *c : {f.buySum, f.inputWinEdit, f.in_out_sum, f.cardNum, f.purse, f.bank_name, f.BIC_RF,
             f.ACC_RF, f.SWIFT_INO, f.ACC_INO, f.Poluchatel_RF, f.Poluchatel_INO, f.code_r})
        c->setText(QString());
    // The instrument card's available amount, as it stands before a card has loaded.
    f.readySum->setText(QStringLiteral("-"));
    f.readySum->setTagString(QString());
    f.readySum->setTagFloat(0.0f);
    // The deposit window's own copies of the saved accounts and wallets.
    f.bankAccCB->clear();
    f.purseSel->clear();
    f.session.bankAccountsBeforeAdd.reset();
    f.statCurrCB->setItemIndex(-1);
    f.citizenshipCB->setItemIndex(-1);
    f.mailNotifySwitch->setChecked(false);
    f.selfEmployedSwitch->setChecked(false);
    Profile::setEditing(f, false);
    // The approval page belongs to an administrator's session.
    f.goToAdminBT->hide();
    f.AdminTab->hide();
}

} // namespace

bool clearCust(Form &f)
{
    resetSession(f);
    forgetInvestor(f);
    return f.writeSettings(f.Edit_Email->text(), QString());
}

void resetSession(Form &f)
{
    ++f.session.resets;
    f.pasLoad->hide();
    f.pasLoaded->hide();
    f.exitBT->hide();
    f.EnterBT->show();
    f.user->setText(QStringLiteral("Пользователь не авторизован!"));
    f.user->setColor(QColor(0xFF, 0xFF, 0xFF));
    for (Control *c : {f.cookie, f.SRVversion, f.email, f.custID, f.compID, f.fio, f.company_name, f.rating1,
             f.rating2, f.compStatus, f.cust_status, f.lang, f.adm, f.bandays, f.privatebiz, f.cukVG,
             f.access_rights, f.statusILabel, f.compID_Label, f.referalEdit, f.fioEdit, f.fioLatEdit,
             f.birthdayEdit, f.emailEdit, f.custphoneEdit, f.passportEdit, f.passIssuedEdit, f.cusTinEdit,
             f.snilsEdit, f.timeOffsetEdit})
        c->setText(QString());
    // The merge button rides in the portfolio's last row: it goes to a hidden page first.
    f.moveControl(f.goUnionBT, f.system2);
    for (const DataSection &section : Sections::all())
        section.resetSession(f);
    f.portfelVolume1->setText(QStringLiteral("0 RUR"));
    f.portf_RUR->setText(QStringLiteral("0.00"));
    f.portf_USD->setText(QStringLiteral("0.00"));
    f.portf_EUR->setText(QStringLiteral("0.00"));
    f.portfelVolume2->setText(QStringLiteral("Накоплено: 0 - 0"));
    f.portfelVolume3->setText(QStringLiteral("Выплачено: 0 RUR Доходность: 0.0%"));
    f.portfelVolume4->setText(QStringLiteral("Выставлено на продажу: 0 RUR (0.0%)"));
    f.readyTotal->setText(QStringLiteral("0 RUR"));
    f.balanceTot->setText(QString());
    f.waitRechTot->setText(QString());
    f.blockTot->setText(QString());
}

void exitBTClick(Form &f)
{
    // A settings file that could not be written has been reported; the rest stays as it is.
    if (!clearCust(f))
        return;
    // A window page open for the investor (a deposit, a sale) closes with the session.
    f.winTab->hide();
    f.mainTab->show();
    f.mainTab->setPage(f.TabItem1);
    f.TabControl2->setPage(f.TabItem5);
    f.leftMenu->close();
}

} // namespace merko::SignOut
