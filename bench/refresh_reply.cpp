#include "refresh_reply.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace merko::bench {

namespace {

// Values of the demo data, cycled over the rows.
constexpr const char *kCompanies[] = {
    "ООО «Северный хлеб»",
    "ООО «ЭкоФерма Подмосковье»",
    "АО «ТехноЛизинг Урал»",
    "ООО «Кофейня на Невском»",
    "ООО «ГрузЛогистик»",
    "ООО «СолнцеЭнерго»",
    "ООО «Медицинский центр Здоровье+»",
    "ООО «Агрохолдинг Кубань»",
    "ООО «IT-Решения Казань»",
    "ООО «Балтийская верфь малых судов»",
};
constexpr const char *kCurrencies[] = {"", "USD", "EUR", "RUR"};
constexpr const char *kTypes[] = {"CLASSIC", "TARGET", "MULTI"};
constexpr int kAggTypes[] = {1, 10, 20};
constexpr const char *kRhythms[] = {"Ежемесячно", "Ежеквартально", "Раз в полгода"};

struct DemoTransaction
{
    int curr;
    const char *sum;
    int confirm;
    const char *what;
    const char *party;
};
constexpr DemoTransaction kTransactions[] = {
    {3, "500000.00", 1, "Пополнение: Банковский перевод", "со счёта 40817810938160012345 (ПАО Сбербанк)"},
    {3, "-80000.00", 1, "Покупка KVIT №53, доля №308", "ООО «Северный хлеб» (ID 101)"},
    {3, "12000.00", 1, "Доход по KVIT №51", "ООО «Северный хлеб» (ID 101)"},
    {1, "-500.00", 1, "Конвертация USD в RUR", "Сервис MERKO (конвертация)"},
    {3, "50000.00", 0, "Пополнение: Банковский перевод", "со счёта 40817810938160012345 (ПАО Сбербанк)"},
    {1, "-300.00", 0, "Вывод: На банковскую карту", "на карту 4276 **** **** 1234"},
    {2, "700.00", 1, "Пополнение: WebMoney", "с кошелька E123456789012"},
    {2, "-200.00", 1, "Вывод: На кошелёк WebMoney", "на кошелёк E123456789012"},
};

struct DemoMessage
{
    int code;
    const char *author;
    const char *title;
    const char *text;
};
constexpr DemoMessage kMessages[] = {
    {2, "Сервис MERKO", "Новые способы пополнения",
        "Теперь счёт в рублях можно пополнить переводом на карту эскроу-агента в Тинькофф Банке. Деньги "
        "зачисляются в течение часа после подтверждения администратором. Комиссия сервиса за пополнение не "
        "взимается."},
    {1, "ООО «Северный хлеб» (KVIT №51)", "Выплата дохода",
        "Выплачен доход за ноябрь по KVIT №51. Выручка выросла на 14% благодаря новым сетевым контрактам."},
    {1, "ООО «Медицинский центр Здоровье+» (KVIT №70)", "Реструктуризация",
        "Уважаемые инвесторы! В связи с задержкой поставки аппарата МРТ центр не смог выйти на плановую "
        "выручку. Мы подготовили план реструктуризации: выплаты возобновятся с марта 2026 года, накопленный "
        "доход будет выплачен в полном объёме до конца срока обращения. Подробности плана и отчёт о движении "
        "средств опубликованы на странице предприятия. Ответим на вопросы на онлайн-встрече 18 декабря в "
        "19:00 по московскому времени."},
    {2, "Сервис MERKO", "Налоговая отчётность",
        "Напоминаем: сервис удерживает НДФЛ 13% с дохода по KVIT для налоговых резидентов России. Справки о "
        "доходах за год будут доступны в личном кабинете до 1 февраля. Инвесторы со статусом «Самозанятый» "
        "платят налог самостоятельно — включите этот статус в профиле, если он у Вас есть."},
    {1, "ООО «Агрохолдинг Кубань» (KVIT №73)", "Итоги уборки",
        "Урожай подсолнечника составил 3,1 т/га при плане 2,7 т/га. Досрочная выплата по KVIT №73 "
        "запланирована на январь."},
};

constexpr const char *kPaymentTypes[] = {"Банковский перевод", "Банковская карта онлайн",
    "Перевод на карту эскроу-агента", "WebMoney", "ЮMoney (Яндекс.Деньги)", "QIWI Кошелёк",
    "Наличные в офисе сервиса", "На банковский счёт", "Взаимозачёт с эмитентом", "На банковскую карту",
    "На кошелёк WebMoney", "На кошелёк ЮMoney", "На QIWI Кошелёк", "Наличными в офисе сервиса"};
constexpr int kPaymentTypeNums[] = {1, 2, 3, 4, 5, 6, 7, 20, 21, 22, 23, 24, 25, 26};
constexpr const char *kCountries[] = {"Россия", "Беларусь", "Казахстан", "Армения", "Киргизия", "Узбекистан",
    "Германия", "Кипр", "Израиль", "Латвия"};
constexpr int kCountryNums[] = {643, 112, 398, 51, 417, 860, 276, 196, 376, 428};

// Money as the service writes it: grouped by blanks, two decimals or whole.
std::string grouped(std::uint64_t whole)
{
    const std::string d = std::to_string(whole);
    std::string r;
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (i > 0 && (d.size() - i) % 3 == 0)
            r += ' ';
        r += d[i];
    }
    return r;
}
std::string money(std::int64_t cents, int curr)
{
    const bool neg = cents < 0;
    const std::uint64_t a = neg ? std::uint64_t(-cents) : std::uint64_t(cents);
    char c[4];
    std::snprintf(c, sizeof c, "%02llu", static_cast<unsigned long long>(a % 100));
    std::string r = neg ? "-" : "";
    r += grouped(a / 100);
    r += '.';
    r += c;
    r += ' ';
    r += kCurrencies[curr];
    return r;
}
std::string moneyWhole(std::int64_t cents, int curr) { return grouped(std::uint64_t(cents + 50) / 100) + " " + kCurrencies[curr]; }
std::string date(int i) { return std::to_string(10 + i % 18) + "." + (i % 12 < 9 ? "0" : "") + std::to_string(1 + i % 12) + ".2025"; }

