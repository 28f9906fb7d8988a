#pragma once

#include "Engines/CSV/DirtyCSVParser.h"
#include "Engines/CSV/ParsedCSVTable.h"
#include "Engines/Export/XLSXExporter.h"
#include "Engines/Reconciliation/ReconciliationEngine.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tallyfold::testing {

// Holds worker calls at a chosen point until the test lets them through, so a
// test can cancel at an exact step. Open unless the test closes it.
class Gate {
  public:
    void close();
    void open();
    void permit(int calls = 1);
    // Called on the worker: counts the arrival and waits for a permit while closed.
    void pass();
    int arrivals() const;

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool closed_ = false;
    int permits_ = 0;
    int arrivals_ = 0;
};

// The real parser, with a gate before each parse and each extraction.
class GatedParser final : public DirtyCSVParser {
  public:
    ParsedCSVTable parse(const std::filesystem::path& url, std::optional<int64_t> maxRows,
                         std::stop_token stop) const override;
    ParsedCSVTable parse(std::string_view data, std::string fileName,
                         std::optional<std::filesystem::path> fileURL, std::optional<int64_t> maxRows,
                         std::stop_token stop) const override;
    std::vector<TransactionRecord> extractTransactions(const ParsedCSVTable& table, SourceSide side,
                                                       const ColumnMapping& mapping,
                                                       std::stop_token stop) const override;
    mutable Gate parseGate;
    mutable Gate extractGate;
};

// An engine that makes the reports it is given, waits at its gate, checks for
// cancellation and pairs records whose A net equals the B amount.
class ScriptedEngine final : public ReconciliationEngine {
  public:
    ReconciliationResult reconcile(std::vector<TransactionRecord> sourceA,
                                   std::vector<TransactionRecord> sourceB, const MatchingRules& rules,
                                   const ProgressCallback& progress, std::stop_token stop) const override;
    std::vector<std::pair<double, std::string>> reports{{0.1, "Indexing"}, {0.5, "Matching"}, {1.0, "Done"}};
    double durationMs = 37.6;
    std::optional<std::string> failure; // thrown as std::runtime_error after the gate
    mutable Gate gate;
};

// The real exporter with a fixed clock; a gate before each workbook export,
// whose source names it records.
class GatedExporter final : public XLSXExporter {
  public:
    GatedExporter();
    void exportAuditWorkbook(const ReconciliationResult& result, std::string_view sourceAName,
                             std::string_view sourceBName, const std::filesystem::path& to,
                             std::stop_token stop) const override;
    mutable Gate gate;
    mutable std::vector<std::pair<std::string, std::string>> sourceNames;
};

} // namespace tallyfold::testing
