#pragma once

#include <QString>

namespace merko {

class TForm1;

// Page actions, page buttons and the side menu: the whole client as one row of pages.
namespace Navigation {
enum class Action { Tab1_L, Tab1_R, Tab2_L, Tab2_R, Tab3_L, Tab3_R, Tab4_L, Tab4_R, Tab5_L, Tab5_R };
void run(TForm1 &f, Action action);
// A swipe over a section's inner tab control; left brings the next page.
void swipe(TForm1 &f, const QString &tabControl, bool left);

// The page buttons that are more than a page action.
void speedButton5(TForm1 &f);
void speedButton9(TForm1 &f);
void speedButton10(TForm1 &f);
void speedButton11(TForm1 &f);
void speedButton13(TForm1 &f);
void speedButton14(TForm1 &f);
void speedButton15(TForm1 &f);
void speedButton16(TForm1 &f);
void upAccount(TForm1 &f);
} // namespace Navigation

} // namespace merko