// Writes elements the way the service's serializer does: attributes in the order given, text
// escaped, every element with a closing tag.
class Writer
{
public:
    explicit Writer(std::string &out) : m_out(out) { }

    Writer &open(const char *name)
    {
        m_name = name;
        m_out += '<';
        m_out += name;
        return *this;
    }
    Writer &attr(const char *name, std::string_view value)
    {
        m_out += ' ';
        m_out += name;
        m_out += "=\"";
        escape(value, true);
        m_out += '"';
        return *this;
    }
    Writer &attr(const char *name, long long value) { return attr(name, std::to_string(value)); }
    void close(std::string_view text = {})
    {
        m_out += '>';
        escape(text, false);
        m_out += "</";
        m_out += m_name;
        m_out += '>';
    }
    void element(const char *name, std::string_view text) { open(name).close(text); }

private:
    void escape(std::string_view s, bool inAttribute)
    {
        for (const char c : s) {
            switch (c) {
            case '&':
                m_out += "&amp;";
                break;
            case '<':
                m_out += "&lt;";
                break;
            case '>':
                m_out += "&gt;";
                break;
            case '"':
                m_out += inAttribute ? "&quot;" : "\"";
                break;
            default:
                m_out += c;
            }
        }
    }
    std::string &m_out;
    const char *m_name = "";
};

struct Instrument
{
    int id, comp, agg, status, type, curr;
    std::string str1, str2, str3, str4;
};

