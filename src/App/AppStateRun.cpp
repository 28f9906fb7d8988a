#include "App/AppState.h"
#include "App/ReviewEdits.h"
#include "App/ToastTexts.h"
#include "Engines/CSV/DirtyCSVParser.h"
#include "Engines/Reconciliation/ReconciliationEngine.h"
#include "Models/Cancellation.h"

#include <QMetaObject>

namespace tallyfold {

void AppState::runReconciliation() {
    if (!hasBothSources()) {
        setBannerError(tr("Load both Source A and Source B CSV files before reconciling.").toStdString());
        return;
    }
    if (!mappingA_.amountColumn || !mappingB_.amountColumn) {
        setBannerError(tr("Select an Amount column for both Source A and Source B.").toStdString());
        return;
    }
    runTask(startActiveTask(0.05, tr("Preparing transactions\u2026").toStdString()));
}

QCoro::Task<> AppState::runTask(std::stop_token stop) {
    co_await runReconciliationInternal(stop);
    setIsWorking(false);
}

void AppState::reportProgress(double fraction, const std::string& message) {
    setProgressValue(fraction);
    setProgressMessage(message);
}

QCoro::Task<> AppState::runReconciliationInternal(std::stop_token stop) {
    if (!tableA_ || !tableB_) {
        co_return;
    }
    // Copies taken now: edits made on screen while the run works wait for the next run.
    const std::shared_ptr<const ParsedCSVTable> tableA = tableA_;
    const std::shared_ptr<const ParsedCSVTable> tableB = tableB_;
    const ColumnMapping mappingA = mappingA_;
    const ColumnMapping mappingB = mappingB_;
    const MatchingRules rules = rules_;
    setProgressValue(0.15);
    setProgressMessage(tr("Normalizing dates & integer cents\u2026").toStdString());
    try {
        // Source B's extraction is stopped too when Source A's fails.
        std::stop_source extraction;
        const std::stop_callback forwardCancel(stop, [&extraction] { extraction.request_stop(); });
        const auto extract = [&](std::shared_ptr<const ParsedCSVTable> table, SourceSide side,
                                 const ColumnMapping& mapping) {
            return startOn(parserWorker_, this,
                           [parser = services_.parser, table, side, mapping, token = extraction.get_token()] {
                               return parser->extractTransactions(*table, side, mapping, token);
                           });
        };
        auto extractA = extract(tableA, SourceSide::sourceA, mappingA);
        auto extractB = extract(tableB, SourceSide::sourceB, mappingB);
        std::vector<TransactionRecord> recordsA;
        std::exception_ptr failureA;
        try {
            recordsA = co_await extractA;
        } catch (const std::exception&) {
            failureA = std::current_exception();
            extraction.request_stop();
        }
        if (failureA) {
            try {
                co_await extractB;
            } catch (const std::exception&) {
                // Source A's failure is the one to report.
            }
            std::rethrow_exception(failureA);
        }
        std::vector<TransactionRecord> recordsB = co_await extractB;
        throwIfCancelled(stop);

        // Reports posted to the state are dropped with it: its engine worker is
        // joined before its QObject part goes, so none is posted after that.
        ReconciliationEngine::ProgressCallback progress = [this](double fraction,
                                                                 const std::string& message) {
            QMetaObject::invokeMethod(
                this, [this, fraction, message] { reportProgress(fraction, message); }, Qt::QueuedConnection);
        };
        auto match =
            startOn(engineWorker_, this,
                    [engine = services_.engine, recordsA = std::move(recordsA),
                     recordsB = std::move(recordsB), rules, progress = std::move(progress), stop]() mutable {
                        // The toast's figures read every group: counted here, off the main thread.
                        ReconciliationResult result = engine->reconcile(
                            std::move(recordsA), std::move(recordsB), rules, progress, stop);
                        std::string toast = ToastTexts::reconciled(result);
                        return std::pair{std::move(result), std::move(toast)};
                    });
        auto [result, toast] = co_await match;
        throwIfCancelled(stop);

        // The replaced result and its snapshots may hold millions of rows: they
        // are freed on the engine's thread, not in the middle of the event loop.
        // The copy of the result only shares its storage.
        auto retired = std::make_shared<
            std::pair<std::optional<ReconciliationResult>, std::deque<ReconciliationResult>>>(
            result_, std::move(undoStack_));
        undoStack_.clear();
        if (!retired->second.empty()) {
            emit undoStackChanged();
        }
        const std::optional<Uuid> firstGroup = ReviewEdits::firstGroupID(result);
        replaceResult(std::move(result), ResultSources{tableA->fileName, tableB->fileName});
        engineWorker_.post([retired = std::move(retired)] {});
        setSelectedMatchID(firstGroup);
        setSelectedUnmatchedAIDs({});
        setSelectedUnmatchedBIDs({});
        showToast(toast);
    } catch (const Cancelled&) {
        setProgressMessage(tr("Reconciliation cancelled.").toStdString());
    } catch (const std::exception& error) {
        setBannerError(error.what());
    }
}

} // namespace tallyfold
