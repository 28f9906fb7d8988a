/*
 * Defines the worker doubles around a mutex-guarded gate. A parser, an engine and an exporter each
 * stop at a gate before their work, so a test can hold a worker at an exact step, cancel, and then
 * let it go. The parser and exporter pass through to the real code. The engine reports scripted
 * progress, checks for cancellation after its gate and pairs A nets with equal B amounts.
 */
#include "WorkerDoubles.h"

#include "Models/Cancellation.h"

#include <QScopeGuard>
#include <stdexcept>

namespace tallyfold::testing {

void Gate::close() {
    const std::lock_guard lock(mutex_);
    closed_ = true;
}

void Gate::open() {
    const std::lock_guard lock(mutex_);
    closed_ = false;
    // Wakes every waiter so each rechecks its condition in pass.
    changed_.notify_all();
}

void Gate::permit(int calls) {
    const std::lock_guard lock(mutex_);
    permits_ += calls;
    changed_.notify_all();
}

void Gate::pass() {
    std::unique_lock lock(mutex_);
    ++arrivals_;
    // Proceeds when the gate is open or a permit is left. Arrivals are counted first, so a test
    // can see that a worker is waiting here.
    changed_.wait(lock, [this] { return !closed_ || permits_ > 0; });
    // Only a pass through a closed gate uses up a permit; passing an open gate leaves permits for
    // later.
    if (closed_) {
        --permits_;
    }
}

int Gate::arrivals() const {
    const std::lock_guard lock(mutex_);
    return arrivals_;
}

namespace {
// The parser reads a file and then parses its bytes; the gate holds such a
// parse once, before the read.
thread_local bool readingFile = false;
} // namespace

ParsedCSVTable GatedParser::parse(const std::filesystem::path& url, std::optional<int64_t> maxRows,
                                  std::stop_token stop) const {
    parseGate.pass();
    // The path parse runs the bytes parse, which dispatches to the override below. The flag stops
    // that inner call from passing the gate a second time. It is thread-local so parses on other
    // threads still gate, and the scope guard clears it even when parsing throws.
    readingFile = true;
    const auto reset = qScopeGuard([] { readingFile = false; });
    return DirtyCSVParser::parse(url, maxRows, stop);
}

ParsedCSVTable GatedParser::parse(std::string_view data, std::string fileName,
                                  std::optional<std::filesystem::path> fileURL,
                                  std::optional<int64_t> maxRows, std::stop_token stop) const {
    if (!readingFile) {
        parseGate.pass();
    }
    return DirtyCSVParser::parse(data, std::move(fileName), std::move(fileURL), maxRows, stop);
}

std::vector<TransactionRecord> GatedParser::extractTransactions(const ParsedCSVTable& table, SourceSide side,
                                                                const ColumnMapping& mapping,
                                                                std::stop_token stop) const {
    extractGate.pass();
    return DirtyCSVParser::extractTransactions(table, side, mapping, stop);
}

ReconciliationResult ScriptedEngine::reconcile(std::vector<TransactionRecord> sourceA,
                                               std::vector<TransactionRecord> sourceB,
                                               const MatchingRules& rules, const ProgressCallback& progress,
                                               std::stop_token stop) const {
    for (const auto& [fraction, message] : reports) {
        progress(fraction, message);
    }
    gate.pass();
    // Checked after the gate, so a test that cancels while the engine is held gets cancellation
    // instead of a result.
    throwIfCancelled(stop);
    if (failure) {
        throw std::runtime_error(*failure);
    }
    ReconciliationResult result;
    std::vector<bool> usedB(sourceB.size(), false);
    // Each A takes the first unused B whose amount equals its net. For A nets 100, 100 and one B
    // of 100, only the first A matches.
    for (const TransactionRecord& a : sourceA) {
        bool matched = false;
        for (std::size_t j = 0; j < sourceB.size() && !matched; ++j) {
            if (!usedB[j] && sourceB[j].amountCents == a.netAmountCents) {
                usedB[j] = matched = true;
                result.matches.push_back(MatchGroup(Uuid::random(), MatchKind::exactOneToOne,
                                                    MatchStatus::matched, {a}, {sourceB[j]},
                                                    rules.includeFeeAdjustment, 1.0, {}));
            }
        }
        if (!matched) {
            result.unmatchedA.push_back(a);
        }
    }
    for (std::size_t j = 0; j < sourceB.size(); ++j) {
        if (!usedB[j]) {
            result.unmatchedB.push_back(sourceB[j]);
        }
    }
    result.durationMs = durationMs;
    result.sourceARowCount = static_cast<int64_t>(sourceA.size());
    result.sourceBRowCount = static_cast<int64_t>(sourceB.size());
    return result;
}

GatedExporter::GatedExporter() : XLSXExporter([] { return Timestamp{std::chrono::seconds{1774996200}}; }) {}

void GatedExporter::exportAuditWorkbook(const ReconciliationResult& result, std::string_view sourceAName,
                                        std::string_view sourceBName, const std::filesystem::path& to,
                                        std::stop_token stop) const {
    // Source names are recorded before the real export runs, so they are kept even if the export
    // throws.
    gate.pass();
    sourceNames.emplace_back(sourceAName, sourceBName);
    XLSXExporter::exportAuditWorkbook(result, sourceAName, sourceBName, to, stop);
}

} // namespace tallyfold::testing
