/*
 * Moves the window through pages held at two levels: mainTab picks the section, and each section's
 * inner tab control picks the page. A swipe is turned into an Action by the control's name, and
 * run gives leaveAtEnd the inner control, edge page and direction for it. The other functions move
 * mainTab first and then place one inner control on a fixed page. No position is stored here; the
 * controls of TForm1 hold it.
 */
#include "app/navigation.h"

#include "app/form1.h"

namespace merko::Navigation {

namespace {
// At the first or last page of a section the move goes on to the neighbouring section.
void leaveAtEnd(TForm1 &f, TabControl *inner, Page *edge, bool forward)
{
    // A null edge means the section has no neighbour in that direction, so mainTab stays put.
    if (edge && inner->isActive(edge)) {
        if (forward)
            f.mainTab->next();
        else
            f.mainTab->previous();
    }
    // The inner control is stepped in both cases, also after mainTab has moved.
    if (forward)
        inner->next();
    else
        inner->previous();
}
} // namespace

void run(TForm1 &f, Action action)
{
    switch (action) {
    case Action::Tab2_L:
        leaveAtEnd(f, f.TabControl2, f.TabItem9, true);
        break;
    case Action::Tab2_R:
        leaveAtEnd(f, f.TabControl2, nullptr, false);
        break;
    case Action::Tab3_L:
        leaveAtEnd(f, f.TabControl3, f.TitleLabel2_2, true);
        break;
    case Action::Tab3_R:
        leaveAtEnd(f, f.TabControl3, f.TabItem8, false);
        break;
    case Action::Tab1_L:
        leaveAtEnd(f, f.TabControl1, f.TabItem18, true);
        break;
    case Action::Tab1_R:
        leaveAtEnd(f, f.TabControl1, f.TabItem15, false);
        break;
    case Action::Tab4_L:
        leaveAtEnd(f, f.TabControl4, f.TabItem11, true);
        break;
    case Action::Tab4_R:
        leaveAtEnd(f, f.TabControl4, f.TabItem10, false);
        break;
    case Action::Tab5_L:
        leaveAtEnd(f, f.TabControl5, nullptr, true);
        break;
    case Action::Tab5_R:
        leaveAtEnd(f, f.TabControl5, f.profileTab, false);
        break;
    }
}

void swipe(TForm1 &f, const QString &tabControl, bool left)
{
    struct Binding
    {
        const char *name;
        Action left, right;
    };
    // The names must match the strings the view passes; a control not listed makes the swipe do
    // nothing. "TabControl1" with left true gives Tab1_L, a forward move.
    static constexpr Binding bindings[] = {
        {"TabControl2", Action::Tab2_L, Action::Tab2_R},
        {"TabControl3", Action::Tab3_L, Action::Tab3_R},
        {"TabControl1", Action::Tab1_L, Action::Tab1_R},
        {"TabControl4", Action::Tab4_L, Action::Tab4_R},
        {"TabControl5", Action::Tab5_L, Action::Tab5_R},
    };
    for (const Binding &b : bindings)
        if (tabControl == QLatin1String(b.name))
            return run(f, left ? b.left : b.right);
}

void speedButton5(TForm1 &f)
{
    f.mainTab->next();
    f.TabControl3->first();
}
void speedButton9(TForm1 &f)
{
    // Opens the section on its first page, while the other backward buttons land on the last one.
    f.mainTab->previous();
    f.TabControl2->first();
}
void speedButton10(TForm1 &f)
{
    f.mainTab->previous();
    f.TabControl3->last();
}
void speedButton11(TForm1 &f)
{
    f.mainTab->next();
    f.TabControl1->first();
}
void speedButton13(TForm1 &f)
{
    f.mainTab->previous();
    f.TabControl1->last();
}
void speedButton14(TForm1 &f)
{
    f.mainTab->next();
    f.TabControl4->first();
}
void speedButton15(TForm1 &f)
{
    f.mainTab->next();
    f.TabControl5->first();
}
void speedButton16(TForm1 &f)
{
    f.mainTab->previous();
    f.TabControl4->last();
}

void upAccount(TForm1 &f)
{
    // Both pages are set outright, so this works from whichever section is showing.
    f.mainTab->setPage(f.TabItem3);
    f.TabControl1->setPage(f.TabItem15);
}

} // namespace merko::Navigation
