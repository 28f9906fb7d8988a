#include "App/AppState.h"
#include "App/Clock.h"
#include "App/FilePanels.h"
#include "Engines/Export/XLSXExporter.h"

#include <QDateTime>

namespace tallyfold {
namespace {

// The local calendar date, "yyyy-MM-dd" in ASCII digits.
std::string localDateText(Timestamp now) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms).date().toString(Qt::ISODate).toStdString();
}

} // namespace

// The location chosen in the save panel; none when the panel is dismissed.
std::optional<std::filesystem::path> AppState::askSaveLocation(std::string title, std::string fileNamePrefix,
                                                               std::string extension) {
    if (!services_.panels) {
        return std::nullopt;
    }
    const std::string date = localDateText(services_.clock->now());
    return services_.panels->runSavePanel(
        {std::move(title), fileNamePrefix + date + "." + extension, extension, PanelPurpose::exports});
}

void AppState::exportAuditXLSX() {
    if (!result_) {
        return;
    }
    // The file holds what the user saw when asking for it. The save panel runs
    // a nested event loop, in which a run may replace the result; the names are
    // taken with the result so they belong together. They are those of the
    // files the result was computed from, not of the tables loaded now.
    ReconciliationResult result = *result_;
    std::string sourceAName = resultSources_ ? resultSources_->sourceAName : "Source A";
    std::string sourceBName = resultSources_ ? resultSources_->sourceBName : "Source B";
    const auto to =
        askSaveLocation(tr("Export Audit Workbook (.xlsx)").toStdString(), "Tallyfold_Audit_", "xlsx");
    if (!to) {
        return;
    }
    setIsWorking(true);
    setProgressValue(0.5);
    setProgressMessage(tr("Generating styled 5-tab Audit .xlsx\u2026").toStdString());
    exportWorkbookTask(std::move(result), std::move(sourceAName), std::move(sourceBName), *to);
}

QCoro::Task<> AppState::exportWorkbookTask(ReconciliationResult result, std::string sourceAName,
                                           std::string sourceBName, std::filesystem::path to) {
    try {
        auto write =
            startOn(exporterWorker_, this,
                    [exporter = services_.exporter, result = std::move(result), sourceAName, sourceBName,
                     to] { exporter->exportAuditWorkbook(result, sourceAName, sourceBName, to); });
        co_await write;
        showToast(tr("Exported Audit Workbook to %1")
                      .arg(QString::fromStdString(to.filename().string()))
                      .toStdString());
        if (services_.revealer) {
            services_.revealer->reveal(to);
        }
    } catch (const std::exception& error) {
        setBannerError(tr("Failed to export .xlsx: %1").arg(QString::fromUtf8(error.what())).toStdString());
    }
    setIsWorking(false);
}

void AppState::exportCSV() {
    if (!result_) {
        return;
    }
    // Taken before the panel's nested event loop, as for the workbook.
    ReconciliationResult result = *result_;
    if (const auto to =
            askSaveLocation(tr("Export Reconciliation CSV").toStdString(), "Tallyfold_Report_", "csv")) {
        exportCSVTask(std::move(result), *to);
    }
}

QCoro::Task<> AppState::exportCSVTask(ReconciliationResult result, std::filesystem::path to) {
    try {
        auto write =
            startOn(exporterWorker_, this, [exporter = services_.exporter, result = std::move(result), to] {
                exporter->exportCSV(result, to);
            });
        co_await write;
        showToast(tr("Exported CSV to %1").arg(QString::fromStdString(to.filename().string())).toStdString());
        if (services_.revealer) {
            services_.revealer->reveal(to);
        }
    } catch (const std::exception& error) {
        setBannerError(tr("Failed to export CSV: %1").arg(QString::fromUtf8(error.what())).toStdString());
    }
}

} // namespace tallyfold
