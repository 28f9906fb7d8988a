#include "ExportPairGenerator.h"

#include "ExportText.h"
#include "Models/CivilCalendar.h"
#include "SeededRandom.h"

#include <algorithm>
#include <vector>

namespace tallyfold::bench {
namespace {

constexpr uint64_t unpaidPercent = 1;
constexpr uint64_t batchedPercent = 40; // with 4 charges a batch on average: one batch payout per 10 charges
constexpr uint64_t differingPercent = 3;
constexpr int64_t payoutsPerDebit = 19; // debits are about 5 % of the bank rows

// Plan prices recur, as they do in a real subscription business.
constexpr int64_t pricePoints[] = {900, 1900, 2900, 4900, 9900, 14900, 19900, 29900, 49900, 99900};

int64_t drawAmount(SeededRandom& random) {
    if (random.percent(10)) {
        return pricePoints[random.below(std::size(pricePoints))];
    }
    // Roughly log-uniform from $5 to $50,000, drawn as four decades.
    const uint64_t decade = random.below(100);
    if (decade < 35) {
        return random.between(500, 4'999);
    }
    if (decade < 75) {
        return random.between(5'000, 49'999);
    }
    if (decade < 95) {
        return random.between(50'000, 499'999);
    }
    return random.between(500'000, 4'999'999);
}

// 2.9 % rounded half up, plus 30 cents.
int64_t processingFee(int64_t amount) {
    return (amount * 29 + 500) / 1000 + 30;
}

std::vector<Charge> drawCharges(SeededRandom& random, const ExportPairSettings& settings, int64_t firstDay) {
    std::vector<Charge> charges(static_cast<std::size_t>(settings.rows));
    for (Charge& charge : charges) {
        charge.day = firstDay + static_cast<int64_t>(random.below(static_cast<uint64_t>(settings.days)));
        charge.second = static_cast<int64_t>(random.below(86'400));
        charge.amount = drawAmount(random);
        charge.fee = processingFee(charge.amount);
        charge.look = drawChargeLook(random);
    }
    // Stable, so that equal times keep the draw order whatever the library's sort does with ties.
    std::stable_sort(charges.begin(), charges.end(), [](const Charge& a, const Charge& b) {
        return a.day != b.day ? a.day < b.day : a.second < b.second;
    });
    return charges;
}

// A few cents either way, never zero.
int64_t drawDifference(SeededRandom& random) {
    const int64_t cents = random.between(1, 49);
    return random.percent(50) ? cents : -cents;
}

class Settlement {
  public:
    Settlement(SeededRandom& random, ExportPair& counts) : random_(random), counts_(counts) {}

    void payDay(std::span<const Charge> charges) {
        std::vector<const Charge*> batched;
        for (const Charge& charge : charges) {
            const uint64_t roll = random_.below(100);
            if (roll < unpaidPercent) {
                ++counts_.unpaidCharges;
            } else if (roll < unpaidPercent + batchedPercent) {
                batched.push_back(&charge);
            } else {
                paySingly(charge);
            }
        }
        payInBatches(batched);
    }

    void addDebits(int64_t firstDay, int64_t days) {
        const int64_t count = static_cast<int64_t>(lines_.size()) / payoutsPerDebit;
        for (int64_t i = 0; i < count; ++i) {
            const int64_t day = firstDay + static_cast<int64_t>(random_.below(static_cast<uint64_t>(days)));
            const int64_t amount = random_.between(2'000, 500'000);
            lines_.push_back({day, debitFields(random_, amount, nextReference_++)});
            ++counts_.bankDebits;
        }
    }

    // The statement lists its rows by date; rows of one day keep the order
    // they were made in, which puts each day's batches largest first.
    std::vector<BankLine> statementLines() {
        std::stable_sort(lines_.begin(), lines_.end(),
                         [](const BankLine& a, const BankLine& b) { return a.day < b.day; });
        return std::move(lines_);
    }

  private:
    void paySingly(const Charge& charge) {
        const int64_t day = charge.day + static_cast<int64_t>(random_.below(3));
        const bool differs = random_.percent(differingPercent);
        const int64_t amount = charge.net() + (differs ? drawDifference(random_) : 0);
        lines_.push_back({day, singlePayoutFields(random_, charge, amount, differs, nextReference_++)});
        ++counts_.singlePayouts;
        counts_.differingPayouts += differs ? 1 : 0;
    }

    void payInBatches(std::vector<const Charge*>& batched) {
        std::stable_sort(batched.begin(), batched.end(),
                         [](const Charge* a, const Charge* b) { return a->net() > b->net(); });
        std::size_t next = 0;
        while (next < batched.size()) {
            const std::size_t remaining = batched.size() - next;
            if (remaining == 1) {
                paySingly(*batched[next]);
                return;
            }
            std::size_t size = std::min(static_cast<std::size_t>(random_.between(2, 6)), remaining);
            if (remaining - size == 1) {
                // Never leave one charge behind on its own.
                size = size > 2 ? size - 1 : size + 1;
            }
            int64_t total = 0;
            for (std::size_t i = next; i < next + size; ++i) {
                total += batched[i]->net();
            }
            const bool differs = random_.percent(differingPercent);
            total += differs ? drawDifference(random_) : 0;
            lines_.push_back(
                {batched[next]->day, batchPayoutFields(total, static_cast<int64_t>(size), nextReference_++)});
            ++counts_.batchPayouts;
            counts_.batchedCharges += static_cast<int64_t>(size);
            counts_.differingPayouts += differs ? 1 : 0;
            next += size;
        }
    }

    SeededRandom& random_;
    ExportPair& counts_;
    std::vector<BankLine> lines_;
    int64_t nextReference_ = 10'000;
};

} // namespace

ExportPair generateExportPair(const ExportPairSettings& settings) {
    SeededRandom random(settings.seed);
    const int64_t firstDay = daysFromCivil(2025, 1, 1);
    const std::vector<Charge> charges = drawCharges(random, settings, firstDay);

    ExportPair pair;
    Settlement settlement(random, pair);
    for (auto begin = charges.begin(); begin != charges.end();) {
        const auto end =
            std::find_if(begin, charges.end(), [&](const Charge& c) { return c.day != begin->day; });
        settlement.payDay(std::span(begin, end));
        begin = end;
    }
    settlement.addDebits(firstDay, settings.days);
    const std::vector<BankLine> bankLines = settlement.statementLines();

    pair.processorCSV = processorExportText(charges);
    // Single payouts arrive up to two days after the last charge.
    pair.bankCSV = bankStatementText(bankLines, firstDay, firstDay + settings.days + 1);
    pair.processorRows = static_cast<int64_t>(charges.size());
    pair.bankRows = static_cast<int64_t>(bankLines.size());
    return pair;
}

} // namespace tallyfold::bench
