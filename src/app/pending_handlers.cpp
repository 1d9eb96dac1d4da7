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

void TForm1::forumLBItemClick(int) { notBuilt("forumLBItemClick"); }
void TForm1::cameraButtonClick() { notBuilt("cameraButtonClick"); }
void TForm1::noNewBankAccClick() { notBuilt("noNewBankAccClick"); }
void TForm1::addNewBankAccClick() { notBuilt("addNewBankAccClick"); }
void TForm1::in_out_typeCBChange() { notBuilt("in_out_typeCBChange"); }
void TForm1::Button12Click() { notBuilt("Button12Click"); }
void TForm1::Cancel_in_out_BTClick() { notBuilt("Cancel_in_out_BTClick"); }
void TForm1::Go_in_out_BTClick() { notBuilt("Go_in_out_BTClick"); }
void TForm1::inBTClick(int, float, const QString &) { notBuilt("inBTClick"); }
void TForm1::outBTClick(int, float, const QString &) { notBuilt("outBTClick"); }

} // namespace merko
