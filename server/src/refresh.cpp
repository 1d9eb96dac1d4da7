// The refresh: every section whose checksum differs from the one the client
// sent comes whole, with its new checksum; the others are left out.
#include "commands.h"
#include "customer_record.h"
#include "sections.h"

namespace merko {

void refresh(Request &r)
{
    const World &w = r.service.world();
    const Customer *c = r.customer;
    // A cookie the service does not know: the client resets its session. The
    // public sections still follow, so the reply is useful as it stands.
    if (!r.form.get("cookie").empty() && !c)
        r.reply.error("#mobAppNoAuth Сессия истекла, войдите снова");

    pugi::xml_node root = r.reply.root();
    BuiltSection built;
    for (const SectionDef &def : sectionDefs()) {
        if (def.personal && !c)
            continue;
        buildSection(def, w, c, built);
        if (r.form.get(def.checksumName) == built.checksum)
            continue;
        addElement(root, def.checksumName, built.checksum);
        for (pugi::xml_node n : built.content.children())
            root.append_copy(n);
    }
    if (c) {
        const std::string sum = customerChecksum(w, *c);
        if (r.form.get("custCheckSum") != sum)
            addElement(root, "custCheckSum", sum);
    }
}

} // namespace merko
