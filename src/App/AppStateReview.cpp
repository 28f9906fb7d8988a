/*
 * Applies the reviewer's edits to the current reconciliation result and keeps a bounded stack of
 * earlier results for undo. Each edit first checks that a result and its target exist, then pushes
 * a snapshot, lets ReviewEdits change the result in place and shows a toast. Undo pops the newest
 * snapshot and hands it to replaceResult. Whenever the selected group may have gone, selection
 * falls back to the first group of the result, or to none.
 */
#include "App/AppState.h"
#include "App/ReviewEdits.h"

namespace tallyfold {

void AppState::pushUndoSnapshot() {
    if (!result_) {
        return;
    }
    // A copy shares every chunk of the result's lists until an edit touches it.
    undoStack_.push_back(*result_);
    // The oldest snapshot is dropped once the stack grows past undoLimit, so at most undoLimit are
    // kept.
    if (undoStack_.size() > undoLimit) {
        undoStack_.pop_front();
    }
    emit undoStackChanged();
}

void AppState::undo() {
    if (undoStack_.empty()) {
        return;
    }
    // Moved out before pop_back, because pop_back destroys the element.
    ReconciliationResult restored = std::move(undoStack_.back());
    undoStack_.pop_back();
    emit undoStackChanged();
    // Every snapshot comes from the current result's run: the sources stay.
    replaceResult(std::move(restored), resultSources_);
    if (selectedMatchID_ && !ReviewEdits::findGroup(*result_, *selectedMatchID_)) {
        setSelectedMatchID(ReviewEdits::firstGroupID(*result_));
    }
    showToast(tr("Undid last reconciliation action").toStdString());
}

void AppState::approveMatch(const Uuid& id) {
    const auto index = result_ ? ReviewEdits::findGroup(*result_, id) : std::nullopt;
    if (!index) {
        return;
    }
    // The snapshot is pushed only once the group is found, so an unknown id leaves the stack
    // alone; it is pushed even when approve then reports no change.
    pushUndoSnapshot();
    if (ReviewEdits::approve(*result_, *index)) {
        emit resultChanged();
    }
    showToast(tr("Approved match group").toStdString());
}

// Does the same as unlinkMatch: both send the group's rows back to the unmatched lists.
void AppState::rejectMatch(const Uuid& id) {
    removeGroup(id);
}

void AppState::unlinkMatch(const Uuid& id) {
    removeGroup(id);
}

void AppState::removeGroup(const Uuid& id) {
    const auto index = result_ ? ReviewEdits::findGroup(*result_, id) : std::nullopt;
    if (!index) {
        return;
    }
    pushUndoSnapshot();
    ReviewEdits::returnToUnmatched(*result_, *index);
    emit resultChanged();
    // An optional compared with a Uuid is false when nothing is selected, so selection is left
    // alone then.
    if (selectedMatchID_ == id) {
        setSelectedMatchID(ReviewEdits::firstGroupID(*result_));
    }
    showToast(tr("Rejected match \u2014 rows returned to Unmatched").toStdString());
}

void AppState::createManualMatch(const std::vector<TransactionRecord>& sourceARows,
                                 const std::vector<TransactionRecord>& sourceBRows) {
    // A manual link needs at least one row from each side; otherwise nothing happens, not even a
    // snapshot.
    if (!result_ || sourceARows.empty() || sourceBRows.empty()) {
        return;
    }
    pushUndoSnapshot();
    const Uuid id =
        ReviewEdits::linkManually(*result_, sourceARows, sourceBRows, rules_.includeFeeAdjustment);
    emit resultChanged();
    setSelectedMatchID(id);
    setSelectedUnmatchedAIDs({});
    setSelectedUnmatchedBIDs({});
    setSelectedFilter(ResultFilterTab::allMatches);
    showToast(
        tr("Linked %1 A \u2194 %2 B manually").arg(sourceARows.size()).arg(sourceBRows.size()).toStdString());
}

} // namespace tallyfold
