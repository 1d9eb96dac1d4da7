// Handlers of the window whose rules are not written yet. Each logs that it was pressed, so a
// button without its rules is visible in the log instead of doing nothing; the issue that
// builds a handler moves it to its subsystem and deletes it here.
#include "app/form1.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPending, "merko.pending", QtInfoMsg)

namespace merko {

namespace {
void notBuilt(const char *handler) { qCInfo(lcPending, "%s: not built yet", handler); }
} // namespace

void TForm1::cameraButtonClick() { notBuilt("cameraButtonClick"); }

} // namespace merko
