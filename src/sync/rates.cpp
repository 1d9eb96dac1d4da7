/*
 * Writes quotes to the form's labels as text and service parameters to the session as numbers.
 * registerRates ties each element name to its handler, which gets the form and the element and
 * returns a failure when the content cannot be read.
 */
#include "net/xml_reply.h"
#include "sync/reply_processor.h"
#include "sync/sections.h"
#include "ui/display_text.h"
#include "window/form.h"

// Conversion rates ("currPars") and the six service parameters of the refresh reply.
namespace merko {

namespace {

SectionResult currPars(Form &f, XmlNode node)
{
    QString pair;
    if (!textContent(node, &pair))
        return SectionResult::failed(QStringLiteral("валютная пара курса не читается"));
    // Only two pairs have labels; any other pair changes nothing and still succeeds. Bid and ask
    // are not parsed as numbers, so an odd quote does not fail the element.
    if (pair == u"USD/RUR") {
        f.USDRUR_BID->setText(displayText(attr(node, "bid")));
        f.USDRUR_ASK->setText(displayText(attr(node, "ask")));
    }
    if (pair == u"EUR/USD") {
        f.EURUSD_BID->setText(displayText(attr(node, "bid")));
        f.EURUSD_ASK->setText(displayText(attr(node, "ask")));
    }
    return {};
}

// The session member is a template argument, so each parameter gets its own plain function with no
// captured state.
template<double Session::*Field> SectionResult parameter(Form &f, XmlNode node)
{
    QString text;
    double value = 0;
    if (!textContent(node, &text) || !f.toDecimal(text, &value))
        return SectionResult::failed(
            QStringLiteral("параметр «%1» = «%2» не является числом").arg(nameOf(node), text));
    // Assigned only after the parse succeeded, so a bad text leaves the earlier value in the
    // session.
    f.session.*Field = value;
    return {};
}

} // namespace

void registerRates(ReplyProcessor &processor)
{
    processor.addSection(QStringLiteral("currPars"), currPars);
    processor.addSection(QStringLiteral("kvit58_7"), parameter<&Session::kvit58_7>);
    processor.addSection(QStringLiteral("kvit58monthTP"), parameter<&Session::kvit58monthTP>);
    processor.addSection(QStringLiteral("drProfitServTax"), parameter<&Session::drProfitServTax>);
    processor.addSection(QStringLiteral("withdrawPersTaxFL"), parameter<&Session::withdrawPersTaxFL>);
    processor.addSection(QStringLiteral("withdrawFixTaxFL"), parameter<&Session::withdrawFixTaxFL>);
    processor.addSection(QStringLiteral("withdrawFixTaxComp"), parameter<&Session::withdrawFixTaxComp>);
}

} // namespace merko