Instrument instrument(int i)
{
    Instrument k;
    k.id = 51 + i;
    k.comp = 101 + i % 10;
    k.agg = kAggTypes[i % 3];
    k.status = 1 + (i * 7 + i / 5) % 5;
    k.type = (i / 3) % 3;
    k.curr = i % 7 == 0 ? 1 : 3;
    k.str1 = std::to_string(12 + i % 9) + "% - " + std::to_string(17 + i % 11) + "% годовых";
    k.str2 = std::string(kCompanies[i % 10]) + " · " + kTypes[k.type];
    const std::int64_t sumMax = (1000000 + std::int64_t(i % 40) * 250000) * 100;
    switch (k.status) {
    case 1:
        k.str3 = "Собрано " + moneyWhole(sumMax * (i % 9 + 1) / 10, k.curr) + " из " + moneyWhole(sumMax, k.curr);
        k.str4 = "Сбор заявок до " + date(i);
        break;
    case 2:
        k.str3 = "Доступно к покупке: " + moneyWhole(sumMax / (2 + i % 5), k.curr);
        k.str4 = std::string("В обращении · ") + kRhythms[i % 3] + " · выплата " + date(i + 3);
        break;
    case 3:
        k.str3 = "Доступно к покупке: " + moneyWhole(sumMax / (3 + i % 4), k.curr);
        k.str4 = "Задержка выплаты с " + date(i + 1);
        break;
    case 4:
        k.str3 = "Продаётся инвесторами: " + moneyWhole(sumMax / 7, k.curr);
        k.str4 = "Дефолт с " + date(i + 2) + " · идёт взыскание";
        break;
    default:
        k.str3 = "Выплачено: " + moneyWhole(sumMax * 11 / 10, k.curr);
        k.str4 = "Погашен " + date(i + 5);
    }
    return k;
}

void checksum(Writer &w, const char *name, int salt)
{
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", 0x9e3779b97f4a7c15ull * unsigned(salt + 1) >> 3);
    w.element(name, buf);
}

// A list that came empty carries its closing tag in a comment, as the service sends it.
void emptyList(std::string &out, const char *item, int count)
{
    if (count == 0)
        out += std::string("<!--</") + item + ">-->";
}

} // namespace

ReplyShape ReplyShape::ofSize(qsizetype bytes)
{
    static const qsizetype standard = refreshReply().size();
    const double k = double(bytes) / double(standard);
    const ReplyShape d;
    auto scaled = [k](int n) { return std::max(1, int(n * k + 0.5)); };
    return {scaled(d.rating), scaled(d.transactions), scaled(d.feed), scaled(d.holdings), scaled(d.bookmarks),
        scaled(d.approvals)};
}

// What a rating row and a bookmark say of their instrument.
Writer &instrumentAttributes(Writer &w, const Instrument &k)
{
    return w.attr("aggType", k.agg)
        .attr("drCompID", k.comp)
        .attr("drStatus", k.status)
        .attr("drType", k.type)
        .attr("str1", k.str1)
        .attr("str2", k.str2)
        .attr("str3", k.str3)
        .attr("str4", k.str4);
}

