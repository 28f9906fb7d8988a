#pragma once

#include "App/ResultSearchIndex.h"
#include "App/SerialWorker.h"
#include "Engines/CSV/ParsedCSVTable.h"
#include "Models/ColumnMapping.h"
#include "Models/MatchingRules.h"
#include "Models/ReconciliationResult.h"
#include "Models/ResultFilterTab.h"
#include "Models/SourcePreset.h"
#include "Models/SourceSide.h"
#include "Models/TallyfoldTemplate.h"
#include "Models/Uuid.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_set>
#include <vector>

namespace tallyfold {

class Clock;
class DirtyCSVParser;
class FilePanels;
class FileRevealer;
class ReconciliationEngine;
class TemplateStore;
class XLSXExporter;

// Everything the state reaches outside itself. Tests replace any of it.
struct AppServices {
    const DirtyCSVParser* parser = nullptr;
    const ReconciliationEngine* engine = nullptr;
    const XLSXExporter* exporter = nullptr;
    const TemplateStore* templates = nullptr;
    Clock* clock = nullptr;
    FilePanels* panels = nullptr;     // none: every panel counts as dismissed
    FileRevealer* revealer = nullptr; // none: written files are not revealed

    // The shared workers and template store and the system clock; the panels
    // and the file manager come with the windows.
    static AppServices shared();
};

// The workbench's single observable state and every action on it. Lives on
// the main thread; each field's signal fires only when its value changes.
// Long work runs on three serial workers (parser, engine, exporter) and comes
// back to the main thread to report.
class AppState : public QObject {
    Q_OBJECT

  public:
    static constexpr std::size_t undoLimit = 40;

    explicit AppState(AppServices services = AppServices::shared(), QObject* parent = nullptr);
    ~AppState() override;

    // Stored fields. A table is shared with the workers without a copy; it never
    // changes once installed.
    const ParsedCSVTable* tableA() const { return tableA_.get(); }
    const ParsedCSVTable* tableB() const { return tableB_.get(); }
    void setTableA(std::optional<ParsedCSVTable> table);
    void setTableB(std::optional<ParsedCSVTable> table);
    SourcePreset presetA() const { return presetA_; }
    SourcePreset presetB() const { return presetB_; }
    void setPresetA(SourcePreset preset);
    void setPresetB(SourcePreset preset);
    const ColumnMapping& mappingA() const { return mappingA_; }
    const ColumnMapping& mappingB() const { return mappingB_; }
    void setMappingA(const ColumnMapping& mapping);
    void setMappingB(const ColumnMapping& mapping);
    const MatchingRules& rules() const { return rules_; }
    void setRules(const MatchingRules& rules);
    const std::vector<TallyfoldTemplate>& savedTemplates() const { return savedTemplates_; }
    void setSavedTemplates(std::vector<TallyfoldTemplate> templates);
    const std::optional<ReconciliationResult>& result() const { return result_; }
    // A result set here comes from no run, so the workbook names no source files for it.
    void setResult(std::optional<ReconciliationResult> result);
    ResultFilterTab selectedFilter() const { return selectedFilter_; }
    void setSelectedFilter(ResultFilterTab tab);
    const std::string& searchQuery() const { return searchQuery_; }
    void setSearchQuery(std::string query);
    const std::optional<Uuid>& selectedMatchID() const { return selectedMatchID_; }
    void setSelectedMatchID(std::optional<Uuid> id);
    const std::unordered_set<Uuid>& selectedUnmatchedAIDs() const { return selectedUnmatchedAIDs_; }
    const std::unordered_set<Uuid>& selectedUnmatchedBIDs() const { return selectedUnmatchedBIDs_; }
    void setSelectedUnmatchedAIDs(std::unordered_set<Uuid> ids);
    void setSelectedUnmatchedBIDs(std::unordered_set<Uuid> ids);
    bool isWorking() const { return isWorking_; }
    void setIsWorking(bool working);
    double progressValue() const { return progressValue_; }
    void setProgressValue(double value);
    const std::string& progressMessage() const { return progressMessage_; }
    void setProgressMessage(std::string message);
    const std::optional<std::string>& bannerError() const { return bannerError_; }
    void setBannerError(std::optional<std::string> text);
    const std::optional<std::string>& toastMessage() const { return toastMessage_; }
    void setToastMessage(std::optional<std::string> text);
    bool showingManualMatchSheet() const { return showingManualMatchSheet_; }
    void setShowingManualMatchSheet(bool showing);
    bool showingSaveTemplateSheet() const { return showingSaveTemplateSheet_; }
    void setShowingSaveTemplateSheet(bool showing);
    bool showingFeedbackSheet() const { return showingFeedbackSheet_; }
    void setShowingFeedbackSheet(bool showing);
    int64_t searchFocusTrigger() const { return searchFocusTrigger_; }
    void setSearchFocusTrigger(int64_t value);
    const std::string& currencySymbol() const { return currencySymbol_; }
    void setCurrencySymbol(std::string symbol);

    // Derived values, computed at every read. Pointers refer into `result()`
    // and stay valid until it changes.
    bool canUndo() const { return !undoStack_.empty(); }
    bool hasBothSources() const { return tableA_ && tableB_; }
    const MatchGroup* selectedMatch() const;
    std::vector<const MatchGroup*> filteredMatches() const;
    std::vector<const TransactionRecord*> filteredUnmatchedA() const;
    std::vector<const TransactionRecord*> filteredUnmatchedB() const;
    // What speeds the filtered groups up; it catches up with a new result in the background.
    const ResultSearchIndex& searchIndex() const { return searchIndex_; }

