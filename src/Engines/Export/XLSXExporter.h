#pragma once

#include "Models/Date.h"
#include "Models/ReconciliationResult.h"

#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tallyfold {

class WorkPool;

// Turns a reconciliation result into the five-sheet .xlsx audit workbook and
// into the CSV report. Keeps no state between calls; every call builds its
// bytes afresh in memory and touches the disk only in one atomic write.
class XLSXExporter {
  public:
    using Clock = std::function<Timestamp()>;

    static XLSXExporter& shared();

    // The clock gives the export time written on the Summary sheet; an empty
    // one reads the system clock. The sheets are built on `pool`, by default
    // the shared one; the bytes do not depend on its size.
    explicit XLSXExporter(Clock clock = {}, WorkPool* pool = nullptr);
    virtual ~XLSXExporter() = default;

    // The .xlsx bytes. The names are written as given. Throws Cancelled when
    // `stop` is requested before the sheets are built or before a worksheet is
    // added, and ZipLimitError past the ZIP format's limits.
    virtual std::string generateAuditWorkbookData(const ReconciliationResult& result,
                                                  std::string_view sourceAName, std::string_view sourceBName,
                                                  std::stop_token stop = {}) const;
    // As above, then writes the bytes atomically; throws FileError when the
    // write fails, leaving any earlier file whole.
    virtual void exportAuditWorkbook(const ReconciliationResult& result, std::string_view sourceAName,
                                     std::string_view sourceBName, const std::filesystem::path& to,
                                     std::stop_token stop = {}) const;

    // The CSV report's bytes; never fails and may run on any thread.
    virtual std::string generateCSVData(const ReconciliationResult& result) const;
    // Throws FileError when the atomic write fails.
    virtual void exportCSV(const ReconciliationResult& result, const std::filesystem::path& to) const;

  private:
    Clock clock_;
    WorkPool* pool_;
};

} // namespace tallyfold