QByteArray refreshReply(const ReplyShape &shape)
{
    std::string out;
    out.reserve(std::size_t(shape.rating) * 420 + std::size_t(shape.transactions) * 330
        + std::size_t(shape.feed) * 700 + std::size_t(shape.holdings) * 600 + 16384);
    Writer w(out);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<merko>";

    checksum(w, "parsCheckSum", 0);
    w.open("currPars").attr("bid", "91.20").attr("ask", "93.40").close("USD/RUR");
    w.open("currPars").attr("bid", "1.0650").attr("ask", "1.0950").close("EUR/USD");
    w.element("drProfitServTax", "0.49");
    w.element("kvit58_7", "0.7");
    w.element("kvit58monthTP", "3");
    w.element("withdrawFixTaxComp", "50");
    w.element("withdrawFixTaxFL", "99");
    w.element("withdrawPersTaxFL", "1.5");

    checksum(w, "drCheckSum", 1);
    for (int i = 0; i < shape.rating; ++i) {
        const Instrument k = instrument(i);
        instrumentAttributes(w.open("rating"), k).close(std::to_string(k.id));
    }
    emptyList(out, "rating", shape.rating);

    checksum(w, "currCheckSum", 2);
    w.open("allCurr").attr("currency_num", 1).attr("currency_full_name", "Доллар США").close("USD");
    w.open("allCurr").attr("currency_num", 2).attr("currency_full_name", "Евро").close("EUR");
    w.open("allCurr").attr("currency_num", 3).attr("currency_full_name", "Российский рубль").close("RUR");

    checksum(w, "countryCheckSum", 3);
    for (int i = 0; i < 10; ++i)
        w.open("country").attr("country_num", kCountryNums[i]).close(kCountries[i]);

    checksum(w, "portfelCheckSum", 4);
    for (int i = 0; i < shape.holdings; ++i) {
        const Instrument k = instrument(i * 13 % std::max(1, shape.rating));
        const int state = i % 11 == 0 ? 3 : i % 7 == 0 ? 2 : 1;
        const std::int64_t amount = (10000 + std::int64_t(i % 20) * 5000) * 100;
        w.open("portfel")
            .attr("kusSum", std::to_string(amount / 100) + ".00")
            .attr("dr_id", k.id)
            .attr("drCompID", k.comp)
            .attr("aggType", k.agg)
            .attr("drStatus", k.status)
            .attr("drType", k.type)
            .attr("kusStatus", state)
            .attr("str1", money(amount, k.curr))
            .attr("str2", std::string(kCompanies[k.comp - 101]) + " · " + k.str1)
            .attr("str3", "Доля №" + std::to_string(301 + i) + " от " + date(i) + " · KVIT №" + std::to_string(k.id))
            .attr("str4", "Накоплено: " + money(amount / 25, k.curr) + " · выплачено: " + money(amount / 12, k.curr))
            .attr("str5", state == 3 ? "Погашен, доход выплачен полностью" : "Не выставлен на продажу")
            .close(std::to_string(301 + i));
    }
    emptyList(out, "portfel", shape.holdings);
    w.element("portfelVolume", "4 250 000 RUR");
    w.element("portf_RUR", "3 900 000.00");
    w.element("portf_USD", "2 500.00");
    w.element("portf_EUR", "1 200.00");
    w.element("portfelNakopleno", "Накоплено: 112 500 RUR - 2.65%");
    w.element("totTakeProfit", "Выплачено: 310 000 RUR Доходность: 7.29%");
    w.element("portfelSale", "Выставлено на продажу: 50 000 RUR (1.18%)");

    checksum(w, "markCheckSum", 5);
    for (int i = 0; i < shape.bookmarks; ++i) {
        const Instrument k = instrument(i * 17 % std::max(1, shape.rating));
        instrumentAttributes(w.open("mark").attr("mark_id", 701 + i), k).close(std::to_string(k.id));
    }
    emptyList(out, "mark", shape.bookmarks);

    auto transaction = [&](const char *element, int i, const std::string &line4) {
        const DemoTransaction &t = kTransactions[i % std::size(kTransactions)];
        const bool rejected = i % 29 == 0;
        std::string what = t.what;
        if (rejected)
            what += " · отклонена";
        else if (t.confirm <= 0)
            what += " · ожидает подтверждения";
        const std::int64_t cents = std::int64_t(std::stod(t.sum) * 100) + (t.sum[0] == '-' ? -i : i) * 100;
        const std::string sum = std::to_string(cents / 100) + ".00";
        std::string line1 = cents > 0 ? "+" : "";
        line1 += money(cents, t.curr);
        w.open(element)
            .attr("sum", sum)
            .attr("curr", t.curr)
            .attr("confirm", t.confirm > 0 || rejected ? 1 : 0)
            .attr("str1", line1)
            .attr("str2", what)
            .attr("str3", t.party)
            .attr("str4", line4)
            .close(std::to_string(5001 + i));
    };
    checksum(w, "transCheckSum", 6);
    for (int i = 0; i < shape.transactions; ++i)
        transaction("trans", i, date(i) + " 1" + std::to_string(i % 10) + ":0" + std::to_string(i % 6)
                + " · транзакция №" + std::to_string(5001 + i));
    emptyList(out, "trans", shape.transactions);

    checksum(w, "admTransCheckSum", 7);
    for (int i = 0; i < shape.approvals; ++i)
        transaction("admTrans", i * 8 + 4,
            "Инвестор: Иванов Сергей Петрович (ID 1234, investor@merko.example) · " + date(i) + " · транзакция №"
                + std::to_string(5005 + i * 8));
    emptyList(out, "admTrans", shape.approvals);

    checksum(w, "forCheckSum", 8);
    for (int i = 0; i < shape.feed; ++i) {
        const DemoMessage &m = kMessages[i % std::size(kMessages)];
        w.open("forum")
            .attr("for_id", 101 + i)
            .attr("forCode", m.code)
            .attr("str1", date(i) + " 09:00 · сообщение №" + std::to_string(101 + i))
            .attr("str2", m.author)
            .attr("str3", m.title)
            .close(m.text);
    }
    emptyList(out, "forum", shape.feed);

    checksum(w, "accCheckSum", 9);
    const struct
    {
        int code;
        const char *name;
        std::int64_t ready;
    } accounts[] = {{3, "Российский рубль", 118200050}, {1, "Доллар США", 250000}, {2, "Евро", 120000}};
    for (const auto &a : accounts) {
        std::string ready = grouped(std::uint64_t(a.ready / 100)) + ",";
        ready += std::to_string(a.ready % 100 + 100).substr(1);
        w.open("acc")
            .attr("accCurr", a.code)
            .attr("accCurrTxt", kCurrencies[a.code])
            .attr("accReady", ready)
            .attr("str1", money(a.ready, a.code))
            .attr("str2", std::string("Доступно · счёт ") + kCurrencies[a.code] + "-70123")
            .attr("str3", "Остаток: " + money(a.ready + 5000000, a.code))
            .attr("str4", "Ожидается: " + money(a.ready / 20, a.code))
            .attr("str5", "Резерв: " + money(5000000, a.code))
            .close(a.name);
    }
    w.element("readyTotSum", "1 612 700 RUR");
    w.element("balanceTotSum", "Остаток: 1 762 700 RUR");
    w.element("waitRechTotSum", "Ожидается: 80 630 RUR");
    w.element("blockTotSum", "Резерв: 150 000 RUR");

    checksum(w, "pmtTypeCheckSum", 10);
    for (int i = 0; i < 14; ++i)
        w.open("pmtType")
            .attr("type_num", kPaymentTypeNums[i])
            .attr("typeGroup", kPaymentTypeNums[i] < 20 ? 1 : 2)
            .attr("typeCustAllow", i == 6 || i == 8 || i == 13 ? 0 : 1)
            .close(kPaymentTypes[i]);

    checksum(w, "bankAccCheckSum", 11);
    w.open("bankAcc").attr("acc_id", 901).attr("acc_currency", 3).attr("acc_iban", "").attr("acc_num_inside",
        "40817810938160012345").close("ПАО Сбербанк");
    w.open("bankAcc").attr("acc_id", 902).attr("acc_currency", 3).attr("acc_iban", "").attr("acc_num_inside",
        "40817810100001234567").close("АО «Тинькофф Банк»");
    w.open("bankAcc").attr("acc_id", 903).attr("acc_currency", 1).attr("acc_iban", "AT611904300234573201").attr(
        "acc_num_inside", "").close("Raiffeisenbank Austria");

    checksum(w, "purseCheckSum", 12);
    w.open("purses").attr("purseCurr", 1).close("Z123456789012");
    w.open("purses").attr("purseCurr", 2).close("E123456789012");
    w.open("purses").attr("purseCurr", 3).close("410011234567890");

    checksum(w, "cardCheckSum", 13);
    w.open("cards").attr("cardCurr", 3).close("4276 **** **** 1234");
    w.open("cards").attr("cardCurr", 3).close("5536 **** **** 9876");

    checksum(w, "custCheckSum", 14);
    out += "</merko>";
    return QByteArray(out.data(), qsizetype(out.size()));
}

} // namespace merko::bench
