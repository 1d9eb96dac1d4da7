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

void TForm1::portfelLBItemClick(int) { notBuilt("portfelLBItemClick"); }
void TForm1::goUnionBTClick() { notBuilt("goUnionBTClick"); }
void TForm1::EditSaveProfileBTClick() { notBuilt("EditSaveProfileBTClick"); }
void TForm1::pasLoadClick() { notBuilt("pasLoadClick"); }
void TForm1::cameraButtonClick() { notBuilt("cameraButtonClick"); }
void TForm1::deleteProfileClick() { notBuilt("deleteProfileClick"); }
void TForm1::noNewBankAccClick() { notBuilt("noNewBankAccClick"); }
void TForm1::addNewBankAccClick() { notBuilt("addNewBankAccClick"); }
void TForm1::cancelBTinputWinClick() { notBuilt("cancelBTinputWinClick"); }
void TForm1::okBTinputWinClick() { notBuilt("okBTinputWinClick"); }
void TForm1::in_out_typeCBChange() { notBuilt("in_out_typeCBChange"); }
void TForm1::Button12Click() { notBuilt("Button12Click"); }
void TForm1::Cancel_in_out_BTClick() { notBuilt("Cancel_in_out_BTClick"); }
void TForm1::Go_in_out_BTClick() { notBuilt("Go_in_out_BTClick"); }

} // namespace merko
