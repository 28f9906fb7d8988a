#include "ViewTestSupport.h"
#include "Views/Window/FileDialogPanels.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace tallyfold;
namespace fs = std::filesystem;

namespace {

// What a panel showed when it opened.
struct Shown {
    QString folder;
    QString fileName;
    Qt::WindowModality modality = Qt::NonModal;
};

// Runs `open` and, once its dialog shows, notes what it shows and then picks
// `choice` in it, or dismisses it when there is none.
std::optional<fs::path> runPanel(const std::function<std::optional<fs::path>()>& open, Shown& shown,
                                 const std::optional<fs::path>& choice) {
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            QTimer::singleShot(10, answer); // not shown yet
            return;
        }
        shown = {dialog->directory().absolutePath(),
                 dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(),
                 dialog->windowModality()};
        if (choice) {
            dialog->selectFile(QString::fromStdString(choice->string()));
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own, which checks the choice
        } else {
            dialog->reject();
        }
    };
    QTimer::singleShot(0, answer);
    return open();
}

} // namespace

// The desktop's dialogs, in a temporary home: where each purpose starts and
// what the name field holds.
class FileDialogPanelsTests : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir home_;
    fs::path homePath() const { return fs::path(home_.path().toStdString()); }
    QString below(const char* name) const { return QString::fromStdString((homePath() / name).string()); }

  private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        // Documents is then "~/Documents", made or not, as on a fresh desktop.
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home_.path() + QStringLiteral("/.config")).toUtf8());
    }

    void eachPurposeStartsWhereItWasLastUsed() {
        FileDialogPanels panels;
        const OpenPanelRequest openA{"Select Source A CSV File", {"csv"}, PanelPurpose::sourceA};
        const OpenPanelRequest openB{"Select Source B CSV File", {"csv"}, PanelPurpose::sourceB};
        const SavePanelRequest save{"Export Reconciliation CSV", "Tallyfold_Report_2026-03-31.csv", "csv",
                                    PanelPurpose::exports};
        const auto runOpen = [&](const OpenPanelRequest& request) {
            return [&panels, request] {
                return panels.runOpenPanel(request);
            };
        };
        Shown shown;

        // No Documents folder yet: home, and no folder name in the name field.
        fs::create_directory(homePath() / "statements");
        std::ofstream(homePath() / "statements" / "march.csv") << "Date,Amount\n";
        QCOMPARE(runPanel(runOpen(openA), shown, homePath() / "statements" / "march.csv"),
                 std::optional(homePath() / "statements" / "march.csv"));
        QCOMPARE(shown.folder, home_.path());
        QCOMPARE(shown.fileName, QString());
        // Modal to the main window alone: the settings window stays usable.
        QCOMPARE(shown.modality, Qt::WindowModal);

        fs::create_directory(homePath() / "Documents");
        QCOMPARE(runPanel(runOpen(openA), shown, std::nullopt), std::nullopt);
        QCOMPARE(shown.folder, below("statements"));
        QCOMPARE(runPanel(runOpen(openB), shown, std::nullopt), std::nullopt);
        QCOMPARE(shown.folder, below("Documents"));
        QCOMPARE(shown.fileName, QString());

        // The save panel proposes its name; where it saved is where exports start next.
        fs::create_directory(homePath() / "exports");
        const auto runSave = [&] {
            return panels.runSavePanel(save);
        };
        QCOMPARE(runPanel(runSave, shown, homePath() / "exports" / "march-report.csv"),
                 std::optional(homePath() / "exports" / "march-report.csv"));
        QCOMPARE(shown.folder, below("Documents"));
        QCOMPARE(shown.fileName, QStringLiteral("Tallyfold_Report_2026-03-31.csv"));
        QCOMPARE(runPanel(runSave, shown, std::nullopt), std::nullopt);
        QCOMPARE(shown.folder, below("exports"));
        QCOMPARE(shown.fileName, QStringLiteral("Tallyfold_Report_2026-03-31.csv"));

        // A remembered folder that is gone gives way to Documents.
        fs::remove_all(homePath() / "statements");
        QCOMPARE(runPanel(runOpen(openA), shown, std::nullopt), std::nullopt);
        QCOMPARE(shown.folder, below("Documents"));
    }
};

TALLYFOLD_VIEW_TEST_MAIN(FileDialogPanelsTests)
#include "FileDialogPanelsTests.moc"
