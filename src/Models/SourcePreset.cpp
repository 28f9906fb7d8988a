/*
 * Holds the table of known export formats. For each preset it stores a display name, a subtitle, a
 * symbol name and five lists of lower-case header names, one list per mapped field. Each public
 * accessor indexes the table by the preset's value and returns a view of static data, so the
 * returned strings and spans stay valid for the whole program. The generic lists are served both
 * through the Generic CSV row and through their own functions.
 */
#include "Models/SourcePreset.h"

#include <cstddef>

namespace tallyfold {
namespace {

using namespace std::string_view_literals;

// One row per preset. The spans view the constexpr arrays below, which have static storage, so a
// row never outlives what it points to.
struct PresetInfo {
    std::string_view rawValue;
    std::string_view subtitle;
    std::string_view symbolName;
    HintList date;
    HintList amount;
    HintList fee;
    HintList description;
    HintList reference;
};

// The generic names mix English with German and French header words. Plain "date" comes first and
// is preferred over "posted" or "valuta".
constexpr std::array kGenericDate{"date"sv,        "posted"sv, "created"sv,      "time"sv,  "day"sv,
                                  "buchungstag"sv, "datum"sv,  "wertstellung"sv, "valuta"sv};
// The plain names "amount", "total" and "value" stand ahead of "net" and "gross", so they are
// preferred.
constexpr std::array kGenericAmount{"amount"sv, "total"sv, "value"sv,  "net"sv,     "gross"sv, "sum"sv,
                                    "credit"sv, "debit"sv, "betrag"sv, "montant"sv, "umsatz"sv};
constexpr std::array kGenericFee{"fee"sv, "fees"sv, "commission"sv, "charge"sv};
constexpr std::array kGenericDescription{"description"sv,      "memo"sv,         "payee"sv,   "merchant"sv,
                                         "counterparty"sv,     "name"sv,         "details"sv, "note"sv,
                                         "verwendungszweck"sv, "buchungstext"sv, "libelle"sv};
// The accented "référence" is held as the bytes of its source literal.
constexpr std::array kGenericReference{"reference"sv, "ref"sv,   "id"sv,  "invoice"sv,  "order"sv,
                                       "check"sv,     "trace"sv, "txn"sv, "referenz"sv, "référence"sv};

// "created (utc)" comes before plain "created", so the more specific header is preferred when both
// appear.
constexpr std::array kStripeDate{"created (utc)"sv, "available_on"sv, "created"sv, "date"sv};
constexpr std::array kStripeAmount{"amount"sv, "gross"sv, "net"sv};
constexpr std::array kStripeFee{"fee"sv, "stripe fee"sv, "processing fee"sv};
// "type" comes last, as the least preferred description.
constexpr std::array kStripeDescription{"description"sv, "customer description"sv, "statement descriptor"sv,
                                        "type"sv};
constexpr std::array kStripeReference{
    "id"sv, "balance_transaction"sv, "charge_id"sv, "payment_intent"sv, "payout_id"sv, "reference"sv};

constexpr std::array kShopifyDate{"transaction date"sv, "payout date"sv, "date"sv};
constexpr std::array kShopifyAmount{"amount"sv, "net"sv, "gross"sv};
constexpr std::array kShopifyFee{"fee"sv, "processing fee"sv};
// "order" heads the description list and also appears first in the reference list.
constexpr std::array kShopifyDescription{"order"sv, "type"sv, "description"sv};
constexpr std::array kShopifyReference{"order"sv, "payout id"sv, "reference"sv, "id"sv};

constexpr std::array kPaypalDate{"date"sv, "datetime"sv};
// "gross" is preferred over "amount" and "net" for this format's amount.
constexpr std::array kPaypalAmount{"gross"sv, "amount"sv, "net"sv};
constexpr std::array kPaypalFee{"fee"sv, "fees"sv};
constexpr std::array kPaypalDescription{"name"sv, "item title"sv, "subject"sv, "type"sv, "description"sv};
constexpr std::array kPaypalReference{"transaction id"sv, "invoice number"sv, "reference txn id"sv,
                                      "receipt id"sv};

constexpr std::array kSquareDate{"date"sv, "deposit date"sv, "created"sv};
// "gross sales" is preferred over "net total" and "total collected".
constexpr std::array kSquareAmount{"gross sales"sv, "net total"sv, "total collected"sv, "amount"sv};
constexpr std::array kSquareFee{"fees"sv, "fee"sv, "processing fee"sv};
constexpr std::array kSquareDescription{"description"sv, "item"sv, "customer name"sv, "details"sv};
constexpr std::array kSquareReference{"transaction id"sv, "payment id"sv, "deposit id"sv, "reference"sv};

// The UTC-labelled date header is preferred over plain "date".
constexpr std::array kMercuryDate{"date (utc)"sv, "date"sv, "posted date"sv, "timestamp"sv};
constexpr std::array kMercuryAmount{"amount"sv, "amount (usd)"sv, "net amount"sv};
constexpr std::array kMercuryFee{"fee"sv, "fees"sv};
constexpr std::array kMercuryDescription{"bank description"sv, "description"sv, "counterparty"sv, "note"sv,
                                         "memo"sv};
constexpr std::array kMercuryReference{"reference"sv, "bank reference"sv, "id"sv, "check number"sv,
                                       "trace"sv};

// "posting date" is preferred over "transaction date".
constexpr std::array kChaseDate{"posting date"sv, "post date"sv, "transaction date"sv, "date"sv};
constexpr std::array kChaseAmount{"amount"sv, "usd amount"sv};
constexpr std::array kChaseFee{"fee"sv, "fees"sv};
constexpr std::array kChaseDescription{"description"sv, "merchant"sv, "memo"sv};
// "check or slip #" is a whole header name, with the "#" included.
constexpr std::array kChaseReference{"check or slip #"sv, "reference"sv, "transaction id"sv, "id"sv};

constexpr std::array kAmexDate{"date"sv, "transaction date"sv};
constexpr std::array kAmexAmount{"amount"sv};
constexpr std::array kAmexFee{"fee"sv, "fees"sv};
// The statement-label header sits between the plain description and the extended details.
constexpr std::array kAmexDescription{"description"sv, "appears on your statement as"sv,
                                      "extended details"sv};
constexpr std::array kAmexReference{"reference"sv, "receipt"sv, "id"sv};

// In the order of the enumeration's cases.
const std::array<PresetInfo, 8> kPresets{{
    {"Stripe Payouts", "Charges, fees & net payouts", "creditcard", kStripeDate, kStripeAmount, kStripeFee,
     kStripeDescription, kStripeReference},
    {"Shopify Payouts", "Shopify Payments transactions", "creditcard", kShopifyDate, kShopifyAmount,
     kShopifyFee, kShopifyDescription, kShopifyReference},
    {"PayPal Activity", "Gross, fee & net balance activity", "creditcard", kPaypalDate, kPaypalAmount,
     kPaypalFee, kPaypalDescription, kPaypalReference},
    {"Square Settlements", "Card sales & deposit transfers", "creditcard", kSquareDate, kSquareAmount,
     kSquareFee, kSquareDescription, kSquareReference},
    {"Mercury Bank", "Checking & treasury CSV export", "building.columns", kMercuryDate, kMercuryAmount,
     kMercuryFee, kMercuryDescription, kMercuryReference},
    {"Chase Business", "Chase Ink / Business Checking", "building.columns", kChaseDate, kChaseAmount,
     kChaseFee, kChaseDescription, kChaseReference},
    {"Amex Business", "Amex corporate statement CSV", "building.columns", kAmexDate, kAmexAmount, kAmexFee,
     kAmexDescription, kAmexReference},
    {"Generic CSV", "Auto-detect any tabular export", "tablecells", kGenericDate, kGenericAmount, kGenericFee,
     kGenericDescription, kGenericReference},
}};

// Indexes by the enumerator's value, which works because kPresets lists its rows in the
// enumeration's order. The preset must be one of the eight enumerators, and a new case needs a row
// at the same position.
const PresetInfo& info(SourcePreset preset) {
    return kPresets[static_cast<std::size_t>(preset)];
}

} // namespace

// Each accessor returns a view into the static table and allocates nothing.
std::string_view rawValue(SourcePreset preset) {
    return info(preset).rawValue;
}
std::string_view subtitle(SourcePreset preset) {
    return info(preset).subtitle;
}
std::string_view symbolName(SourcePreset preset) {
    return info(preset).symbolName;
}

// The span covers the whole array, so its size is that array's number of hints, for example four
// for Stripe dates.
HintList dateHints(SourcePreset preset) {
    return info(preset).date;
}
HintList amountHints(SourcePreset preset) {
    return info(preset).amount;
}
HintList feeHints(SourcePreset preset) {
    return info(preset).fee;
}
HintList descriptionHints(SourcePreset preset) {
    return info(preset).description;
}
HintList referenceHints(SourcePreset preset) {
    return info(preset).reference;
}

// These return the same arrays that the Generic CSV row holds, so genericDateHints() and
// dateHints(SourcePreset::genericCSV) view the same data.
HintList genericDateHints() {
    return kGenericDate;
}
HintList genericAmountHints() {
    return kGenericAmount;
}
HintList genericFeeHints() {
    return kGenericFee;
}
HintList genericDescriptionHints() {
    return kGenericDescription;
}
HintList genericReferenceHints() {
    return kGenericReference;
}

} // namespace tallyfold
