#pragma once

#include "window/form.h"

#include <memory>

namespace merko {

class ReplyProcessor;

// The window's event map: every handler the view calls, each an invokable that forwards to the
// section, command or screen rule owning it. It holds no rules itself; the state it works on
// is Form's (window/form.h).
// The base is named with its namespace, as the view's type tools read it.
class TForm1 : public merko::Form
{
    Q_OBJECT

public:
    explicit TForm1(Environment env, QObject *parent = nullptr);
    ~TForm1() override;

    // --- Start-up, close, keys, developer pages.
    Q_INVOKABLE void FormCreate();
    Q_INVOKABLE void FormClose();
    // Returns the key code after handling: 0 when the key was consumed.
    Q_INVOKABLE int FormKeyUp(int key);
    Q_INVOKABLE void DebugExecute();

    // --- Polling and replies.
    Q_INVOKABLE void Timer1Timer();
    // A poll at once (F5 and the menu).
    Q_INVOKABLE void refreshNowClick();
    // Money amounts hidden or shown again (Ctrl+Shift+H and the menu).
    Q_INVOKABLE void discreetClick();
    void handOver(int slot, const QByteArray &reply) override;
    void handOverRefresh(std::shared_ptr<PreparedReply> reply) override;
    Q_INVOKABLE void refr() override;

    // --- Session.
    Q_INVOKABLE void clearCust() override;
    Q_INVOKABLE void exitBTClick();
    Q_INVOKABLE void Get_Code_BTClick();
    void regNewUser();
    Q_INVOKABLE void signAgrBTClick();
    Q_INVOKABLE void cancelSignAgrBTClick();
    Q_INVOKABLE void Button3Click();
    Q_INVOKABLE void Button4Click();
    Q_INVOKABLE void Button5Click();
    Q_INVOKABLE void Button6Click();
    Q_INVOKABLE void Button7Click();
    Q_INVOKABLE void Button8Click();
    Q_INVOKABLE void Button9Click();
    Q_INVOKABLE void Button10Click();
    Q_INVOKABLE void Button11Click();
    Q_INVOKABLE void Button14Click();
    Q_INVOKABLE void backPINbuttClick();
    Q_INVOKABLE void Enter_BTClick();

    // --- Navigation.
    Q_INVOKABLE void Tab1_LExecute();
    Q_INVOKABLE void Tab1_RExecute();
    Q_INVOKABLE void Tab2_LExecute();
    Q_INVOKABLE void Tab2_RExecute();
    Q_INVOKABLE void Tab3_LExecute();
    Q_INVOKABLE void Tab3_RExecute();
    Q_INVOKABLE void Tab4_LExecute();
    Q_INVOKABLE void Tab4_RExecute();
    Q_INVOKABLE void Tab5_LExecute();
    Q_INVOKABLE void Tab5_RExecute();
    // A horizontal swipe over a section's pages: the inner tab control's name, and left
    // (true: brings the next page) or right.
    Q_INVOKABLE void swipe(const QString &tabControl, bool left);
    Q_INVOKABLE void btnBackClick();
    Q_INVOKABLE void SpeedButton1Click();
    Q_INVOKABLE void SpeedButton2Click();
    Q_INVOKABLE void SpeedButton3Click();
    Q_INVOKABLE void SpeedButton4Click();
    Q_INVOKABLE void SpeedButton5Click();
    Q_INVOKABLE void SpeedButton6Click();
    Q_INVOKABLE void SpeedButton7Click();
    Q_INVOKABLE void SpeedButton8Click();
    Q_INVOKABLE void SpeedButton9Click();
    Q_INVOKABLE void SpeedButton10Click();
    Q_INVOKABLE void SpeedButton11Click();
    Q_INVOKABLE void SpeedButton12Click();
    Q_INVOKABLE void SpeedButton13Click();
    Q_INVOKABLE void SpeedButton14Click();
    Q_INVOKABLE void SpeedButton15Click();
    Q_INVOKABLE void SpeedButton16Click();
    Q_INVOKABLE void SpeedButton17Click();
    Q_INVOKABLE void SpeedButton18Click();
    Q_INVOKABLE void SpeedButton19Click();
    Q_INVOKABLE void goToAdminBTClick();
    Q_INVOKABLE void Main_Menu_BTClick();
    Q_INVOKABLE void StatusBar1Click();
    Q_INVOKABLE void ToolBar8Click();
    Q_INVOKABLE void upAccountClick();
    Q_INVOKABLE void Image25Click();
    // A tap on a section of the tab strip.
    Q_INVOKABLE void mainTabClick(int index);

