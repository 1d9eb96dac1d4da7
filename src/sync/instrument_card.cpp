#include "sync/instrument_card.h"

#include "net/xml_reply.h"
#include "sync/polling.h"
#include "sync/reply_processor.h"
#include "ui/display_text.h"
#include "window/dialogs.h"
#include "window/form.h"

#include <utility>

namespace merko::InstrumentCard {

namespace {

// A card line, its value label and the "kvit" attributes that fill them: the value (or a join of
// several, for the yields) and the explanation, none for the company name and the prospectus.
struct CardLine
{
    const char *item;
    Control *Form::*label;
    const char *value;
    const char *explanation;
    QString (*join)(XmlNode kvit) = nullptr;
};

QString yieldRange(XmlNode kvit)
{
    return attr(kvit, "drYield1") + QStringLiteral("% - ") + attr(kvit, "drYield2") + u'%';
}

QString realYield(XmlNode kvit) { return attr(kvit, "drRealYieldSR") + attr(kvit, "drRealYieldSRV"); }

// Every line of the card that shows a value, in list order ("availableSum" of ListBoxItem24 is
// read apart: it is also the purchase amount).
const CardLine cardLines[] = {
    {"ListBoxItem65", &Form::drComm, "drComm", "INFdrComm"},
    {"ListBoxItem73", &Form::drTypeTxt, "drType", "INFdrType"},
    {"ListBoxItem2", &Form::Label13, "aggTypeTXT", "INFaggTypeTXT"},
    {"ListBoxItem3", &Form::Label14, "currTXT", "INFcurrTXT"},
    {"ListBoxItem6", &Form::Label17, nullptr, "INFdrYield", yieldRange},
    {"ListBoxItem7", &Form::Label18, "ritmTxt", "INFritmTxt"},
    {"ListBoxItem28", &Form::Label38, "payType", "INFpayType"},
    {"ListBoxItem4", &Form::Label15, "drSumMax", "INFdrSumMax"},
    {"ListBoxItem5", &Form::Label16, "drDuration", "INFdrDuration"},
    {"ListBoxItem8", &Form::Label19, "drBuyBackDate", "INFBuyBackDate"},
    {"ListBoxItem35", &Form::Label44, "drStatus", "INFdrStatus"},
    {"ListBoxItem9", &Form::Label20, "drSaleSum", "INFdrSaleSum"},
    {"ListBoxItem10", &Form::Label21, "drINinvestors", "INFinInvestors"},
    {"ListBoxItem11", &Form::Label22, "drInvestSELL", "INFinvestSELL"},
    {"ListBoxItem33", &Form::Label42, "drBuyBackSum", "INFBuyBackSum"},
    {"ListBoxItem12", &Form::Label23, "drPaySum", "INFdrPaySum"},
    {"ListBoxItem27", &Form::Label33, "drPayCount", "INFpayCount"},
    {"ListBoxItem13", &Form::Label24, nullptr, "INFrealYield", realYield},
    {"ListBoxItem14", &Form::Label25, "drNextPayTime", "INFnextPayTime"},
    {"ListBoxItem29", &Form::Label40, "drVolume", "INFdrVolume"},
    {"ListBoxItem74", &Form::compName, "compName", nullptr},
    {"ListBoxItem15", &Form::Label26, "status", "INFstatus"},
    {"ListBoxItem16", &Form::Label27, "TotalTrade", "INFtotalTrade"},
    {"ListBoxItem17", &Form::Label28, "tradeKusSum", "INFtradeKusSum"},
    {"ListBoxItem34", &Form::Label43, "TotalBuyBack", "INFtotBuyBack"},
    {"ListBoxItem18", &Form::Label29, "insurSum", "INFinsurSum"},
    {"ListBoxItem19", &Form::Label30, "risk", "INFrisk"},
    {"ListBoxItem20", &Form::Label31, "AggSumPers", "INFAggSumPers"},
    {"ListBoxItem21", &Form::Label32, "capitalisation", "INFcapitalisat"},
    {"ListBoxItem75", &Form::bizPlanPath, "bizplan", nullptr},
};

// The available amount as the purchase check reads it: the currency code dropped, blanks
// removed, the decimal separator made the local one.
QString cleanedAmount(const Form &f, const QString &availableSum)
{
    return availableSum.chopped(qMin<qsizetype>(3, availableSum.size()))
        .remove(u' ')
        .replace(f.session.P1, f.session.P2);
}

// Fills the card from one "kvit" element. False when the available amount of a signed-in
// customer is no number: the rest of the card is then left as it was.
SectionResult fillCard(Form &f, XmlNode kvit)
{
    const QString available = attr(kvit, "availableSum");
    f.readySum->setText(displayText(available));
    f.readySum->setTagString(displayText(attr(kvit, "INFavailableSum")));
    if (!f.compID->text().isEmpty()) {
        const QString cleaned = cleanedAmount(f, available);
        double amount = 0;
        Cents exact;
        if (!f.toAmount(cleaned, &amount, &exact)) {
            // Nothing can be bought against an amount that could not be read, nor against the
            // amount of the card shown before.
            f.readySum->setTagCents(Cents(0));
            return SectionResult::failed(
                QStringLiteral("доступная сумма «%1» карточки KVIT не является числом").arg(available));
        }
        // The float tag carries an allowance, so that the whole amount passes a single-precision
        // check; the purchase compares the exact amount kept beside it.
        f.readySum->setTagFloat(float(amount + 0.001));
        f.readySum->setTagCents(exact);
        // The amount offered is never more than the instrument still has for sale: a readable
        // "Доступно к продаже" below the balance offers that instead.
        const QString saleCleaned = cleanedAmount(f, attr(kvit, "drSaleSum"));
        Cents forSale;
        const bool saleKnown = f.toAmount(saleCleaned, nullptr, &forSale) && forSale >= Cents(0);
        f.buySum->setText(displayText(saleKnown && forSale < exact ? saleCleaned : cleaned));
    }
    for (const CardLine &line : cardLines) {
        Control *label = f.*line.label;
        label->setText(displayText(line.join ? line.join(kvit) : attr(kvit, line.value)));
        if (line.explanation)
            label->setTagString(displayText(attr(kvit, line.explanation)));
    }
    return {};
}

} // namespace

void setBuyBlockVisible(Form &f, bool visible)
{
    for (Control *row : {f.ListBoxGroupHeader4, f.ListBoxItem24, f.ListBoxItem25, f.ListBoxItem22,
             f.ListBoxItem81, f.ListBoxItem26})
        row->setVisible(visible);
}

QStringList request(const Form &f, int kvitId)
{
    return {QStringLiteral("mob=4"), QStringLiteral("cookie=") + f.cookie->text(), QStringLiteral("comm=21"),
        QStringLiteral("order=1"), QStringLiteral("kvit_id=") + QString::number(kvitId)};
}

void open(Form &f, int kvitId, int compId)
{
    if (!f.session.ajax2.isEmpty())
        return;
    emit f.cardOpened();
    f.AniIndicator2->show();
    if (f.mainTab->isActive(f.TabItem1) && f.TabControl2->isActive(f.TabItem5)) {
        f.TabControl2->next();
    } else {
        f.mainTab->setPage(f.TabItem1);
        f.TabControl2->setPage(f.TabItem6);
    }
    f.TitleKVIT_NUM->setText(QStringLiteral("KVIT №") + QString::number(kvitId));
    f.TitleKVIT_NUM->setTag(kvitId);
    f.LabelOnOpenFullProfileBT->setText(
        f.env().config.site() + QStringLiteral("?id=") + QString::number(compId));
    f.online->setColor(QColor(0xFF, 0x00, 0x00));
    Polling::startBackground(f, 2, request(f, kvitId));
}

bool processReply(Form &f)
{
    Session &s = f.session;
    const QByteArray bytes = s.ajax2;
    const QString reply = QString::fromUtf8(bytes);
    const bool debugShown = f.debugTab->isVisible();
    f.AniIndicator2->hide();
    if (debugShown)
        f.Memo1->append(reply);

    XmlReply doc;
    if (!doc.parse(bytes)) {
        if (reply.size() > 1 && debugShown)
            f.Memo1->append(QStringLiteral("KVIT info parse Error!"));
        s.ajax2.clear();
        return false;
    }
    if (childElementCount(doc.root()) == 0 && debugShown)
        f.Memo1->append(QStringLiteral("Error! Server return empty data (get KVIT info)"));
    s.ajax2.clear();

    const ErrorTexts errors = errorTexts(doc);
    bool errorsShown = false;
    SectionResult failure;
    forEachChild(doc.root(), [&](XmlNode node) {
        const QString name = nameOf(node);
        if (name == u"kvit") {
            failure = fillCard(f, node);
        } else if (name == u"error") {
            QString text;
            if (!textContent(node, &text))
                failure = SectionResult::failed(QStringLiteral("текст сообщения сервера не читается"));
            else if (!std::exchange(errorsShown, true))
                f.dialogs().message(displayText(errors.boxText()));
        }
        return failure.ok;
    });
    if (!failure.ok) {
        reportMalformedReply(f, failure.error);
        return false;
    }
    return true;
}

Control *valueLabel(const Form &f, const QString &itemName)
{
    if (itemName == u"ListBoxItem24")
        return f.readySum;
    for (const CardLine &line : cardLines)
        if (line.explanation && itemName == QLatin1String(line.item))
            return f.*line.label;
    return nullptr;
}

void itemClick(Form &f, const QString &itemName)
{
    const Control *item = f.c(itemName);
    if (!item || item->text().isEmpty())
        return;
    const Control *label = valueLabel(f, itemName);
    if (!label)
        return;
    const QString explanation = label->tagString();
    f.Memo2->setText(explanation);
    if (explanation.isEmpty())
        return;
    f.Label35->setText(f.env().locale.toUpper(item->text()).remove(u':'));
    f.TabControl2->next();
}

} // namespace merko::InstrumentCard
