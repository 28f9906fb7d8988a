/*
 * Implements AppState's stored fields and the shared steps behind its actions. Every setter goes
 * through assign, or through setTable for the tables, which compares the new value with the old
 * one and emits the field's signal only on a change. The constructor ties resultChanged and
 * currencySymbolChanged to a refresh of the search index, so the index follows both. Background
 * work is tracked by one optional stop_source: startActiveTask cancels the previous task before
 * creating the next one, and cancelActiveTask and the destructor request a stop on it.
 */
#include "App/AppState.h"

#include "App/Clock.h"
#include "App/ResultSearch.h"
#include "Services/TemplateStore.h"

#include <utility>

namespace tallyfold {

AppState::AppState(AppServices services, QObject* parent) : QObject(parent), services_(services) {
    // Loaded straight into the field, so no signal is emitted during construction.
    savedTemplates_ = services_.templates->loadAll();
    const auto refreshIndex = [this] {
        // Passes null when there is no result, so the index drops what it held; the pointer refers
        // into result_ and is refreshed on every change.
        searchIndex_.refresh(result_ ? &*result_ : nullptr, currencySymbol_);
    };
    // Connected with this as the context object, so the connections end with the object.
    connect(this, &AppState::resultChanged, this, refreshIndex);
    connect(this, &AppState::currencySymbolChanged, this, refreshIndex);
}

AppState::~AppState() {
    // Stops a parse or a run at its next checkpoint; the workers then finish
    // their queues before their threads are joined.
    if (activeTask_) {
        activeTask_->request_stop();
    }
}

// The value is forwarded into the field only after the comparison, so an equal value leaves the
// field untouched and emits nothing; for example, setIsWorking(true) called twice emits
// isWorkingChanged once.
template <class Field, class Value>
void AppState::assign(Field& field, Value&& value, void (AppState::*changed)()) {
    if (field == value) {
        return;
    }
    field = std::forward<Value>(value);
    emit(this->*changed)();
}

void AppState::setTable(std::shared_ptr<const ParsedCSVTable>& field, std::optional<ParsedCSVTable> table,
                        void (AppState::*changed)()) {
    // Compares contents, not pointers: an empty optional and a null field count as the same, and a
    // newly parsed table equal to the installed one keeps the old pointer and signals nothing.
    const bool same = table ? (field && *field == *table) : !field;
    if (same) {
        return;
    }
    // The new table goes into a fresh shared_ptr to const; anyone still holding the old one keeps
    // it alive, and the installed table is never modified.
    field = table ? std::make_shared<const ParsedCSVTable>(std::move(*table)) : nullptr;
    emit(this->*changed)();
}

void AppState::setTableA(std::optional<ParsedCSVTable> table) {
    setTable(tableA_, std::move(table), &AppState::tableAChanged);
}
void AppState::setTableB(std::optional<ParsedCSVTable> table) {
    setTable(tableB_, std::move(table), &AppState::tableBChanged);
}
void AppState::setPresetA(SourcePreset preset) {
    assign(presetA_, preset, &AppState::presetAChanged);
}
void AppState::setPresetB(SourcePreset preset) {
    assign(presetB_, preset, &AppState::presetBChanged);
}
void AppState::setMappingA(const ColumnMapping& mapping) {
    assign(mappingA_, mapping, &AppState::mappingAChanged);
}
void AppState::setMappingB(const ColumnMapping& mapping) {
    assign(mappingB_, mapping, &AppState::mappingBChanged);
}
void AppState::setRules(const MatchingRules& rules) {
    assign(rules_, rules, &AppState::rulesChanged);
}
void AppState::setSavedTemplates(std::vector<TallyfoldTemplate> templates) {
    assign(savedTemplates_, std::move(templates), &AppState::savedTemplatesChanged);
}
void AppState::setResult(std::optional<ReconciliationResult> result) {
    replaceResult(std::move(result), std::nullopt);
}
void AppState::replaceResult(std::optional<ReconciliationResult> result,
                             std::optional<ResultSources> sources) {
    // Sources are stored before assign, so handlers of resultChanged see the names that belong to
    // the new result; they are stored even when the result is equal and no signal fires.
    resultSources_ = std::move(sources);
    assign(result_, std::move(result), &AppState::resultChanged);
}
void AppState::setSelectedFilter(ResultFilterTab tab) {
    assign(selectedFilter_, tab, &AppState::selectedFilterChanged);
}
void AppState::setSearchQuery(std::string query) {
    assign(searchQuery_, std::move(query), &AppState::searchQueryChanged);
}
void AppState::setSelectedMatchID(std::optional<Uuid> id) {
    assign(selectedMatchID_, id, &AppState::selectedMatchIDChanged);
}
void AppState::setSelectedUnmatchedAIDs(std::unordered_set<Uuid> ids) {
    assign(selectedUnmatchedAIDs_, std::move(ids), &AppState::selectedUnmatchedAIDsChanged);
}
void AppState::setSelectedUnmatchedBIDs(std::unordered_set<Uuid> ids) {
    assign(selectedUnmatchedBIDs_, std::move(ids), &AppState::selectedUnmatchedBIDsChanged);
}
void AppState::setIsWorking(bool working) {
    assign(isWorking_, working, &AppState::isWorkingChanged);
}
void AppState::setProgressValue(double value) {
    assign(progressValue_, value, &AppState::progressValueChanged);
}
void AppState::setProgressMessage(std::string message) {
    assign(progressMessage_, std::move(message), &AppState::progressMessageChanged);
}
void AppState::setBannerError(std::optional<std::string> text) {
    assign(bannerError_, std::move(text), &AppState::bannerErrorChanged);
}
void AppState::setToastMessage(std::optional<std::string> text) {
    assign(toastMessage_, std::move(text), &AppState::toastMessageChanged);
}
void AppState::setShowingManualMatchSheet(bool showing) {
    assign(showingManualMatchSheet_, showing, &AppState::showingManualMatchSheetChanged);
}
void AppState::setShowingSaveTemplateSheet(bool showing) {
    assign(showingSaveTemplateSheet_, showing, &AppState::showingSaveTemplateSheetChanged);
}
void AppState::setShowingFeedbackSheet(bool showing) {
    assign(showingFeedbackSheet_, showing, &AppState::showingFeedbackSheetChanged);
}
void AppState::setSearchFocusTrigger(int64_t value) {
    assign(searchFocusTrigger_, value, &AppState::searchFocusTriggerChanged);
}
void AppState::setCurrencySymbol(std::string symbol) {
    assign(currencySymbol_, std::move(symbol), &AppState::currencySymbolChanged);
}

const MatchGroup* AppState::selectedMatch() const {
    if (!result_ || !selectedMatchID_) {
        return nullptr;
    }
    // The lookup goes through the search index; it returns null when either the result or the
    // selection is missing.
    return searchIndex_.findGroup(*result_, *selectedMatchID_);
}

std::vector<const MatchGroup*> AppState::filteredMatches() const {
    if (!result_) {
        return {};
    }
    return searchIndex_.filterMatches(*result_, selectedFilter_, searchQuery_, currencySymbol_);
}

std::vector<const TransactionRecord*> AppState::filteredUnmatchedA() const {
    if (!result_) {
        return {};
    }
    // Unmatched records are filtered directly by ResultSearch, without going through the index.
    return ResultSearch::filterRecords(result_->unmatchedA, searchQuery_, currencySymbol_);
}

std::vector<const TransactionRecord*> AppState::filteredUnmatchedB() const {
    if (!result_) {
        return {};
    }
    return ResultSearch::filterRecords(result_->unmatchedB, searchQuery_, currencySymbol_);
}

void AppState::cancelActiveTask() {
    if (activeTask_) {
        // The stop is requested before the source is dropped, so the running task's token still
        // reports it; isWorking is cleared even when no task was active.
        activeTask_->request_stop();
        activeTask_.reset();
    }
    setIsWorking(false);
}

// Clears the banner, cancels whatever load, demo or run is active and marks the
// work of the task that replaces it; returns that task's stop token.
std::stop_token AppState::startActiveTask(double progressValue, std::string progressMessage) {
    setBannerError(std::nullopt);
    // Cancelling first stops the old task's token before the new source exists, so the returned
    // token belongs only to the new task. When a task was running, isWorking goes false and then
    // true, emitting its signal twice.
    cancelActiveTask();
    activeTask_.emplace();
    setIsWorking(true);
    setProgressValue(progressValue);
    setProgressMessage(std::move(progressMessage));
    return activeTask_->get_token();
}

void AppState::showToast(const std::string& message) {
    setToastMessage(message);
    // Captures the message by value so the timer can tell whether its own toast is still showing.
    // For example, if "A" is shown at 0 s and "B" at 2 s, at 4 s the first timer finds "B" and
    // leaves it, and at 6 s the second timer clears it.
    services_.clock->schedule(std::chrono::seconds(4), this, [this, message] {
        if (toastMessage_ == message) {
            setToastMessage(std::nullopt);
        }
    });
}

} // namespace tallyfold
