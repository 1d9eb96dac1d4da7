#include "sync/reference_lists.h"

#include "net/xml_reply.h"
#include "sync/instrument_element.h"
#include "sync/reply_processor.h"
#include "sync/sections.h"
#include "ui/display_text.h"
#include "window/form.h"
#include "window/payment_ways.h"

#include <cmath>

// The reference sections: each element appends one item to its picker. A value that must be a
// number and is not stops the walk; the element is then not taken at all.
namespace merko {

namespace {

// A number attribute kept in a float tag: a number there, or the element is malformed.
SectionResult readNumber(const Form &f, XmlNode node, const char *name, double *value)
{
    const QString text = attr(node, name);
    if (f.toDecimal(text, value) && std::isfinite(float(*value)))
        return {};
    return SectionResult::failed(QStringLiteral("в элементе «%1» «%2» = «%3» не является числом")
                                     .arg(nameOf(node), QLatin1String(name), text));
}

// The element's own text, read only where it holds nothing but text.
SectionResult readText(XmlNode node, QString *text)
{
    if (textContent(node, text))
        return {};
    return SectionResult::failed(QStringLiteral("текст элемента «%1» не читается").arg(nameOf(node)));
}

// Reads an item whose text is the element's and whose tag is the integer attribute `tagName`.
SectionResult readTaggedItem(XmlNode node, const char *tagName, ComboItem *item)
{
    if (SectionResult read = readText(node, &item->text); !read.ok)
        return read;
    item->text = displayText(item->text);
    return readIntegers(node, {{tagName, &item->tag}});
}

// An element whose text is the item and whose one integer attribute is the item's tag.
template<ComboBox *Form::*Picker, const char *TagName> SectionResult taggedItem(Form &f, XmlNode node)
{
    ComboItem item;
    if (SectionResult read = readTaggedItem(node, TagName, &item); !read.ok)
        return read;
    (f.*Picker)->addItem(item);
    return {};
}

constexpr char countryNum[] = "country_num";
constexpr char purseCurr[] = "purseCurr";
constexpr char cardCurr[] = "cardCurr";

SectionResult currencyElement(Form &f, XmlNode node)
{
    ComboItem item;
    if (SectionResult read = readText(node, &item.text); !read.ok)
        return read;
    item.text = displayText(item.text + QStringLiteral(" (") + attr(node, "currency_full_name") + u')');
    if (SectionResult read = readIntegers(node, {{"currency_num", &item.tag}}); !read.ok)
        return read;
    f.currCombo->addItem(item);
    return {};
}

SectionResult paymentTypeElement(Form &f, XmlNode node)
{
    // Methods the service keeps to its back office come with "typeCustAllow" 0 and are skipped.
    double allowed = 0;
    if (SectionResult read = readNumber(f, node, "typeCustAllow", &allowed); !read.ok)
        return read;
    if (!(allowed > 0))
        return {};
    ComboItem item;
    if (SectionResult read = readText(node, &item.text); !read.ok)
        return read;
    item.text = displayText(item.text);
    double group = 0;
    if (SectionResult read = readIntegers(node, {{"type_num", &item.tag}}); !read.ok)
        return read;
    if (SectionResult read = readNumber(f, node, "typeGroup", &group); !read.ok)
        return read;
    item.tagFloat = float(group);
    f.pmtTypeCombo->addItem(item);
    return {};
}

SectionResult bankAccountElement(Form &f, XmlNode node)
{
    const QString iban = attr(node, "acc_iban");
    QString text = iban.isEmpty() ? attr(node, "acc_num_inside") : iban;
    QString bank;
    if (SectionResult read = readText(node, &bank); !read.ok)
        return read;
    if (!bank.isEmpty())
        text += QStringLiteral(" (") + bank + u')';
    ComboItem item {displayText(text)};
    double currency = 0;
    if (SectionResult read = readIntegers(node, {{"acc_id", &item.tag}}); !read.ok)
        return read;
    if (SectionResult read = readNumber(f, node, "acc_currency", &currency); !read.ok)
        return read;
    item.tagFloat = float(currency);
    f.allBankAcc->addItem(item);
    // The deposit and withdrawal window, while open for a currency, offers that currency's
    // accounts: it follows the list as it arrives.
    if (const int open = f.Go_in_out_BT->tag(); open > 0)
        ReferenceLists::copyBankAccounts(f, open, f.bankAccCB);
    return {};
}

// A saved wallet. Its row may say the way of payment it was saved with ("purseType"); the
// deposit window then offers it only for the ways of the same wallet system. A row that says
// nothing, or nothing readable, is offered for every wallet way.
SectionResult purseElement(Form &f, XmlNode node)
{
    ComboItem item;
    if (SectionResult read = readTaggedItem(node, purseCurr, &item); !read.ok)
        return read;
    int way = 0;
    if (readIntegers(node, {{"purseType", &way}}).ok && way > 0)
        item.tagString = QString::number(way);
    f.allPurses->addItem(item);
    // The deposit and withdrawal window, while it shows the wallet picker, follows the list.
    if (const int way = f.in_out_typeCB->itemIndex();
        f.Go_in_out_BT->tag() > 0 && way >= 0 && f.purseSel->isVisible())
        ReferenceLists::copyPurses(f, f.in_out_typeCB->item(way).tag, f.purseSel);
    return {};
}

} // namespace

void registerCurrencies(ReplyProcessor &processor)
{
    processor.addSection(QStringLiteral("allCurr"), currencyElement);
    processor.setPickerFill(ReferenceLists::afterWalk);
}

void registerCountries(ReplyProcessor &processor)
{
    processor.addSection(QStringLiteral("country"), taggedItem<&Form::citizenshipCB, countryNum>);
}

void registerPaymentTypes(ReplyProcessor &processor)
{
    processor.addSection(QStringLiteral("pmtType"), paymentTypeElement);
}

void registerBankAccounts(ReplyProcessor &processor)
{
    processor.addSection(QStringLiteral("bankAcc"), bankAccountElement);
}

void registerPurses(ReplyProcessor &processor)
{
    processor.addSection(QStringLiteral("purses"), purseElement);
}

void registerCards(ReplyProcessor &processor)
{
    processor.addSection(QStringLiteral("cards"), taggedItem<&Form::cardsSel, cardCurr>);
}

namespace ReferenceLists {

void afterWalk(Form &f)
{
    // Only a change in the number of currencies rebuilds the copy; a renamed currency keeps
    // its old text there until then.
    if (f.currCombo->count() > 0 && f.statCurrCB->count() != f.currCombo->count()) {
        f.statCurrCB->clear();
        for (const ComboItem &item : f.currCombo->items())
            f.statCurrCB->addItem({item.text, item.tag});
    }
    const auto selectOnce = [](ComboBox *picker, int tag) {
        if (picker->count() > 0 && tag > 0 && picker->itemIndex() < 0)
            picker->selectByTag(tag);
    };
    selectOnce(f.statCurrCB, f.session.statCurr);
    selectOnce(f.citizenshipCB, f.session.citizenship);
}

void copyBankAccounts(const Form &f, int currency, ComboBox *target)
{
    target->clear();
    for (const ComboItem &item : f.allBankAcc->items())
        if (item.tagFloat == float(currency))
            target->addItem(item);
    if (target->count() == 0)
        return;
    // After a new account was sent, the first account that was not there then is the new one.
    int chosen = 0;
    if (const auto &before = f.session.bankAccountsBeforeAdd) {
        for (int i = 0; i < target->count(); ++i) {
            if (!before->contains(target->item(i).tag)) {
                chosen = i;
                break;
            }
        }
    }
    target->setItemIndex(chosen);
}

void copyPurses(const Form &f, int way, ComboBox *target)
{
    const int system = walletSystem(way);
    target->clear();
    for (const ComboItem &item : f.allPurses->items()) {
        const int saved = walletSystem(item.tagString.toInt());
        if (saved == 0 || saved == system)
            target->addItem(item);
    }
    if (target->count() > 0)
        target->setItemIndex(0);
}

} // namespace ReferenceLists
} // namespace merko
