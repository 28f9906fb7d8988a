/*
 * Checks how a file panel picks its starting folder and how PanelFolders keeps the last folder for
 * each purpose. The first case builds a temporary home holding chosen folders, and sometimes a
 * file named Documents, then asks startFolder to choose among the last-used path, Documents and
 * home. The second case records file paths per purpose and reads back their parent folders.
 */
#include "ViewTestSupport.h"
#include "Views/Window/PanelFolders.h"

#include <QApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

using namespace tallyfold;
namespace fs = std::filesystem;

class PanelFoldersTests : public QObject {
    Q_OBJECT

  private slots:
    // Which folders exist in a temporary home, and where a panel then starts.
    void theLastUsedFolderComesFirstThenDocumentsThenHome_data() {
        QTest::addColumn<QString>("lastUsed");      // below home; empty: none used yet
        QTest::addColumn<QStringList>("folders");   // made below home
        QTest::addColumn<bool>("documentsIsAFile"); // a file where Documents would be
        QTest::addColumn<QString>("expected");      // below home; empty: home itself
        // The preference runs from the last-used folder, if it still exists, to Documents, if it
        // exists, to home.
        QTest::newRow("nothing used, no Documents") << "" << QStringList{} << false << "";
        QTest::newRow("nothing used, Documents") << "" << QStringList{"Documents"} << false << "Documents";
        QTest::newRow("last used there")
            << "statements" << QStringList{"Documents", "statements"} << false << "statements";
        QTest::newRow("last used there, no Documents")
            << "statements" << QStringList{"statements"} << false << "statements";
        // The last-used folder no longer exists, so the choice falls back to Documents.
        QTest::newRow("last used gone") << "statements" << QStringList{"Documents"} << false << "Documents";
        QTest::newRow("last used and Documents gone") << "statements" << QStringList{} << false << "";
        // A file named Documents is not a folder, so home is chosen.
        QTest::newRow("Documents is a file") << "" << QStringList{} << true << "";
    }
    void theLastUsedFolderComesFirstThenDocumentsThenHome() {
        QFETCH(QString, lastUsed);
        QFETCH(QStringList, folders);
        QFETCH(bool, documentsIsAFile);
        QFETCH(QString, expected);
        // The temporary home and everything made in it are removed when the test ends.
        QTemporaryDir temporaryHome;
        QVERIFY(temporaryHome.isValid());
        const fs::path home = fs::path(temporaryHome.path().toStdString());
        for (const QString& name : folders) {
            fs::create_directory(home / name.toStdString());
        }
        if (documentsIsAFile) {
            std::ofstream(home / "Documents") << "not a folder";
        }
        // An empty lastUsed means no folder has been used yet, so nullopt is passed.
        const std::optional<fs::path> last =
            lastUsed.isEmpty() ? std::nullopt : std::optional(home / lastUsed.toStdString());
        const fs::path chosen = startFolder(last, home / "Documents", home);
        // Compares the paths as strings so a failure prints readable paths.
        QCOMPARE(
            QString::fromStdString(chosen.string()),
            QString::fromStdString((expected.isEmpty() ? home : home / expected.toStdString()).string()));
    }

    void eachPurposeRemembersTheFolderOfItsLastFile() {
        PanelFolders folders;
        QVERIFY(!folders.lastUsed(PanelPurpose::sourceA));
        // Each purpose keeps the folder of the last file it was given. The April path replaces
        // March's, exports stays separate, and sourceB, never given a file, stays empty.
        folders.remember(PanelPurpose::sourceA, "/data/processor/march.csv");
        folders.remember(PanelPurpose::exports, "/data/out/Tallyfold_Report_2026-03-31.csv");
        folders.remember(PanelPurpose::sourceA, "/data/processor/april.csv");
        QCOMPARE(folders.lastUsed(PanelPurpose::sourceA), std::optional<fs::path>("/data/processor"));
        QCOMPARE(folders.lastUsed(PanelPurpose::exports), std::optional<fs::path>("/data/out"));
        QVERIFY(!folders.lastUsed(PanelPurpose::sourceB));
    }
};

TALLYFOLD_VIEW_TEST_MAIN(PanelFoldersTests)
#include "PanelFoldersTests.moc"
