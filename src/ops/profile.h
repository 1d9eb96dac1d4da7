#pragma once

#include <QColor>
#include <QStringList>

namespace merko {

class Form;

// The profile page: editing it in place, saving it in one command, deleting the profile.
//
// The mode is the tint of the edit button, as the page was drawn: light grey is read-only,
// any other tint is editing. An edit's `enabled` is whether it can be typed in and focused
// (the view draws a locked edit read-only, not greyed out); pickers and switches are enabled
// only while editing.
namespace Profile {

inline const QColor readOnlyTint = QColor::fromRgba(0xFFD3D3D3);
inline const QColor editingTint = QColor::fromRgba(0xFFFF4500);

bool isEditing(const Form &f);
// Tint, label and the profile controls of the mode.
void setEditing(Form &f, bool editing);

// The save command's own lines, in wire order; stores the two flags it sends.
QStringList saveFields(Form &f);

void EditSaveProfileBTClick(Form &f);
void deleteProfileClick(Form &f);

} // namespace Profile
} // namespace merko
