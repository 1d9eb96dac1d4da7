// The data sections of the refresh reply. Each section is built whole into a
// scratch node; its checksum is a digest of that content, so a section is
// sent exactly when what the client would see of it has changed.
#pragma once

#include "model.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace merko {

struct SectionDef
{
    const char *checksumName; // request field and reply element, e.g. "drCheckSum"
    const char *itemName; // list item element, e.g. "rating"; nullptr for no list
    bool personal; // needs a signed-in investor
    void (*build)(const World &w, const Customer *c, pugi::xml_node out);
};

// In the order the refresh request lists the checksums.
const std::vector<SectionDef> &sectionDefs();

struct BuiltSection
{
    std::string checksum;
    pugi::xml_document content; // children of the document node are the section's elements
};

// Builds a section for a customer (nullptr when nobody is signed in). A list
// without items carries a comment holding its closing tag, so that the
// client, which empties a list when the reply text holds "</item>", also
// empties a list that became empty.
void buildSection(const SectionDef &def, const World &w, const Customer *c, BuiltSection &out);

// Section builders, one per data section.
void buildParams(const World &w, const Customer *c, pugi::xml_node out);
void buildRating(const World &w, const Customer *c, pugi::xml_node out);
void buildCurrencies(const World &w, const Customer *c, pugi::xml_node out);
void buildCountries(const World &w, const Customer *c, pugi::xml_node out);
void buildFeed(const World &w, const Customer *c, pugi::xml_node out);
void buildPaymentTypes(const World &w, const Customer *c, pugi::xml_node out);
void buildPortfolio(const World &w, const Customer *c, pugi::xml_node out);
void buildBookmarks(const World &w, const Customer *c, pugi::xml_node out);
void buildTransactions(const World &w, const Customer *c, pugi::xml_node out);
void buildApprovals(const World &w, const Customer *c, pugi::xml_node out);
void buildAccounts(const World &w, const Customer *c, pugi::xml_node out);
void buildBankAccounts(const World &w, const Customer *c, pugi::xml_node out);
void buildPurses(const World &w, const Customer *c, pugi::xml_node out);
void buildCards(const World &w, const Customer *c, pugi::xml_node out);

} // namespace merko
