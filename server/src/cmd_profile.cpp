// The investor's profile: saving it, deleting it, and the passport scan.
#include "commands.h"
#include "customer_record.h"
#include "format.h"
#include "world.h"

#include <algorithm>
#include <cctype>

namespace merko {

namespace {

constexpr size_t kMaxUpload = 7000000;

// Spaces and hyphens are dropped, so "12-34 56" gives "123456". Any other character gives "!",
// whose length of 1 fails every length check made on the result.
std::string digitsOf(const std::string &s)
{
    std::string d;
    for (char c : s)
        if (std::isdigit(static_cast<unsigned char>(c)))
            d += c;
        else if (c != ' ' && c != '-')
            return "!";
    return d;
}

// Accepts only DD.MM.YYYY with two-digit day and month. The length is tested first so that
// positions 2 and 5 exist.
bool validDate(const std::string &s)
{
    if (s.size() != 10 || s[2] != '.' || s[5] != '.')
        return false;
    int d = 0, m = 0, y = 0;
    if (!parseInt(s.substr(0, 2), d) || !parseInt(s.substr(3, 2), m) || !parseInt(s.substr(6, 4), y))
        return false;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month range must be tested before kDays is indexed; the order of the conditions ensures
    // that.
    return y >= 1900 && y <= 2100 && m >= 1 && m <= 12 && d >= 1 && d <= kDays[m - 1];
}

// Accepts exactly "0" or "1"; out is untouched otherwise.
bool flag(const std::string &s, int &out)
{
    if (s != "0" && s != "1")
        return false;
    out = s == "1";
    return true;
}

// A balance of any sign in ready, blocked or waiting counts, and so does any holding not yet in
// the done state, including orders.
bool hasAssets(const World &w, const Customer &c)
{
    for (const Account &a : c.accounts)
        if (a.ready != 0 || a.blocked != 0 || a.waiting != 0)
            return true;
    return std::any_of(w.holdings.begin(), w.holdings.end(),
        [&](const Holding &h) { return h.custId == c.id && h.state != kHoldingDone; });
}

} // namespace

// Edits a copy and assigns it back only once every check has passed, so a refusal halfway through
// leaves the stored profile unchanged.
void saveProfile(Request &r)
{
    World &w = r.service.world();
    const Form &f = r.form;
    Customer next = *r.customer;
    next.fio = trim(f.get("fio"));
    next.fioLat = trim(f.get("fioLat"));
    next.birthday = trim(f.get("birthday"));
    next.phone = trim(f.get("custphone"));
    next.passportId = trim(f.get("passport_id"));
    next.passportIssued = trim(f.get("passport_issued"));
    next.tin = trim(f.get("tin"));
    next.snils = trim(f.get("snils"));
    next.timeOffset = trim(f.get("timeoffset"));
    const std::string email = trim(f.get("mailAdr"));

    if (next.fio.empty())
        return r.reply.error("Укажите фамилию, имя и отчество.");
    if (!next.birthday.empty() && !validDate(next.birthday))
        return r.reply.error("Некорректная дата рождения: укажите её в виде ДД.ММ.ГГГГ.");
    if (!next.tin.empty()) {
        // The digits serve only for counting; the number is stored as typed, apart from trimmed
        // ends.
        const std::string d = digitsOf(next.tin);
        if (d.size() != 10 && d.size() != 12)
            return r.reply.error("Некорректный ИНН: нужно 10 или 12 цифр.");
    }
    if (!next.snils.empty() && digitsOf(next.snils).size() != 11)
        return r.reply.error("Некорректный СНИЛС: нужно 11 цифр.");
    int offset = 0;
    // An empty offset is allowed and skips the range check.
    if (!next.timeOffset.empty() && (!parseInt(next.timeOffset, offset) || offset < -12 || offset > 14))
        return r.reply.error("Смещение временного пояса — целое число часов от -12 до 14.");
    // This field and citizenship keep their stored values when the form leaves them out, unlike
    // the text fields above, which are always taken from the form.
    if (f.has("statCurr")) {
        if (!parseInt(f.get("statCurr"), next.statCurr) || !validCurrency(next.statCurr))
            return r.reply.error("Неизвестная валюта статистики.");
    }
    if (f.has("citizenship")) {
        if (!parseInt(f.get("citizenship"), next.citizenship) || !findCountry(w, next.citizenship))
            return r.reply.error("Неизвестная страна гражданства.");
    }
    if (!flag(f.get("invMailStop"), next.invMailStop) || !flag(f.get("selfEmployed"), next.selfEmployed))
        return r.reply.error("Некорректные настройки уведомлений или налогового статуса.");
    // An empty address keeps the old one, and so does one that differs only in letter case.
    // Without that comparison, the lookup for a taken address could find the customer's own
    // record.
    if (!email.empty() && lowerAscii(email) != lowerAscii(next.email)) {
        if (email.find('@') == std::string::npos || email.find('.') == std::string::npos)
            return r.reply.error("Некорректный Email: " + email);
        if (findCustomerByEmail(w, email))
            return r.reply.error("Email " + email + " уже занят другим пользователем.");
        next.email = email;
    }
    // Runs on the copy after all fields are set, so that a tax number or passport number entered
    // just now counts at once.
    updateAccreditation(next);
    *r.customer = next;
    r.reply.done("Профиль сохранён.");
}

void deleteProfile(Request &r)
{
    World &w = r.service.world();
    const Customer &c = *r.customer;
    // Must come first: the erasures below drop holdings and transactions without settling
    // anything.
    if (hasAssets(w, c))
        return r.reply.error("Профиль нельзя удалить, пока на счетах есть средства или в портфеле есть KVIT. "
                             "Выведите средства и продайте KVIT.");
    // The number is copied out so that nothing after the customer is erased needs to read through
    // c. The PIN goes first because its key comes from the email in that record.
    const int id = c.id;
    r.service.pins.erase(lowerAscii(c.email));
    std::erase_if(w.bookmarks, [&](const Bookmark &b) { return b.custId == id; });
    std::erase_if(w.bankAccounts, [&](const BankAccount &b) { return b.custId == id; });
    std::erase_if(w.cards, [&](const PaymentTool &p) { return p.custId == id; });
    std::erase_if(w.purses, [&](const PaymentTool &p) { return p.custId == id; });
    // Only holdings in the done state can be left at this point, since hasAssets() refuses any
    // other.
    std::erase_if(w.holdings, [&](const Holding &h) { return h.custId == id; });
    std::erase_if(w.transactions, [&](const Transaction &t) { return t.custId == id; });
    std::erase_if(w.customers, [&](const Customer &x) { return x.id == id; });
    r.service.closeSessions(id);
    r.reply.done("Профиль удалён. Спасибо, что были с нами!");
}

void uploadDocument(Request &r)
{
    Customer &c = *r.customer;
    // The type carries the customer's number, so for customer 17 only "cud0-1_17~0" is accepted.
    if (r.form.get("ltype") != "cud0-1_" + std::to_string(c.id) + "~0")
        return r.reply.error("Неверный тип документа.");
    // The form declares its own limit; the service's is the ceiling.
    size_t limit = kMaxUpload;
    if (r.form.has("MAX_FILE_SIZE")) {
        int declared = 0;
        if (!parseInt(r.form.get("MAX_FILE_SIZE"), declared) || declared <= 0)
            return r.reply.error("Некорректный MAX_FILE_SIZE.");
        // The form can lower the limit but not raise it: 2000000 is taken as is, 9000000 becomes
        // 7000000. The test for a positive value above keeps a negative number from turning into a
        // huge size_t.
        limit = std::min(limit, static_cast<size_t>(declared));
    }
    if (!r.upload || r.upload->content.empty())
        return r.reply.error("Файл не получен. Выберите изображение паспорта.");
    // The file size is rounded up and the limit down, so the message always shows a larger number
    // for the file: 7000001 bytes read as 6836 against 6835.
    if (r.upload->content.size() > limit)
        return r.reply.error("Файл слишком большой ("
            + std::to_string((r.upload->content.size() + 1023) / 1024) + " КБ): допускается не более "
            + std::to_string(limit / 1024) + " КБ.");
    static const std::string kPng("\x89PNG\r\n\x1a\n", 8);
    // Only the 8-byte PNG signature is compared. Content shorter than that simply fails to match.
    if (r.upload->content.compare(0, kPng.size(), kPng) != 0)
        return r.reply.error("Принимаются только изображения в формате PNG.");
    if (c.passScan == 2)
        return r.reply.error("Паспорт уже проверен и принят, повторная загрузка не нужна.");
    // 1 means waiting for a check and 2 accepted. It must be set before updateAccreditation(),
    // which tests for a value above 0.
    c.passScan = r.service.acceptScans ? 2 : 1;
    updateAccreditation(c);
    const std::string size = std::to_string((r.upload->content.size() + 1023) / 1024) + " КБ";
    if (c.passScan == 2)
        return r.reply.done("Скан паспорта загружен (" + size + ") и принят.");
    r.reply.done("Скан паспорта загружен (" + size + ") и передан на проверку.");
}

} // namespace merko
