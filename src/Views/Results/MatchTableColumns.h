#pragma once

#include "Models/MatchGroup.h"
#include "Views/Results/RowColumn.h"

#include <array>

namespace tallyfold {

// The match table's columns by position.
namespace MatchColumn {
enum Index : int { kind, date, description, sourceANet, sourceB, variance, status, count };
}

// The match table's columns in the order of MatchColumn.
extern const std::array<RowColumn<MatchGroup>, MatchColumn::count> matchTableColumns;

} // namespace tallyfold
