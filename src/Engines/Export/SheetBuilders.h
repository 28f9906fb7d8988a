#pragma once

#include "Engines/Export/TextSink.h"
#include "Models/Date.h"
#include "Models/MatchGroup.h"
#include "Models/ReconciliationResult.h"
#include "Platform/WorkPool.h"

#include <span>
#include <string>
#include <string_view>

// The five worksheets of the audit workbook, each as the complete worksheet
// part. Row 1 is the header row (frozen); data rows follow without gaps. The
// long sheets are written to a sink as they are built, so that the workbook
// can compress them on the way; each also has a form that returns the text.
namespace tallyfold::export_detail {

using RecordList = decltype(ReconciliationResult::unmatchedA);

// "Summary": thirteen metrics of the run. `generatedAt` is the moment of export.
std::string buildSummarySheet(const ReconciliationResult& result, std::string_view sourceAName,
                              std::string_view sourceBName, Timestamp generatedAt);

// "Matched 1-to-1", "Matched 1-to-N" and "Fuzzy Review": one row per group in
// the given order, then a totals row. Long lists are built on `pool`.
void buildMatchedSheet(std::span<const MatchGroup* const> groups, TextSink& out, WorkPool& pool);
std::string buildMatchedSheet(std::span<const MatchGroup* const> groups, WorkPool& pool = WorkPool::shared());

// "Unmatched A & B": the Source A records, then the Source B records, then a
// totals row. Long lists are built on `pool`.
void buildUnmatchedSheet(const RecordList& unmatchedA, const RecordList& unmatchedB,
                         std::string_view sourceAName, std::string_view sourceBName, TextSink& out,
                         WorkPool& pool);
std::string buildUnmatchedSheet(const RecordList& unmatchedA, const RecordList& unmatchedB,
                                std::string_view sourceAName, std::string_view sourceBName,
                                WorkPool& pool = WorkPool::shared());

} // namespace tallyfold::export_detail
