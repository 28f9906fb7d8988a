/*
 * Turns generated charges and payouts into the text of two CSV files: a processor charge export
 * with LF line endings, and a bank statement with CRLF line endings and a header block.
 * drawChargeLook picks each charge's customer, product, description style and id. The payout and
 * debit builders each produce a statement row's fields after its date. The two text functions then
 * join these rows into whole files.
 */
#include "ExportText.h"

#include "Models/CentsFormatter.h"
#include "Models/CivilCalendar.h"

#include <charconv>
#include <string_view>

namespace tallyfold::bench {
namespace {

constexpr std::string_view customerNames[] = {
    "Acme",   "Northwind",  "Helios", "Kestrel", "Redwood",   "Vanguard", "Globex", "BrightPath",
    "Summit", "PixelCraft", "Lumen",  "Orchid",  "Tidewater", "Quartz",   "Willow", "Cobalt"};
constexpr std::string_view customerKinds[] = {"Labs",     "Corp",      "Studio",  "Media",
                                              "Partners", "Analytics", "Systems", "Foods",
                                              "Works",    "Design",    "Health",  "Logistics"};
constexpr std::string_view products[] = {
    "Annual Pro Seat",  "Monthly License", "Team Upgrade", "Starter Plan",   "Enterprise Plan",
    "Consulting Hours", "Support Renewal", "Solo Seat",    "Add-on Storage", "Onboarding Package"};
constexpr std::string_view payoutWords[] = {"STRIPE TRANSFER", "STRIPE PAYOUT", "STRIPE SETTLEMENT"};
constexpr std::string_view debitTexts[] = {"CLOUD HOSTING \u2014 MONTHLY SERVICES",
                                           "OFFICE LEASE \u2014 RENT",
                                           "PAYROLL RUN",
                                           "BUSINESS INSURANCE PREMIUM",
                                           "SOFTWARE SUBSCRIPTIONS",
                                           "UTILITIES \u2014 ELECTRIC",
                                           "ESTIMATED TAX PAYMENT",
                                           "CONTRACTOR PAYMENT"};
constexpr std::string_view base62 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::string_view emDash = " \u2014 ";

// 16 names times 12 kinds gives 192 customers. A customer index is below this count.
constexpr std::size_t customerCount = std::size(customerNames) * std::size(customerKinds);

// The index splits into name and kind: 25 gives names[25 / 12] = "Helios" and kinds[25 % 12] =
// "Corp", i.e. "Helios Corp".
void appendCustomer(std::string& out, std::size_t customer) {
    out.append(customerNames[customer / std::size(customerKinds)]);
    out.push_back(' ');
    out.append(customerKinds[customer % std::size(customerKinds)]);
}

// Only the newly appended characters are changed, and only ASCII a to z, so earlier text in out
// stays as it was.
void appendUpperCustomer(std::string& out, std::size_t customer) {
    const std::size_t start = out.size();
    appendCustomer(out, customer);
    for (std::size_t i = start; i < out.size(); ++i) {
        if (out[i] >= 'a' && out[i] <= 'z') {
            out[i] = static_cast<char>(out[i] - 'a' + 'A');
        }
    }
}

void appendNumber(std::string& out, int64_t value) {
    // 24 characters hold any int64_t, whose longest form is 20 characters with the sign.
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

// Writes exactly `width` digits, filling from the right, so 7 at width 2 gives "07". Digits above
// the width are dropped. width must not exceed 4, the buffer size, and value is expected to be
// non-negative.
void appendPadded(std::string& out, int64_t value, int width) {
    char digits[4];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(digits, static_cast<std::size_t>(width));
}

void appendDate(std::string& out, int64_t dayNumber) {
    const CivilDate date = civilFromDays(dayNumber);
    appendPadded(out, date.year, 4);
    out.push_back('-');
    appendPadded(out, date.month, 2);
    out.push_back('-');
    appendPadded(out, date.day, 2);
}

// second is within one day: 3725 gives 01:02:05.
void appendTime(std::string& out, int64_t second) {
    appendPadded(out, second / 3600, 2);
    out.push_back(':');
    appendPadded(out, second / 60 % 60, 2);
    out.push_back(':');
    appendPadded(out, second % 60, 2);
}

void appendProduct(std::string& out, const ChargeLook& look) {
    // drawChargeLook draws product from one past the list's end. That extra value stands for an
    // invoice, written as "Invoice #" and its number.
    if (look.product < std::size(products)) {
        out.append(products[look.product]);
    } else {
        out.append("Invoice #");
        appendNumber(out, look.invoice);
    }
}

void appendDescription(std::string& out, const ChargeLook& look) {
    switch (look.style) {
    case DescriptionStyle::plain:
        appendCustomer(out, look.customer);
        out.append(emDash);
        appendProduct(out, look);
        return;
    // The quoted styles wrap the whole field in double quotes, so its commas stay in one CSV
    // field. The inner quotes are doubled, as CSV requires inside a quoted field.
    case DescriptionStyle::withCommas:
        out.push_back('"');
        appendCustomer(out, look.customer);
        out.append(", Inc");
        out.append(emDash);
        appendProduct(out, look);
        out.append(", ");
        // Seat counts run from 1 to 20.
        appendNumber(out, 1 + look.invoice % 20);
        out.append(" seats\"");
        return;
    case DescriptionStyle::withQuotes:
        out.push_back('"');
        appendCustomer(out, look.customer);
        out.append(emDash);
        out.append("\"\"");
        appendProduct(out, look);
        out.append("\"\", renewal\"");
        return;
    }
}

// "$1,234.56" is quoted because of its comma; debits read "($249.00)".
void appendDollars(std::string& out, int64_t cents) {
    std::string text = CentsFormatter::format(cents < 0 ? -cents : cents, "$");
    if (cents < 0) {
        text = "(" + text + ")";
    }
    if (text.find(',') != std::string::npos) {
        text = "\"" + text + "\"";
    }
    // Each statement row's fields start with this comma. The row text is therefore appended
    // directly after its date.
    out.push_back(',');
    out.append(text);
}

void appendChargeId(std::string& out, const ChargeLook& look) {
    out.append("ch_");
    out.append(look.idTail.data(), look.idTail.size());
}

} // namespace

ChargeLook drawChargeLook(SeededRandom& random) {
    ChargeLook look;
    look.customer = random.below(customerCount);
    // 11 equally likely values: 10 products plus the invoice case.
    look.product = random.below(std::size(products) + 1);
    look.invoice = random.between(1'000, 99'999);
    const uint64_t style = random.below(100);
    // Of 100 rolls, 11 give commas, 4 give quotes and 85 are plain.
    look.style = style < 11   ? DescriptionStyle::withCommas
                 : style < 15 ? DescriptionStyle::withQuotes
                              : DescriptionStyle::plain;
    // Eight characters from each of three draws: 62^8 < 2^64.
    for (std::size_t part = 0; part < 3; ++part) {
        uint64_t bits = random.bits();
        for (std::size_t i = 0; i < 8; ++i) {
            // Each draw is written as eight base-62 digits, least significant first, filling 24 id
            // characters.
            look.idTail[part * 8 + i] = base62[bits % base62.size()];
            bits /= base62.size();
        }
    }
    return look;
}

std::string singlePayoutFields(SeededRandom& random, const Charge& charge, int64_t amount, bool differs,
                               int64_t reference) {
    std::string out;
    appendDollars(out, amount);
    out.push_back(',');
    out.append(payoutWords[random.below(std::size(payoutWords))]);
    out.append(emDash);
    appendUpperCustomer(out, charge.look.customer);
    // Invoice charges carry their invoice number into the payout description as well.
    if (charge.look.product == std::size(products)) {
        out.append(" #");
        appendNumber(out, charge.look.invoice);
    }
    // A differing payout's reference is its own po_fx_ number rather than the charge id, so its
    // reference names no charge.
    if (differs) {
        out.append(" FX ADJ,po_fx_");
        appendNumber(out, reference);
    } else {
        out.push_back(',');
        appendChargeId(out, charge.look);
    }
    out.append(",Posted");
    return out;
}

// With reference 10042 and 3 charges, the description ends "#PO-10042 (3 CHARGES)" and the
// reference field is "po_10042".
std::string batchPayoutFields(int64_t amount, int64_t chargeCount, int64_t reference) {
    std::string out;
    appendDollars(out, amount);
    out.append(",STRIPE BATCH PAYOUT #PO-");
    appendNumber(out, reference);
    out.append(" (");
    appendNumber(out, chargeCount);
    out.append(" CHARGES),po_");
    appendNumber(out, reference);
    out.append(",Posted");
    return out;
}

std::string debitFields(SeededRandom& random, int64_t amount, int64_t reference) {
    std::string out;
    // Debits are outgoing, so the amount is negated and appendDollars shows it in parentheses.
    appendDollars(out, -amount);
    out.push_back(',');
    out.append(debitTexts[random.below(std::size(debitTexts))]);
    out.append(",ach_");
    appendNumber(out, reference);
    out.append(",Posted");
    return out;
}

std::string processorExportText(std::span<const Charge> charges) {
    std::string out = "id,Created (UTC),Amount,Fee,Net,Currency,Description\n";
    // About 112 bytes per row are reserved ahead to limit reallocations on large exports.
    out.reserve(out.size() + charges.size() * 112);
    for (const Charge& charge : charges) {
        appendChargeId(out, charge.look);
        out.push_back(',');
        appendDate(out, charge.day);
        out.push_back(' ');
        appendTime(out, charge.second);
        out.push_back(',');
        CentsFormatter::appendDecimal(out, charge.amount);
        out.push_back(',');
        CentsFormatter::appendDecimal(out, charge.fee);
        out.push_back(',');
        // Net is written beside amount and fee, as computed by charge.net().
        CentsFormatter::appendDecimal(out, charge.net());
        out.append(",usd,");
        appendDescription(out, charge.look);
        out.push_back('\n');
    }
    return out;
}

std::string bankStatementText(std::span<const BankLine> lines, int64_t firstDay, int64_t lastDay) {
    // Two title lines come before the column header. These rows are not data and precede the
    // header row.
    std::string out =
        "Mercury Checking \u2014 Account Statement\r\nAccount: Operating Checking \u2022\u2022\u2022\u2022 "
        "4821 | Period: ";
    appendDate(out, firstDay);
    out.append(" to ");
    appendDate(out, lastDay);
    out.append("\r\nGenerated: ");
    // The generation stamp is dated the day after the statement period ends.
    appendDate(out, lastDay + 1);
    out.append(" 08:00:00 UTC\r\nDate (UTC),Amount,Bank Description,Reference,Status\r\n");
    out.reserve(out.size() + lines.size() * 80);
    for (const BankLine& line : lines) {
        appendDate(out, line.day);
        out.append(line.fields);
        out.append("\r\n");
    }
    return out;
}

} // namespace tallyfold::bench
