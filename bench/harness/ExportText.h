#pragma once

#include "SeededRandom.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

// The rows of the generated processor export and bank statement, and their text.
namespace tallyfold::bench {

enum class DescriptionStyle { plain, withCommas, withQuotes };

// How a charge reads: its customer, what was sold and its id.
struct ChargeLook {
    std::size_t customer = 0;
    std::size_t product = 0; // one past the product list: an invoice
    int64_t invoice = 0;
    DescriptionStyle style = DescriptionStyle::plain;
    std::array<char, 24> idTail{};
};

// How the bank statement settles a charge.
enum class Settlement { single, differingSingle, batched, unpaid };

struct Charge {
    Settlement settlement = Settlement::single;
    int64_t day = 0;    // day number
    int64_t second = 0; // of the day
    int64_t amount = 0;
    int64_t fee = 0;
    ChargeLook look;
    int64_t net() const { return amount - fee; }
};

// One bank statement row: its day and the text of every field after the date,
// each preceded by its comma.
struct BankLine {
    int64_t day = 0;
    bool isBatch = false; // a day's batch payouts are listed before its other rows
    std::string fields;
};

// About 15 % of descriptions hold commas and so are quoted; some of those also
// hold doubled quotes.
ChargeLook drawChargeLook(SeededRandom& random);

std::string singlePayoutFields(SeededRandom& random, const Charge& charge, int64_t amount, bool differs,
                               int64_t reference);
std::string batchPayoutFields(int64_t amount, int64_t chargeCount, int64_t reference);
std::string debitFields(SeededRandom& random, int64_t amount, int64_t reference);

// "id,Created (UTC),Amount,Fee,Net,Currency,Description", line feeds.
std::string processorExportText(std::span<const Charge> charges);
// Three statement lines, then "Date (UTC),Amount,Bank Description,Reference,Status";
// dollar amounts, debits in parentheses, CR LF line ends.
std::string bankStatementText(std::span<const BankLine> lines, int64_t firstDay, int64_t lastDay);

} // namespace tallyfold::bench
