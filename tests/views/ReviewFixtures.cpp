/*
 * Builds the fixed reconciliation result that the view tests share, places it in an AppState that
 * belongs to its own TestWorld, and reads a model column back as strings. reviewResult appends the
 * match groups in the order the header lists, then two unmatched records per side. ReviewWorld
 * needs world to be declared before state, because state is built from world.
 */
#include "ReviewFixtures.h"

#include "TestDoubles.h"

#include <QAbstractItemModel>

namespace tallyfold::testing {

ReconciliationResult reviewResult() {
    ReconciliationResult result;
    result.matches.push_back(pairGroup(
        record(120000, "Northwind Labs Enterprise Plan", 20500, 2, SourceSide::sourceA, 3510, "ch_1"),
        record(116490, "NORTHWIND PAYOUT", 20501, 3, SourceSide::sourceB)));
    result.matches.push_back(MatchGroup(Uuid::random(), MatchKind::batchedOneToN, MatchStatus::matched,
                                        {record(10000, "Card sale", 20503, 4, SourceSide::sourceA, 320),
                                         record(5000, "Card sale", 20503, 5, SourceSide::sourceA, 175)},
                                        {record(14755, "STRIPE TRANSFER", 20503, 9, SourceSide::sourceB)},
                                        true, 0.98, {"Batch of 2", "Same day"}));
    // pairGroup takes no confidence, so each fuzzy candidate gets it afterwards; 0.625 and 0.994
    // put one candidate well below 1 and one just under it.
    MatchGroup fuzzyLow =
        pairGroup(record(5000, "Coffee", 20502, 6), record(4990, "Cafe", 20504, 7, SourceSide::sourceB),
                  MatchKind::fuzzyCandidate, MatchStatus::pendingReview);
    fuzzyLow.confidence = 0.625;
    result.matches.push_back(fuzzyLow);
    MatchGroup fuzzyHigh =
        pairGroup(record(7000, "Acme", 20505, 10), record(7001, "ACME INC", 20505, 8, SourceSide::sourceB),
                  MatchKind::fuzzyCandidate, MatchStatus::pendingReview);
    fuzzyHigh.confidence = 0.994;
    result.matches.push_back(fuzzyHigh);
    result.matches.push_back(MatchGroup(
        Uuid::random(), MatchKind::manual, MatchStatus::approved, {record(2500, "Hand linked", 20506, 12)},
        {record(2500, "HAND", 20506, 13, SourceSide::sourceB)}, true, 1.0, {"Manual link (1:1)"}));
    // A negative amount with a fee and a reference, so refunds appear among the unmatched rows.
    result.unmatchedA.push_back(record(-4210, "Refund ECOLE", 20504, 7, SourceSide::sourceA, 30, "R-1"));
    // An empty description and no date, the sparsest record the views must still show.
    result.unmatchedA.push_back(record(999, "", std::nullopt, 8));
    result.unmatchedB.push_back(record(1500, "Bank fee", 20507, 11, SourceSide::sourceB));
    result.unmatchedB.push_back(record(80000, "Wire in", 20508, 12, SourceSide::sourceB, 0, "W-9"));
    // These counts equal the records on each side: A rows 2, 4, 5, 6, 10, 12, 7, 8 make 8, and B
    // rows 3, 9, 7, 8, 13, 11, 12 make 7.
    result.sourceARowCount = 8;
    result.sourceBRowCount = 7;
    return result;
}

// world is declared before state, so it is already built when makeState runs here.
ReviewWorld::ReviewWorld(ReconciliationResult result) : state(world.makeState()) {
    state->setResult(std::move(result));
}

// Reads only top-level rows, each with the given role; a cell with no data gives an empty QString.
std::vector<QString> columnTexts(const QAbstractItemModel& model, int column, int role) {
    std::vector<QString> texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        texts.push_back(model.index(row, column).data(role).toString());
    }
    return texts;
}

} // namespace tallyfold::testing
