/*
 * Tests for TemplateStore, which keeps each template as a JSON file named from a stem of its name,
 * the first six characters of its id and the .tallyfold.json suffix. makeTemplate builds one fixed
 * template whose name, id and creation time can vary, and fileNames lists a folder in sorted order
 * so results do not depend on directory order. The tests cover creating the folder on the first
 * load rather than in the constructor, the data-home default, and replacing and renaming. They
 * also cover the newest-first order of loadAll, deletion by id, the turning of names into stems,
 * export and import, and files that are not templates.
 */
#include "Models/FileError.h"
#include "Models/Iso8601.h"
#include "Models/TemplateCoding.h"
#include "Models/UnicodeText.h"
#include "Services/TemplateStore.h"
#include "support/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyfold {
namespace {

namespace fs = std::filesystem;
using std::chrono::minutes;

// The id and time are dereferenced without a check, so every caller must pass text that
// Uuid::fromText and Iso8601::parse accept.
TallyfoldTemplate makeTemplate(std::string name, std::string_view id = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F",
                               std::string_view createdAt = "2026-03-31T18:45:00Z") {
    return TallyfoldTemplate{
        .id = *Uuid::fromText(id),
        .name = std::move(name),
        .presetA = SourcePreset::stripePayouts,
        .presetB = SourcePreset::mercuryBank,
        .mappingA = {.dateColumn = 0, .amountColumn = 2, .feeColumn = 3},
        .mappingB = {.amountColumn = 1, .invertAmountSign = true},
        .rules = MatchingRules(),
        .createdAt = *Iso8601::parse(createdAt),
    };
}

void writeText(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Sorted because directory_iterator visits entries in no specified order.
std::vector<std::string> fileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> namesOf(const std::vector<TallyfoldTemplate>& templates) {
    std::vector<std::string> names;
    for (const auto& t : templates) {
        names.push_back(t.name);
    }
    return names;
}

class TemplateStoreTest : public ::testing::Test {
  protected:
    TemporaryFolder temporary_{"tallyfold-store"};
    const fs::path& root_ = temporary_.path();
    // A subfolder that does not exist until a store call creates it.
    const fs::path folder_ = root_ / "Templates";
};

TEST_F(TemplateStoreTest, MissingFolderIsCreatedByTheFirstLoadNotByTheStore) {
    const fs::path nested = root_ / "Tallyfold" / "Templates";
    const TemplateStore store(nested);
    EXPECT_EQ(store.directoryURL(), nested);
    // Constructing the store leaves the disk untouched; only loadAll creates the folder.
    EXPECT_FALSE(fs::exists(nested));
    EXPECT_TRUE(store.loadAll().empty());
    EXPECT_TRUE(fs::is_directory(nested));
}

TEST_F(TemplateStoreTest, WithoutAFolderTheStoreUsesTheDataHome) {
    ::setenv("XDG_DATA_HOME", root_.c_str(), 1);
    const TemplateStore store;
    EXPECT_EQ(store.directoryURL(), root_ / "Tallyfold" / "Templates");
    store.save(makeTemplate("March close"));
    EXPECT_TRUE(fs::exists(root_ / "Tallyfold" / "Templates" / "March-close-E621E1.tallyfold.json"));
}

TEST_F(TemplateStoreTest, SavedTemplateLoadsBackUnderItsNameStemAndIdDigits) {
    const TemplateStore store(folder_);
    const TallyfoldTemplate original = makeTemplate("March close");
    const fs::path file = store.save(original);
    // "March close" gives the stem March-close, and the id E621E1F8-… contributes E621E1.
    EXPECT_EQ(file, folder_ / "March-close-E621E1.tallyfold.json");
    EXPECT_EQ(store.loadAll(), std::vector{original});
}

TEST_F(TemplateStoreTest, SavingAgainUnderTheSameNameReplacesTheFile) {
    const TemplateStore store(folder_);
    TallyfoldTemplate t = makeTemplate("March close");
    store.save(t);
    t.rules.dateToleranceDays = 1;
    store.save(t);
    // The same name and id map to the same file, so the second save overwrites it instead of
    // adding one.
    EXPECT_EQ(fileNames(folder_), std::vector<std::string>{"March-close-E621E1.tallyfold.json"});
    EXPECT_EQ(store.loadAll(), std::vector{t});
}

TEST_F(TemplateStoreTest, FractionalSecondsAreDroppedOnSave) {
    const TemplateStore store(folder_);
    TallyfoldTemplate t = makeTemplate("Precise");
    const auto wholeSecond = t.createdAt;
    // Adding 999 ms and getting the whole second back shows that saving truncates the fraction
    // rather than rounding it up.
    t.createdAt += std::chrono::milliseconds(999);
    store.save(t);
    EXPECT_EQ(store.loadAll().at(0).createdAt, wholeSecond);
}

TEST_F(TemplateStoreTest, NewestFirstAndEqualTimesInFileNameOrder) {
    const TemplateStore store(folder_);
    // Saved in an order that differs from the file-name order on purpose.
    store.save(makeTemplate("Charlie", "33333333-0000-4000-8000-000000000000"));
    store.save(makeTemplate("Alpha", "11111111-0000-4000-8000-000000000000"));
    store.save(makeTemplate("Later", "44444444-0000-4000-8000-000000000000", "2026-03-31T18:46:00Z"));
    store.save(makeTemplate("Bravo", "22222222-0000-4000-8000-000000000000"));
    // Later has the newest time and comes first; the other three share one time and follow
    // file-name order, not save order, which was Charlie, Alpha, Bravo.
    EXPECT_EQ(namesOf(store.loadAll()), (std::vector<std::string>{"Later", "Alpha", "Bravo", "Charlie"}));
}

TEST_F(TemplateStoreTest, RenamedTemplateKeepsBothFilesUntilDeleted) {
    const TemplateStore store(folder_);
    TallyfoldTemplate t = makeTemplate("March close");
    store.save(t);
    t.name = "April close";
    store.save(t);
    EXPECT_EQ(fileNames(folder_), (std::vector<std::string>{"April-close-E621E1.tallyfold.json",
                                                            "March-close-E621E1.tallyfold.json"}));
    const auto loaded = store.loadAll();
    ASSERT_EQ(loaded.size(), 2u);
    // Deleting through the old copy removes the renamed one too: deletion goes by id.
    store.deleteTemplate(loaded.back());
    EXPECT_TRUE(fileNames(folder_).empty());
}

TEST_F(TemplateStoreTest, DeleteRemovesHiddenCopiesButNeverAnotherTemplatesFile) {
    const TemplateStore store(folder_);
    const TallyfoldTemplate mine = makeTemplate("Mine", "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    // The same six leading digits, a different template.
    const TallyfoldTemplate other = makeTemplate("Other", "E621E1AA-0000-4000-8000-000000000000");
    store.save(mine);
    store.save(other);
    // Hidden copies are not listed but are this template's files all the same.
    writeText(folder_ / ".Mine-E621E1.tallyfold.json", TemplateCoding::encode(mine));
    // This file shares the six id characters but cannot be decoded, so deletion leaves it; only
    // files that decode to this id are removed, and notes.json lacks the suffix altogether.
    writeText(folder_ / "Damaged-E621E1.tallyfold.json", "{ not json");
    writeText(folder_ / "notes.json", "{}");
    // The hidden copy is not listed, and the damaged file and notes.json are skipped, so only the
    // two saved templates load.
    EXPECT_EQ(namesOf(store.loadAll()), (std::vector<std::string>{"Mine", "Other"}));

    store.deleteTemplate(mine);
    EXPECT_EQ(fileNames(folder_), (std::vector<std::string>{"Damaged-E621E1.tallyfold.json",
                                                            "Other-E621E1.tallyfold.json", "notes.json"}));
    EXPECT_EQ(store.loadAll(), std::vector{other});
}

TEST_F(TemplateStoreTest, DeleteInAMissingFolderDoesNothing) {
    const TemplateStore store(folder_);
    store.deleteTemplate(makeTemplate("Gone"));
    // Deleting in a folder that does not exist must not create it.
    EXPECT_FALSE(fs::exists(folder_));
}

struct StemCase {
    std::string name;
    std::string stem;
};

TEST_F(TemplateStoreTest, NamesBecomeFileNameStems) {
    const std::string sixtyLetters(60, 'x');
    std::string accentedLetters; // 45 letters each followed by a combining acute accent
    for (int i = 0; i < 45; ++i) {
        accentedLetters += "e\u0301";
    }
    // Traced from the rows: each scalar that is not a letter, number, mark, underscore or hyphen
    // becomes one hyphen. A space, an arrow and a space thus give three hyphens. Outer blanks and
    // hyphens are trimmed, and an empty result becomes template. The stem is then cut to 40 whole
    // characters, which can leave a trailing hyphen, and each accented e counts as one character
    // of three bytes, giving 120 bytes.
    const StemCase cases[] = {
        {"Stripe \u2194 Mercury (March)", "Stripe---Mercury--March"},
        {"Caf\u00E9 2026", "Caf\u00E9-2026"},
        {"***", "template"},
        {"", "template"},
        {sixtyLetters, sixtyLetters.substr(0, 40)},
        {"  under_score-dash  ", "under_score-dash"},
        {"a/b\\c:d.e", "a-b-c-d-e"},
        {"\u65E5\u672C\u8A9E \u30C6\u30B9\u30C8", "\u65E5\u672C\u8A9E-\u30C6\u30B9\u30C8"},
        {"Q1 \U0001F680 close", "Q1---close"},          // one emoji scalar, one hyphen
        {"\U0001F1E9\U0001F1EA Payouts", "Payouts"},    // a flag is two scalars
        {"\u0661\u0662 \u2167", "\u0661\u0662-\u2167"}, // Arabic-Indic digits, a Roman numeral
        {std::string("bad\xFF"
                     "byte"),
         "bad-byte"},
        {std::string(39, 'y') + " tail", std::string(39, 'y') + "-"}, // the cut comes after trimming
        {accentedLetters, accentedLetters.substr(0, 40 * 3)},
    };
    const TemplateStore store(folder_);
    for (const StemCase& c : cases) {
        const fs::path file = store.save(makeTemplate(c.name));
        EXPECT_EQ(file.filename().string(), c.stem + "-E621E1.tallyfold.json") << c.name;
        // Removing each file keeps the folder empty, so one case's file cannot affect the next.
        fs::remove(file);
    }
}

TEST_F(TemplateStoreTest, NamesOfManyMarksStillGiveAWritableFileName) {
    std::string name;
    for (int i = 0; i < 40; ++i) {
        name += "a";
        for (int mark = 0; mark < 12; ++mark) {
            name += "\u0301";
        }
    }
    const TemplateStore store(folder_);
    const fs::path file = store.save(makeTemplate(name));
    const std::string stem = file.filename().string().substr(0, file.filename().string().find("-E621E1"));
    // Each character is an a plus twelve two-byte marks, 25 bytes, so 40 characters would make
    // 1000 bytes; the stem is held to 200 bytes of whole characters, at most eight.
    EXPECT_LE(stem.size(), 200u);
    EXPECT_EQ(stem, name.substr(0, stem.size()));
    EXPECT_EQ(unicode::graphemes(stem).size() * 25, stem.size()); // whole characters only
    // The stem is shortened but the full name survives inside the file.
    EXPECT_EQ(store.loadAll().at(0).name, name);
}

TEST_F(TemplateStoreTest, ExportAndImportUseTheSameFormOutsideTheFolder) {
    const TemplateStore store(folder_);
    const TallyfoldTemplate t = makeTemplate("Shared with a colleague");
    const fs::path outside = root_ / "handover.json";
    store.exportTemplate(t, outside);
    EXPECT_EQ(store.importTemplate(outside), t);
    // Export and import work on the given path only and never create the store's folder.
    EXPECT_FALSE(fs::exists(folder_));
    // Exporting into a folder that does not exist throws FileError.
    EXPECT_THROW(store.exportTemplate(t, root_ / "missing" / "x.json"), FileError);
}

TEST_F(TemplateStoreTest, SaveFailureNamesTheFile) {
    writeText(root_ / "not-a-folder", "");
    const TemplateStore store(root_ / "not-a-folder");
    try {
        store.save(makeTemplate("March close"));
        FAIL() << "saving into a file instead of a folder succeeded";
    } catch (const FileError& error) {
        // The message quotes the file name in curly quotation marks.
        EXPECT_NE(std::string(error.what()).find("\u201CMarch-close-E621E1.tallyfold.json\u201D"),
                  std::string::npos)
            << error.what();
    }
}

struct BadFile {
    std::string fileName;
    std::string expectedReason; // part of the import error's message
};

// Every kind of file that is not a template: loadAll skips it silently and
// leaves it on disk; importTemplate reports it naming the file.
TEST_F(TemplateStoreTest, FilesThatAreNotTemplatesAreSkippedAndReported) {
    fs::create_directories(folder_);
    std::string wrongType = TemplateCoding::encode(makeTemplate("Wrong type"));
    // 17 is the length of the text "maxBatchSize": 6, so this relies on encode writing exactly
    // that spacing; the number becomes a string of the wrong type.
    wrongType.replace(wrongType.find("\"maxBatchSize\": 6"), 17, "\"maxBatchSize\": \"6\"");
    writeText(folder_ / "Damaged.tallyfold.json", "{\"id\": \"E621E1F8-");
    writeText(folder_ / "WrongType.tallyfold.json", wrongType);
    // 200000 opening brackets exceed the decoder's nesting limit.
    writeText(folder_ / "Nested.tallyfold.json", std::string(200000, '['));
    writeText(folder_ / "Huge.tallyfold.json", "");
    // 100 MB is far above the 4 MB size limit the import reports.
    fs::resize_file(folder_ / "Huge.tallyfold.json", 100u * 1024 * 1024); // sparse: no real disk use
    fs::create_directory(folder_ / "Folder.tallyfold.json");
    // A link to a path that does not exist, so opening it fails with "No such file".
    fs::create_symlink(folder_ / "nowhere", folder_ / "Dangling.tallyfold.json");
    ASSERT_EQ(::mkfifo((folder_ / "Pipe.tallyfold.json").c_str(), 0600), 0);
    const TallyfoldTemplate good = makeTemplate("Good");
    writeText(folder_ / "Good.tallyfold.json", TemplateCoding::encode(good));

    const TemplateStore store(folder_);
    const auto before = fileNames(folder_);
    EXPECT_EQ(store.loadAll(), std::vector{good});
    // loadAll skips the bad files without deleting or renaming any of them.
    EXPECT_EQ(fileNames(folder_), before);

    const BadFile cases[] = {
        {"Damaged.tallyfold.json", "not valid JSON"},
        {"WrongType.tallyfold.json", "\"maxBatchSize\""},
        {"Nested.tallyfold.json", "nested too deeply"},
        {"Huge.tallyfold.json", "larger than 4 MB"},
        {"Folder.tallyfold.json", "folder"},
        {"Dangling.tallyfold.json", "No such file"},
        {"Pipe.tallyfold.json", "not a regular file"},
    };
    for (const BadFile& c : cases) {
        try {
            store.importTemplate(folder_ / c.fileName);
            ADD_FAILURE() << c.fileName << " was imported";
        } catch (const FileError& error) {
            const std::string message = error.what();
            // rfind with start position 0 tests whether the message begins with the given prefix.
            EXPECT_EQ(message.rfind("Could not read \u201C" + c.fileName + "\u201D: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.expectedReason), std::string::npos) << message;
        }
    }
}

} // namespace
} // namespace tallyfold
