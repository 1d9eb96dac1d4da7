/*
 * Lists the reply's sections and builds any one of them with its checksum. The refresh walks the
 * table in order, so the order here is the order in the reply.
 */
#include "sections.h"

#include "checksum.h"
#include "reply.h"

namespace merko {

const std::vector<SectionDef> &sectionDefs()
{
    static const std::vector<SectionDef> defs = {
        {"parsCheckSum", nullptr, false, buildParams},
        {"drCheckSum", "rating", false, buildRating},
        {"currCheckSum", "allCurr", false, buildCurrencies},
        {"countryCheckSum", "country", false, buildCountries},
        {"portfelCheckSum", "portfel", true, buildPortfolio},
        {"markCheckSum", "mark", true, buildBookmarks},
        {"transCheckSum", "trans", true, buildTransactions},
        {"admTransCheckSum", "admTrans", true, buildApprovals},
        {"forCheckSum", "forum", false, buildFeed},
        {"accCheckSum", "acc", true, buildAccounts},
        {"pmtTypeCheckSum", "pmtType", false, buildPaymentTypes},
        {"bankAccCheckSum", "bankAcc", true, buildBankAccounts},
        {"purseCheckSum", "purses", true, buildPurses},
        {"cardCheckSum", "cards", true, buildCards},
    };
    return defs;
}

void buildSection(const SectionDef &def, const World &w, const Customer *c, BuiltSection &out)
{
    // The caller may pass the same BuiltSection again, so the previous section's nodes must go
    // first.
    out.content.reset();
    pugi::xml_node node = out.content;
    def.build(w, c, node);
    // The client searches the raw text for the closing tag. With no items, a comment holding
    // "</rating>" still gives it one to find.
    if (def.itemName && !node.child(def.itemName))
        node.append_child(pugi::node_comment).set_value(("</" + std::string(def.itemName) + ">").c_str());
    // The checksum covers the section's name too, so that two sections with
    // equal content never share a checksum.
    out.checksum = checksumOf(std::string(def.checksumName) + serializeChildren(node));
}

} // namespace merko
