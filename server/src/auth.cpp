// Sign-in by a PIN sent by mail, registration by a code sent by mail and the
// signed user agreement, and the customer record.
#include "commands.h"
#include "customer_record.h"
#include "format.h"
#include "world.h"

namespace merko {

namespace {

bool plausibleEmail(const std::string &e)
{
    const size_t at = e.find('@');
    return !e.empty() && e.size() <= 120 && at != std::string::npos && at > 0
        && e.find('.', at) != std::string::npos && e.find(' ') == std::string::npos && e.back() != '.';
}

} // namespace

// Stores a new PIN under the lower-cased address, where signIn looks it up. A repeated request
// overwrites the earlier PIN, so the last one sent is the one that counts.
void requestPin(Request &r)
{
    const std::string email = trim(r.form.get("logEmail"));
    if (!plausibleEmail(email))
        return r.reply.error("Некорректный Email: " + email);
    Customer *c = findCustomerByEmail(r.service.world(), email);
    if (!c)
        return r.reply.error("Пользователь с таким Email не найден. (#noMail)");
    const std::string pin = r.service.newCode();
    r.service.pins[lowerAscii(email)] = pin;
    // Mail goes to the address on record, which may differ in spelling from the one typed.
    r.service.outbox().send(c->email, pin, "PIN");
    r.reply.done(
        "ПИН код для входа отправлен на " + c->email + ". Введите его на клавиатуре и нажмите «Войти».");
}

// The counterpart of requestPin for an address with no customer yet; signAgreement later compares
// the code kept here.
void requestRegistrationCode(Request &r)
{
    const std::string email = trim(r.form.get("newLogEmail"));
    if (!plausibleEmail(email))
        return r.reply.error("Некорректный Email: " + email);
    if (findCustomerByEmail(r.service.world(), email))
        return r.reply.error("Пользователь с таким Email уже зарегистрирован. Запросите ПИН код для входа.");
    const std::string code = r.service.newCode();
    r.service.regCodes[lowerAscii(email)] = code;
    r.service.outbox().send(email, code, "registration code");
    r.reply.done("Код регистрации отправлен на " + email
        + ". Ознакомьтесь с пользовательским соглашением и подпишите его этим кодом.");
}

// Creates the customer once consent, address and code have all passed. It opens no session: the
// new customer still has to go through requestPin and signIn.
void signAgreement(Request &r)
{
    const std::string email = trim(r.form.get("mail_r"));
    const std::string code = trim(r.form.get("code_r"));
    if (r.form.get("status_r") != "1")
        return r.reply.error("Для регистрации необходимо принять пользовательское соглашение.");
    if (!plausibleEmail(email))
        return r.reply.error("Некорректный Email: " + email);
    World &w = r.service.world();
    // Checked again because the address may have been registered since the code was requested.
    if (findCustomerByEmail(w, email))
        return r.reply.error("Пользователь с таким Email уже зарегистрирован.");
    auto it = r.service.regCodes.find(lowerAscii(email));
    if (it == r.service.regCodes.end())
        return r.reply.error("Код регистрации для " + email + " не запрашивался.");
    // A wrong code leaves the stored one in place, so the customer can try again.
    if (code.empty() || it->second != code)
        return r.reply.error("Неверный код регистрации. Проверьте код из письма.");
    // The code is spent here; the iterator must not be used after this.
    r.service.regCodes.erase(it);

    Customer c;
    c.id = nextCustomerId(w);
    c.email = email;
    // Derived from the new id: customer 12 gets 70012.
    c.compId = std::to_string(70000 + c.id);
    c.fio = "Новый инвестор";
    c.citizenship = 643;
    c.statCurr = kRur;
    w.customers.push_back(c);
    r.reply.done("Профиль инвестора создан. Запросите ПИН код для входа. #newInvRegOK");
}

void signIn(Request &r)
{
    const std::string email = trim(r.form.get("email"));
    int code = 0;
    Customer *c = findCustomerByEmail(r.service.world(), email);
    auto pin = r.service.pins.find(lowerAscii(email));
    // The tests run in this order so that pin is dereferenced only when an entry exists. One
    // message covers an unknown address and a wrong PIN alike.
    if (!c || pin == r.service.pins.end() || !parseInt(r.form.get("code"), code)
        || std::to_string(code) != pin->second)
        return r.reply.error("Пользователь не найден или введён ошибочный ПИН код.");
    r.service.pins.erase(pin); // a PIN serves one sign-in
    addCustomerElement(r.reply.root(), r.service.world(), *c, r.service.openSession(c->id));
}

void customerRecord(Request &r)
{
    if (!r.customer)
        return r.reply.error("Сессия истекла. Войдите снова: запросите ПИН код на свой Email.");
    // Returns the cookie the client sent, where signIn puts the session it has just opened.
    addCustomerElement(r.reply.root(), r.service.world(), *r.customer, r.form.get("cookie"));
}

} // namespace merko