    // Background work and messages.
    void cancelActiveTask();
    void showToast(const std::string& message);

    // Loading files and the demo.
    void openFilePanel(SourceSide side);
    void loadFile(const std::filesystem::path& url, SourceSide side);
    void applyParsedTable(ParsedCSVTable table, SourceSide side);
    void updatePreset(SourcePreset preset, SourceSide side);
    void loadDemoDataset();

    // Running a reconciliation.
    void runReconciliation();

    // Review edits with undo.
    void undo();
    void approveMatch(const Uuid& id);
    void rejectMatch(const Uuid& id);
    void unlinkMatch(const Uuid& id);
    void createManualMatch(const std::vector<TransactionRecord>& sourceARows,
                           const std::vector<TransactionRecord>& sourceBRows);

    // Export and template actions.
    void exportAuditXLSX();
    void exportCSV();
    void saveCurrentTemplate(const std::string& name);
    void applyTemplate(const TallyfoldTemplate& templ);
    void deleteTemplate(const TallyfoldTemplate& templ);

  signals:
    void tableAChanged();
    void tableBChanged();
    void presetAChanged();
    void presetBChanged();
    void mappingAChanged();
    void mappingBChanged();
    void rulesChanged();
    void savedTemplatesChanged();
    void resultChanged();
    void selectedFilterChanged();
    void searchQueryChanged();
    void selectedMatchIDChanged();
    void selectedUnmatchedAIDsChanged();
    void selectedUnmatchedBIDsChanged();
    void isWorkingChanged();
    void progressValueChanged();
    void progressMessageChanged();
    void bannerErrorChanged();
    void toastMessageChanged();
    void showingManualMatchSheetChanged();
    void showingSaveTemplateSheetChanged();
    void showingFeedbackSheetChanged();
    void searchFocusTriggerChanged();
    void currencySymbolChanged();
    void undoStackChanged();

  private:
    // The names of the files a result was computed from, for the audit workbook.
    struct ResultSources {
        std::string sourceAName;
        std::string sourceBName;
    };

    template <class Field, class Value> void assign(Field& field, Value&& value, void (AppState::*changed)());
    void setTable(std::shared_ptr<const ParsedCSVTable>& field, std::optional<ParsedCSVTable> table,
                  void (AppState::*changed)());
    void replaceResult(std::optional<ReconciliationResult> result, std::optional<ResultSources> sources);
    std::stop_token startActiveTask(double progressValue, std::string progressMessage);
    std::optional<std::filesystem::path> askSaveLocation(std::string title, std::string fileNamePrefix,
                                                         std::string extension);
    void pushUndoSnapshot();
    void removeGroup(const Uuid& id);
    void reloadTemplates();
    void reportProgress(double fraction, const std::string& message);

    QCoro::Task<> loadTask(std::filesystem::path url, SourceSide side, std::stop_token stop);
    QCoro::Task<> demoTask(std::stop_token stop);
    QCoro::Task<> runTask(std::stop_token stop);
    QCoro::Task<> runReconciliationInternal(std::stop_token stop);
    QCoro::Task<> exportWorkbookTask(ReconciliationResult result, std::string sourceAName,
                                     std::string sourceBName, std::filesystem::path to);
    QCoro::Task<> exportCSVTask(ReconciliationResult result, std::filesystem::path to);

    AppServices services_;
    SerialWorker parserWorker_;
    SerialWorker engineWorker_;
    SerialWorker exporterWorker_;

    std::shared_ptr<const ParsedCSVTable> tableA_;
    std::shared_ptr<const ParsedCSVTable> tableB_;
    SourcePreset presetA_ = SourcePreset::stripePayouts;
    SourcePreset presetB_ = SourcePreset::mercuryBank;
    ColumnMapping mappingA_;
    ColumnMapping mappingB_;
    MatchingRules rules_;
    std::vector<TallyfoldTemplate> savedTemplates_;
    std::optional<ReconciliationResult> result_;
    // The tables may have been replaced since `result_` was computed (a load
    // whose run failed or was cancelled); none for a result from outside a run.
    std::optional<ResultSources> resultSources_;
    ResultFilterTab selectedFilter_ = ResultFilterTab::allMatches;
    std::string searchQuery_;
    std::optional<Uuid> selectedMatchID_;
    std::unordered_set<Uuid> selectedUnmatchedAIDs_;
    std::unordered_set<Uuid> selectedUnmatchedBIDs_;
    bool isWorking_ = false;
    double progressValue_ = 0;
    std::string progressMessage_;
    std::optional<std::string> bannerError_;
    std::optional<std::string> toastMessage_;
    bool showingManualMatchSheet_ = false;
    bool showingSaveTemplateSheet_ = false;
    bool showingFeedbackSheet_ = false;
    int64_t searchFocusTrigger_ = 0;
    std::string currencySymbol_ = "$";
    std::deque<ReconciliationResult> undoStack_; // oldest first
    std::optional<std::stop_source> activeTask_;
    ResultSearchIndex searchIndex_; // follows `result_` and `currencySymbol_`
};

} // namespace tallyfold
