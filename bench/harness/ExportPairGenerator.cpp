#include "ExportPairGenerator.h"

#include "ExportText.h"
#include "Models/CivilCalendar.h"
#include "SeededRandom.h"

#include <algorithm>
#include <vector>

namespace tallyfold::bench {
namespace {

constexpr uint64_t unpaidPercent = 1;
constexpr uint64_t batchedPercent = 40; // at 4 charges a batch on average: one batch payout per 10 charges
constexpr uint64_t differingSinglePercent = 2;
constexpr uint64_t differingBatchPercent = 3;
constexpr int64_t payoutsPerDebit = 19; // debits are about 5 % of the bank rows

// Card sales up to this amount are paid out in batches; everything else is an
// invoice paid out on its own.
constexpr int64_t largestBatchedAmount = 19'999;
constexpr int64_t smallestInvoiceAmount = 21'000;

// 2.9 % rounded half up, plus 30 cents.
int64_t processingFee(int64_t amount) {
    return (amount * 29 + 500) / 1000 + 30;
}

int64_t netOf(int64_t amount) {
    return amount - processingFee(amount);
}

// Batched nets have one residue modulo 211 for each day number modulo 4. For
// these four residues, a sum of 1 to 6 nets taken from any of the classes is
// congruent to a sum of k nets (k from 2 to 6) of one class only when it is
// made of k nets of that class. So the exact pass cannot take a batch payout
// for a batched charge, and as every other day within the 3-day date
// tolerance has another class, a batch is never found among the charges of
// the wrong day.
constexpr int64_t residueModulus = 211;
constexpr int64_t dayResidues[4] = {1, 61, 199, 48};

bool isBatchTotalResidue(int64_t residue) {
    for (int64_t dayResidue : dayResidues) {
        for (int64_t count = 2; count <= 6; ++count) {
            if (count * dayResidue % residueModulus == residue) {
                return true;
            }
        }
    }
    return false;
}

// The amount whose net is `net`: nets grow by 0 or 1 cent per cent of amount,
// so every net in range has one, and the smallest is taken.
int64_t amountWithNet(int64_t net) {
    int64_t amount = (net + 30) * 1000 / 971;
    while (netOf(amount) < net) {
        ++amount;
    }
    while (netOf(amount - 1) >= net) {
        --amount;
    }
    return amount;
}

// The net is drawn among those with the day's residue. The gross amount is kept
// off the batch totals' residues too: without an exact net the exact pass also
// looks for the gross amount.
int64_t drawBatchedAmount(SeededRandom& random, int64_t day) {
    const int64_t residue = dayResidues[day % 4];
    const int64_t lowest = (netOf(500) - residue + residueModulus - 1) / residueModulus;
    const int64_t highest = (netOf(largestBatchedAmount) - residue) / residueModulus;
    for (;;) {
        const int64_t amount = amountWithNet(residue + residueModulus * random.between(lowest, highest));
        if (!isBatchTotalResidue(amount % residueModulus)) {
            return amount;
        }
    }
}

// Invoices: plan prices recur, the rest is roughly log-uniform up to $50,000.
// Their nets lie above every batched gross amount.
int64_t drawInvoiceAmount(SeededRandom& random) {
    constexpr int64_t planPrices[] = {29'900, 49'900, 99'900, 149'900, 249'900};
    if (random.percent(10)) {
        return planPrices[random.below(std::size(planPrices))];
    }
    const uint64_t decade = random.below(100);
    if (decade < 35) {
        return random.between(smallestInvoiceAmount, 49'999);
    }
    return decade < 80 ? random.between(50'000, 499'999) : random.between(500'000, 4'999'999);
}

// Charges that no exact payout settles stay free for the batching passes.
// Their nets lie above every batch total (6 nets of the largest batched
// amount), so they never crowd a batch's own charges out of its candidates,
// and below twice their own smallest net, so no two of their payouts add up
// to another of them.
int64_t drawLoneAmount(SeededRandom& random) {
    return random.between(120'000, 229'999);
}

Settlement drawSettlement(SeededRandom& random) {
    const uint64_t roll = random.below(100);
    if (roll < unpaidPercent) {
        return Settlement::unpaid;
    }
    if (roll < unpaidPercent + batchedPercent) {
        return Settlement::batched;
    }
    return roll < unpaidPercent + batchedPercent + differingSinglePercent ? Settlement::differingSingle
                                                                          : Settlement::single;
}

int64_t drawAmount(SeededRandom& random, Settlement settlement, int64_t day) {
    switch (settlement) {
    case Settlement::batched:
        return drawBatchedAmount(random, day);
    case Settlement::single:
        return drawInvoiceAmount(random);
    case Settlement::differingSingle:
    case Settlement::unpaid:
        return drawLoneAmount(random);
    }
    return 0;
}

std::vector<Charge> drawCharges(SeededRandom& random, const ExportPairSettings& settings, int64_t firstDay) {
    std::vector<Charge> drawn(static_cast<std::size_t>(settings.rows));
    for (Charge& charge : drawn) {
        charge.settlement = drawSettlement(random);
        charge.day = firstDay + static_cast<int64_t>(random.below(static_cast<uint64_t>(settings.days)));
        charge.second = static_cast<int64_t>(random.below(86'400));
        charge.amount = drawAmount(random, charge.settlement, charge.day);
        charge.fee = processingFee(charge.amount);
        charge.look = drawChargeLook(random);
    }
    // In time order, equal times in draw order. Sorting (time, draw index)
    // pairs gives one order whatever the library's sort does, and moves 16
    // bytes per step instead of whole charges.
    std::vector<std::pair<int64_t, std::size_t>> order(drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        order[i] = {drawn[i].day * 86'400 + drawn[i].second, i};
    }
    std::sort(order.begin(), order.end());
    std::vector<Charge> charges;
    charges.reserve(drawn.size());
    for (const auto& [time, index] : order) {
        charges.push_back(drawn[index]);
    }
    return charges;
}

// A few cents either way, never zero.
int64_t drawDifference(SeededRandom& random) {
    const int64_t cents = random.between(1, 49);
    return random.percent(50) ? cents : -cents;
}

class PayoutPlanner {
  public:
    PayoutPlanner(SeededRandom& random, ExportPair& counts) : random_(random), counts_(counts) {}

    void payDay(std::span<const Charge> charges) {
        std::vector<const Charge*> batched;
        for (const Charge& charge : charges) {
            if (charge.settlement == Settlement::batched) {
                batched.push_back(&charge);
            }
        }
        payInBatches(batched);
        for (const Charge& charge : charges) {
            if (charge.settlement == Settlement::unpaid) {
                ++counts_.unpaidCharges;
            } else if (charge.settlement != Settlement::batched) {
                paySingly(charge);
            }
        }
    }

    void addDebits(int64_t firstDay, int64_t days) {
        const int64_t count = static_cast<int64_t>(lines_.size()) / payoutsPerDebit;
        for (int64_t i = 0; i < count; ++i) {
            const int64_t day = firstDay + static_cast<int64_t>(random_.below(static_cast<uint64_t>(days)));
            const int64_t amount = random_.between(2'000, 500'000);
            lines_.push_back({day, false, debitFields(random_, amount, nextReference_++)});
            ++counts_.bankDebits;
        }
    }

    // The statement lists its rows by date, and a day's batch payouts before
    // its other rows, so that the several-to-one pass reaches them before any
    // payout that no batch settles. Otherwise rows keep the order they were
    // made in.
    std::vector<BankLine> statementLines() {
        std::stable_sort(lines_.begin(), lines_.end(), [](const BankLine& a, const BankLine& b) {
            return a.day != b.day ? a.day < b.day : a.isBatch && !b.isBatch;
        });
        return std::move(lines_);
    }

  private:
    void paySingly(const Charge& charge) {
        const int64_t day = charge.day + static_cast<int64_t>(random_.below(3));
        const bool differs = charge.settlement == Settlement::differingSingle;
        const int64_t amount = charge.net() + (differs ? drawDifference(random_) : 0);
        lines_.push_back(
            {day, false, singlePayoutFields(random_, charge, amount, differs, nextReference_++)});
        ++counts_.singlePayouts;
        counts_.differingPayouts += differs ? 1 : 0;
    }

    // Batches take the day's largest charges first and are listed in that
    // order, so each batch's charges are the largest free candidates of its
    // payout when the several-to-one pass reaches it. Payouts that differ take
    // the smallest charges and come last, where a failed search for them
    // cannot take charges from a later batch.
    void payInBatches(std::vector<const Charge*>& batched) {
        std::stable_sort(batched.begin(), batched.end(),
                         [](const Charge* a, const Charge* b) { return a->net() > b->net(); });
        std::vector<std::span<const Charge* const>> batches;
        std::size_t differing = 0;
        for (std::size_t next = 0; next < batched.size();) {
            const std::size_t size = drawBatchSize(batched.size() - next);
            batches.emplace_back(batched.data() + next, size);
            differing += random_.percent(differingBatchPercent) ? 1 : 0;
            next += size;
        }
        for (std::size_t i = 0; i < batches.size(); ++i) {
            payBatch(batches[i], i + differing >= batches.size());
        }
    }

    // 2 to 6 charges, never leaving a single charge behind; 1 only when that is all there is.
    std::size_t drawBatchSize(std::size_t remaining) {
        std::size_t size = std::min(static_cast<std::size_t>(random_.between(2, 6)), remaining);
        if (remaining - size == 1) {
            size = size > 2 ? size - 1 : size + 1;
        }
        return size;
    }

    void payBatch(std::span<const Charge* const> charges, bool differs) {
        if (charges.size() == 1) {
            paySingly(*charges.front());
            return;
        }
        int64_t total = 0;
        for (const Charge* charge : charges) {
            total += charge->net();
        }
        total += differs ? drawDifference(random_) : 0;
        const auto size = static_cast<int64_t>(charges.size());
        lines_.push_back({charges.front()->day, true, batchPayoutFields(total, size, nextReference_++)});
        ++counts_.batchPayouts;
        counts_.batchedCharges += size;
        counts_.differingPayouts += differs ? 1 : 0;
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
    PayoutPlanner planner(random, pair);
    for (auto begin = charges.begin(); begin != charges.end();) {
        const auto end =
            std::find_if(begin, charges.end(), [&](const Charge& c) { return c.day != begin->day; });
        planner.payDay(std::span(begin, end));
        begin = end;
    }
    planner.addDebits(firstDay, settings.days);
    const std::vector<BankLine> bankLines = planner.statementLines();

    pair.processorCSV = processorExportText(charges);
    // Single payouts arrive up to two days after the last charge.
    pair.bankCSV = bankStatementText(bankLines, firstDay, firstDay + settings.days + 1);
    pair.processorRows = static_cast<int64_t>(charges.size());
    pair.bankRows = static_cast<int64_t>(bankLines.size());
    return pair;
}

} // namespace tallyfold::bench