    // --- Rating, bookmarks, instrument card, buying. A row tap takes the row of the list's own
    // model; a picture in a row passes the tags it carries (integer tag, then text tag).
    Q_INVOKABLE void ratingLBItemClick(int row);
    Q_INVOKABLE void markLBItemClick(int row);
    Q_INVOKABLE void infoKVITopen(int tag, const QString &tagString);
    Q_INVOKABLE void buyKVITClick(int tag, const QString &tagString);
    Q_INVOKABLE void delMarkKVITClick(int markId);
    Q_INVOKABLE void kvitInfoLBItemClick(const QString &itemName);
    Q_INVOKABLE void goToBuyBlockClick();
    Q_INVOKABLE void buyButtonClick();
    Q_INVOKABLE void makeMarkBTClick();
    Q_INVOKABLE void openKVIT(int kvit_id, int compID);

    // --- Portfolio: a holding's sell and cancel pictures pass the holding number and its amount
    // text; the merge button rides in the list's last row.
    Q_INVOKABLE void portfelLBItemClick(int row);
    Q_INVOKABLE void sellKVITClick(int tag, const QString &tagString);
    Q_INVOKABLE void cancelKVITClick(int tag);
    Q_INVOKABLE void goUnionBTClick();

    // --- Money accounts, the input window, conversion. An account row's buttons pass the
    // account's currency code, available amount and abbreviation, and beside them the amount
    // exactly as text (empty for a row that could not be read: its buttons do nothing).
    Q_INVOKABLE void convBTClick(int tag, float tagFloat, const QString &tagString, const QString &readyText);
    Q_INVOKABLE void okBTinputWinClick();
    Q_INVOKABLE void cancelBTinputWinClick();

    // --- Links and clipboard.
    Q_INVOKABLE void goToMerkoWWWClick();
    Q_INVOKABLE void openAboutWWWClick();
    Q_INVOKABLE void goCustAgrBTClick();
    Q_INVOKABLE void goBankRekvBTClick();
    Q_INVOKABLE void siteProfileClick();
    Q_INVOKABLE void Button13Click();
    Q_INVOKABLE void Button1Click();
    Q_INVOKABLE void Button2Click();
    Q_INVOKABLE void Button18Click();
    Q_INVOKABLE void Button15Click();
    // Saves the list of that name ("transLB", "admTransLB", "portfelLB", "accLB") as a CSV file
    // where the user picks.
    Q_INVOKABLE void exportCsv(const QString &listName);

    // --- Profile and passport. The picked image comes as the path of its file: it is decoded
    // on the upload's thread, not here.
    Q_INVOKABLE void EditSaveProfileBTClick();
    Q_INVOKABLE void deleteProfileClick();
    // The switch of change notices on this computer (the preferences file, not the profile).
    Q_INVOKABLE void notifySwitchClick();
    Q_INVOKABLE void pasLoadClick();
    Q_INVOKABLE void TakePhotoFromLibraryAction1DidFinishTaking(const QString &imagePath);

    // --- Deposits, withdrawals and bank accounts. An account row's buttons pass the row's
    // currency code, available amount, currency abbreviation and exact amount text.
    Q_INVOKABLE void inBTClick(int tag, float tagFloat, const QString &tagString, const QString &readyText);
    Q_INVOKABLE void outBTClick(int tag, float tagFloat, const QString &tagString, const QString &readyText);
    Q_INVOKABLE void in_out_typeCBChange();
    Q_INVOKABLE void Go_in_out_BTClick();
    Q_INVOKABLE void Go_in_out_BTExit();
    Q_INVOKABLE void Cancel_in_out_BTClick();
    Q_INVOKABLE void Button12Click();
    Q_INVOKABLE void addNewBankAccClick();
    Q_INVOKABLE void noNewBankAccClick();

    // --- History, approval list, feed. The buttons of a transaction row pass its id.
    Q_INVOKABLE void delTransBTClick(int tag);
    Q_INVOKABLE void okAdmTransBTClick(int tag);
    Q_INVOKABLE void rejectAdmTransBTClick(int tag);
    Q_INVOKABLE void forumLBItemClick(int row);

    // --- Handlers of buttons whose rules are not written yet: each only logs "not built yet"
    // (category merko.pending), so a press is never silently lost. See app/pending_handlers.cpp.
    Q_INVOKABLE void cameraButtonClick();

protected:
    bool replyRunning() const override;

private:
    void prepareControls();

    std::unique_ptr<ReplyProcessor> m_processor;
};

} // namespace merko
