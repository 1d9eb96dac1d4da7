#include "ops/profile.h"

#include "net/poll_timer.h"
#include "ops/command.h"
#include "window/form.h"

namespace merko::Profile {

namespace {

// The edits of the profile, in list order, with the line each one is sent as.
struct ProfileEdit
{
    const char *line;
    Control *Form::*edit;
};

const ProfileEdit profileEdits[] = {
    {"fio=", &Form::fioEdit},
    {"fioLat=", &Form::fioLatEdit},
    {"birthday=", &Form::birthdayEdit},
    {"mailAdr=", &Form::emailEdit},
    {"custphone=", &Form::custphoneEdit},
    {"passport_id=", &Form::passportEdit},
    {"passport_issued=", &Form::passIssuedEdit},
    {"tin=", &Form::cusTinEdit},
    {"snils=", &Form::snilsEdit},
    {"timeoffset=", &Form::timeOffsetEdit},
};

// "name=" and the code of the selected item; nothing when no item is selected.
void addSelection(QStringList &lines, const char *line, const ComboBox *picker)
{
    if (picker->itemIndex() >= 0)
        lines << QString::fromLatin1(line) + QString::number(picker->item(picker->itemIndex()).tag);
}

} // namespace

bool isEditing(const Form &f) { return f.EditSaveProfileBT->color() != readOnlyTint; }

void setEditing(Form &f, bool editing)
{
    f.EditSaveProfileBT->setColor(editing ? editingTint : readOnlyTint);
    f.EditSaveProfileBTLabel->setText(editing ? QStringLiteral("Сохранить") : QStringLiteral("Изменить"));
    for (const ProfileEdit &e : profileEdits)
        (f.*e.edit)->setEnabled(editing);
    for (Control *c : {static_cast<Control *>(f.citizenshipCB), static_cast<Control *>(f.statCurrCB),
             f.selfEmployedSwitch, f.mailNotifySwitch})
        c->setEnabled(editing);
}

QStringList saveFields(Form &f)
{
    QStringList lines;
    for (const ProfileEdit &e : profileEdits)
        lines << QString::fromLatin1(e.line) + (f.*e.edit)->text();
    addSelection(lines, "statCurr=", f.statCurrCB);
    addSelection(lines, "citizenship=", f.citizenshipCB);
    f.session.invMailStop = f.mailNotifySwitch->isChecked() ? 0 : 1;
    f.session.selfEmployed = f.selfEmployedSwitch->isChecked() ? 1 : 0;
    lines << QStringLiteral("invMailStop=") + QString::number(f.session.invMailStop)
          << QStringLiteral("selfEmployed=") + QString::number(f.session.selfEmployed);
    return lines;
}

void EditSaveProfileBTClick(Form &f)
{
    if (f.custID->text().isEmpty()) {
        f.leftMenu->open();
        return;
    }
    if (!isEditing(f)) {
        setEditing(f, true);
        return;
    }
    // The page locks while the save is out. Once the service has saved, the whole record is
    // fetched again at once; a save it refused, or that never reached it, leaves the page in
    // editing with what was typed, so that the one wrong value can be put right and saved.
    setEditing(f, false);
    bool saved = false;
    CommandSpec spec {Command::ProfileSave};
    spec.fields = saveFields;
    spec.onDone = [&saved](Form &form, const QString &) {
        if (!saved) {
            saved = true;
            form.custID->setText(QString());
            form.Timer1->setInterval(10);
        }
        return true;
    };
    runCommand(f, spec);
    if (!saved)
        setEditing(f, true);
}

void deleteProfileClick(Form &f)
{
    CommandSpec spec {Command::DeleteProfile};
    spec.order = 3;
    spec.needsSignIn = true;
    spec.question = [](Form &) { return QStringLiteral("Удалить профиль?"); };
    spec.destructive = true;
    spec.onDone = [](Form &form, const QString &) {
        form.clearCust();
        form.mainTab->setPage(form.TabItem1);
        form.TabControl2->setPage(form.TabItem5);
        return false;
    };
    runCommand(f, spec);
}

} // namespace merko::Profile
