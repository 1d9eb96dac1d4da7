#pragma once

namespace merko {

class ReplyProcessor;

// Conversion rates ("currPars") and the six service parameters of the refresh reply.
namespace Rates {
void registerSections(ReplyProcessor &processor);
}

} // namespace merko
