#pragma once

#include "App/AppState.h"
#include "Models/ReconciliationResult.h"
#include "TestWorld.h"

#include <QModelIndex>
#include <QString>
#include <memory>
#include <vector>

class QAbstractItemModel;

namespace tallyfold::testing {

// A small result with a group of every kind and unmatched rows on both sides:
//   0 exact 1:1 "Northwind Labs Enterprise Plan", B total 116490, variance 0
//   1 batched 2:1 with fees, variance -250
//   2 fuzzy pending at confidence 0.625
//   3 fuzzy pending at confidence 0.994
//   4 manual 1:1
// unmatched A: "Refund ECOLE" (fee 30, day 20504 ), "" (no date, row 8)
// unmatched B: "Bank fee" (row 11), "Wire in" (row 12)
ReconciliationResult reviewResult();

// A state of its own world holding `result`.
struct ReviewWorld {
    explicit ReviewWorld(ReconciliationResult result = reviewResult());
    TestWorld world;
    std::unique_ptr<AppState> state;
};

// The texts a model shows in one column, top to bottom.
std::vector<QString> columnTexts(const QAbstractItemModel& model, int column, int role = Qt::DisplayRole);

} // namespace tallyfold::testing
