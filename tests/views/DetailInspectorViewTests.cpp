/*
 * Drives a DetailInspectorView over a ReviewWorld's AppState and checks what it shows for the
 * selected match group. It covers the placeholder when no valid group is selected, the
 * integer-cents breakdown with fees and variance, the header's kind, confidence and status, and
 * the record cards and reason chips. It also exercises the approve, reject and unlink buttons.
 * Each test builds an Inspector, which owns the world and a shown view bound to its state, then
 * selects a group by index through AppState. The details widget comes and goes with the selection,
 * so lookups go through details() after each select. Widgets are found by object name, so those
 * names are part of what is tested.
 */
#include "ReviewFixtures.h"
#include "TestDoubles.h"
#include "ViewTestSupport.h"
#include "Views/Inspector/DetailInspectorView.h"
#include "Views/Kit/Colours.h"
#include "Views/Kit/Label.h"
#include "Views/Kit/Pill.h"
#include "Views/Kit/Placeholder.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

using namespace tallyfold;
using testing::pairGroup;
using testing::record;
using testing::ReviewWorld;

namespace {

QString labelText(const QWidget& parent, const QString& name) {
    const auto* label = parent.findChild<QLabel*>(name);
    return label != nullptr ? label->text() : QStringLiteral("<none>");
}

// The amount of the breakdown row with this label, or nothing without that row.
QString breakdownAmount(const QWidget& details, const QString& rowLabel) {
    // Each breakdown row is a widget named after its label, with its amount in a child label named
    // "amount". The empty QString for a missing row is what the "no fees" data rows expect for
    // Processing Fees.
    const auto* row = details.findChild<QWidget*>(rowLabel);
    return row != nullptr ? labelText(*row, QStringLiteral("amount")) : QString();
}

// review is declared before view, so it is constructed first and view can bind to *review.state.
// In the reverse order the view would be built against an unconstructed state.
struct Inspector {
    // The view is sized and shown so that isVisible checks on its children can pass, since a child
    // of a hidden window is never visible.
    explicit Inspector(ReconciliationResult result = testing::reviewResult()) : review(std::move(result)) {
        view.resize(340, 700);
        view.show();
    }
    AppState& state() { return *review.state; }
    // The index goes unchecked into the current result's matches, so it must be in range. After a
    // reject removes a group, later indices refer to the shifted list.
    void select(std::size_t group) { state().setSelectedMatchID(state().result()->matches[group].id); }
    // Dereferences without a check, so call it only while a valid group is selected; details() is
    // null while the placeholder shows.
    QWidget& details() { return *view.details(); }
    // Tests use a null result to check which review actions the details offer. It needs details to
    // exist, as view.details() is dereferenced.
    QPushButton* button(const char* name) {
        return view.details()->findChild<QPushButton*>(QLatin1String(name));
    }

    ReviewWorld review;
    DetailInspectorView view{*review.state};
};

// A result holding only this group lets a test control every amount; the group is always at index
// 0.
ReconciliationResult singleGroup(MatchGroup group) {
    ReconciliationResult result;
    result.matches.push_back(std::move(group));
    return result;
}

} // namespace

class DetailInspectorViewTests : public QObject {
    Q_OBJECT

  private slots:
    void withoutAGroupThePlaceholderShows() {
        Inspector inspector;
        QVERIFY(inspector.view.details() == nullptr);
        QCOMPARE(inspector.view.placeholder()->title(), QStringLiteral("Select a Match Group"));
        QCOMPARE(inspector.view.placeholder()->description(),
                 QStringLiteral(
                     "Inspect exact integer-cents totals, fee adjustments, reason chips, and approve or "
                     "unlink matches."));
        // Selecting an existing group replaces the placeholder with a details widget.
        inspector.select(0);
        QVERIFY(inspector.view.details() != nullptr);
        inspector.state().setSelectedMatchID(Uuid::random()); // names no group of the result
        QVERIFY(inspector.view.details() == nullptr);
        // The placeholder is visible again because the Inspector constructor showed the view.
        QVERIFY(inspector.view.placeholder()->isVisible());
    }

    // Amounts are cents. The A record is always 49000 gross with the given fee, so its net is
    // 49000 - fee, and the variance is that net minus the B amount. A zero variance is teal; any
    // other variance is orange.
    void theBreakdownShowsFeesAndVarianceAsTheyAre_data() {
        QTest::addColumn<qint64>("fee");
        QTest::addColumn<qint64>("bAmount");
        QTest::addColumn<QString>("feesRow");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("variance");
        QTest::addColumn<int>("varianceTint");
        QTest::addColumn<QString>("rawDelta");
        // A zero fee leaves no Processing Fees row, so the net equals the gross, $490.00.
        QTest::newRow("no fees, variance 0")
            << qint64(0) << qint64(49000) << QString() << "$490.00"
            << "$0.00" << static_cast<int>(style::Tint::teal) << QStringLiteral("0\u00A2");
        QTest::newRow("fees 1451, variance 0")
            << qint64(1451) << qint64(47549) << "-$14.51"
            << "$475.49"
            << "$0.00" << static_cast<int>(style::Tint::teal) << QStringLiteral("0\u00A2");
        // A net of 49000 - 1451 = 47549 against a B amount of 47799 gives 47549 - 47799 = -250
        // cents, shown as -$2.50 and -250¢.
        QTest::newRow("fees 1451, variance -250")
            << qint64(1451) << qint64(47799) << "-$14.51"
            << "$475.49"
            << "-$2.50" << static_cast<int>(style::Tint::orange) << QStringLiteral("-250\u00A2");
        // A net of 49000 against 48999 is +1 cent: the formatted variance carries an explicit
        // plus, while the raw delta reads 1¢ with no sign.
        QTest::newRow("variance +1") << qint64(0) << qint64(48999) << QString() << "$490.00"
                                     << "+$0.01" << static_cast<int>(style::Tint::orange)
                                     << QStringLiteral("1\u00A2");
    }
    void theBreakdownShowsFeesAndVarianceAsTheyAre() {
        QFETCH(qint64, fee);
        QFETCH(qint64, bAmount);
        QFETCH(QString, feesRow);
        QFETCH(QString, net);
        QFETCH(QString, variance);
        QFETCH(int, varianceTint);
        QFETCH(QString, rawDelta);
        // Between data rows only the A fee and the B amount change; every other record argument
        // stays fixed.
        Inspector inspector(
            singleGroup(testing::pairGroup(record(49000, "Invoice", 20500, 2, SourceSide::sourceA, fee),
                                           record(bAmount, "Deposit", 20500, 3, SourceSide::sourceB))));
        inspector.select(0);
        QWidget& details = inspector.details();
        QCOMPARE(breakdownAmount(details, QStringLiteral("Source A Gross")), QStringLiteral("$490.00"));
        QCOMPARE(breakdownAmount(details, QStringLiteral("Processing Fees")), feesRow);
        QCOMPARE(breakdownAmount(details, QStringLiteral("Source A Net")), net);
        QCOMPARE(labelText(details, QStringLiteral("varianceAmount")), variance);
        // The data table stores the tint as int, so the cast restores the enum for comparison with
        // the label's tint().
        QCOMPARE(details.findChild<style::Label*>(QStringLiteral("varianceAmount"))->tint(),
                 static_cast<style::Tint>(varianceTint));
        QCOMPARE(labelText(details, QStringLiteral("rawDelta")), rawDelta);
    }

    void aNewCurrencySymbolChangesEveryAmountButNotTheRawDelta() {
        Inspector inspector;
        inspector.select(1); // batched, with fees and a variance of -250
        // The symbol changes after selection, so the already shown details must re-render with it.
        inspector.state().setCurrencySymbol("\u00A3");
        QWidget& details = inspector.details();
        // Group 1 has fees, so all four rows exist here and each amount must carry the new symbol.
        for (const char* row : {"Source A Gross", "Processing Fees", "Source A Net", "Source B Settled"}) {
            QVERIFY2(breakdownAmount(details, QLatin1String(row)).contains(QStringLiteral("\u00A3")), row);
        }
        // The minus sign stays ahead of the symbol.
        QCOMPARE(labelText(details, QStringLiteral("varianceAmount")), QStringLiteral("-\u00A32.50"));
        // The raw delta is plain cents with a cent sign, so the currency symbol never reaches it.
        QCOMPARE(labelText(details, QStringLiteral("rawDelta")), QStringLiteral("-250\u00A2"));
        // Record cards show their own net and fee labels; every one of them must also switch
        // symbols.
        for (QLabel* amount : details.findChildren<QLabel*>(QStringLiteral("net"))) {
            QVERIFY2(amount->text().startsWith(QStringLiteral("\u00A3")), qPrintable(amount->text()));
        }
        for (QLabel* fee : details.findChildren<QLabel*>(QStringLiteral("fee"))) {
            QVERIFY2(fee->text().startsWith(QStringLiteral("Fee: \u00A3")), qPrintable(fee->text()));
        }
    }

    // Indices refer to groups of the default review result. Confidence shows as a whole percent,
    // with 0.625 shown as 63% and 0.994 as 99%.
    void theHeaderNamesKindConfidenceAndStatus_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("confidence");
        QTest::addColumn<QString>("status");
        QTest::newRow("exact") << 0 << "1:1 Exact"
                               << "100% conf."
                               << "Matched";
        QTest::newRow("batched") << 1 << "1:N Batched"
                                 << "98% conf."
                                 << "Matched";
        QTest::newRow("fuzzy 0.625") << 2 << "Fuzzy Review"
                                     << "63% conf."
                                     << "Needs Review";
        QTest::newRow("fuzzy 0.994") << 3 << "Fuzzy Review"
                                     << "99% conf."
                                     << "Needs Review";
        QTest::newRow("manual") << 4 << "Manual"
                                << "100% conf."
                                << "Approved";
    }
    void theHeaderNamesKindConfidenceAndStatus() {
        QFETCH(int, group);
        QFETCH(QString, kind);
        QFETCH(QString, confidence);
        QFETCH(QString, status);
        Inspector inspector;
        inspector.select(static_cast<std::size_t>(group));
        QWidget& details = inspector.details();
        QCOMPARE(labelText(details, QStringLiteral("kindTitle")), kind);
        QCOMPARE(details.findChild<style::Pill*>(QStringLiteral("confidencePill"))->text(), confidence);
        // Collects the status line's labels in child order: the first must be the ratio and the
        // last the status text.
        QStringList facts;
        for (QLabel* fact :
             details.findChild<QWidget*>(QStringLiteral("statusLine"))->findChildren<QLabel*>()) {
            facts << fact->text();
        }
        QCOMPARE(facts.last(), status);
        QVERIFY(facts.first().startsWith(QStringLiteral("Ratio: ")));
        // Approve and reject appear only on a group that needs review; unlink appears only on a
        // matched or approved one.
        const bool pending = status == QStringLiteral("Needs Review");
        QCOMPARE(inspector.button("approveButton") != nullptr, pending);
        QCOMPARE(inspector.button("rejectButton") != nullptr, pending);
        QCOMPARE(inspector.button("unlinkButton") != nullptr, !pending);
    }

    // The first A record has an empty description, std::nullopt where the others pass 20500, and
    // no fee or reference. The second has fee 88 and reference "ch_9".
    void recordCardsShowOnlyWhatTheRecordHas() {
        Inspector inspector(
            singleGroup(MatchGroup(Uuid::random(), MatchKind::batchedOneToN, MatchStatus::matched,
                                   {record(1000, "", std::nullopt, 5),
                                    record(2000, "Card sale", 20500, 6, SourceSide::sourceA, 88, "ch_9")},
                                   {record(2912, "Payout", 20501, 9, SourceSide::sourceB)}, true, 0.98, {})));
        inspector.select(0);
        const QList<QWidget*> cards =
            inspector.details().findChildren<QWidget*>(QStringLiteral("recordCard"));
        // Two A cards plus one B card, in that order.
        QCOMPARE(cards.size(), 3);
        // With only a row number the position text keeps its trailing separator.
        QCOMPARE(labelText(*cards[0], QStringLiteral("position")), QStringLiteral("Row #5 \u00B7 "));
        QCOMPARE(labelText(*cards[0], QStringLiteral("description")), QStringLiteral("<none>"));
        QCOMPARE(labelText(*cards[0], QStringLiteral("reference")), QStringLiteral("<none>"));
        QCOMPARE(labelText(*cards[0], QStringLiteral("fee")), QStringLiteral("<none>"));
        QCOMPARE(labelText(*cards[1], QStringLiteral("reference")), QStringLiteral("Ref: ch_9"));
        QCOMPARE(labelText(*cards[1], QStringLiteral("fee")), QStringLiteral("Fee: $0.88"));
        // The net is gross minus fee: 2000 - 88 = 1912 cents, shown as $19.12.
        QCOMPARE(labelText(*cards[1], QStringLiteral("net")), QStringLiteral("$19.12"));
        // Without reasons the section keeps its title and shows no chips.
        QVERIFY(inspector.details().findChildren<QLabel*>(QStringLiteral("reasonChip")).isEmpty());
        // The summary counts the A records and names the single B record's description.
        QCOMPARE(labelText(inspector.details(), QStringLiteral("summary")),
                 QStringLiteral("2 items \u2192 Payout"));
    }

    // A long description takes two lines at most, the second ending in an
    // ellipsis; the whole text stays its tooltip. A short one shows whole.
    void aDescriptionShowsInTwoLinesAtMost() {
        // The text is far longer than two lines at the 340-pixel width.
        const QString longText = QStringLiteral(
            "Quarterly enterprise licence renewal for the northern region including support, training "
            "and the onboarding of three new subsidiaries with their own billing contacts");
        Inspector inspector(singleGroup(pairGroup(record(1000, longText.toStdString()),
                                                  record(1000, "Wire in", 20500, 3, SourceSide::sourceB))));
        inspector.select(0);
        // Lets pending layout and resize events run, so the label has its final width before its
        // text is read.
        QApplication::processEvents();
        const QList<QLabel*> descriptions =
            inspector.details().findChildren<QLabel*>(QStringLiteral("description"));
        QCOMPARE(descriptions.size(), 2);
        // The label text holds at most two lines separated by '\n'. The first must be a prefix of
        // the full text and the second ends in U+2026.
        const QStringList lines = descriptions[0]->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[1].endsWith(QChar(0x2026)));
        QVERIFY(longText.startsWith(lines[0]));
        QCOMPARE(descriptions[0]->toolTip(), longText);
        // The label must also be tall enough to show both lines.
        QVERIFY(descriptions[0]->height() >= 2 * QFontMetrics(descriptions[0]->font()).lineSpacing());
        // A description that fits is shown unchanged.
        QCOMPARE(descriptions[1]->text(), QStringLiteral("Wire in"));
    }

    // A reference that fits shows whole; a long processor id is shortened in
    // the middle, and the pane keeps its width: nothing runs off its edge.
    void referencesShowWholeOrShortenedInTheMiddle_data() {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("whole");
        // Short references like these must fit whole at the narrow width.
        for (const char* reference : {"po_fx_91", "ch_3Qx81A", "ach_aws_03", "card_lin_03", "R-1"}) {
            QTest::newRow(reference) << QString::fromLatin1(reference) << true;
        }
        QTest::newRow("processor id") << QStringLiteral("ch_5DH0Jhjj2MYcdXKvkxZ4SiDA9qLmPw") << false;
    }
    void referencesShowWholeOrShortenedInTheMiddle() {
        QFETCH(QString, reference);
        QFETCH(bool, whole);
        Inspector inspector(singleGroup(
            pairGroup(record(1000, "Card sale", 20500, 2, SourceSide::sourceA, 2999, reference.toStdString()),
                      record(1000, "Wire in", 20500, 3, SourceSide::sourceB))));
        // Narrower than the default 340, so the long processor id cannot fit whole.
        inspector.view.resize(280, 700);
        inspector.select(0);
        QApplication::processEvents();
        auto* scroller = inspector.view.findChild<QScrollArea*>();
        // The details must never outgrow the scroll viewport, so a long reference cannot widen the
        // pane.
        QVERIFY(inspector.details().width() <= scroller->viewport()->width());
        auto* label = inspector.details().findChild<QLabel*>(QStringLiteral("reference"));
        QCOMPARE(label->toolTip(), QStringLiteral("Ref: ") + reference);
        // Exactly one holds: the text is whole, or it carries an ellipsis, while the tooltip keeps
        // the full text.
        QCOMPARE(label->text() == QStringLiteral("Ref: ") + reference, whole);
        QCOMPARE(label->text().contains(QChar(0x2026)), !whole);
        // Fee 2999 cents reads $29.99, checking the fee label beside the reference.
        QCOMPARE(labelText(inspector.details(), QStringLiteral("fee")), QStringLiteral("Fee: $29.99"));
    }

    void reasonsBecomeChipsInOrder() {
        Inspector inspector;
        inspector.select(1);
        QStringList chips;
        for (QLabel* chip : inspector.details().findChildren<QLabel*>(QStringLiteral("reasonChip"))) {
            chips << chip->text();
        }
        // Chips follow the order of the group's reasons.
        QCOMPARE(chips, (QStringList{"Batch of 2", "Same day"}));
    }

    void reviewButtonsActOnTheShownGroup() {
        Inspector inspector;
        AppState& state = inspector.state();
        // Group 2 is a fuzzy group that needs review, so approve is offered.
        inspector.select(2);
        const Uuid pending = state.result()->matches[2].id;
        QTest::mouseClick(inspector.button("approveButton"), Qt::LeftButton);
        QCOMPARE(state.result()->matches[2].status, MatchStatus::approved);
        // Approving keeps the selection on the same group.
        QCOMPARE(state.selectedMatchID(), pending);
        QVERIFY(inspector.button("unlinkButton") != nullptr); // approved now

        // Group 3 also needs review, so reject is offered.
        inspector.select(3);
        const std::size_t groups = state.result()->matches.size();
        QTest::mouseClick(inspector.button("rejectButton"), Qt::LeftButton);
        QCOMPARE(state.result()->matches.size(), groups - 1);
        // Rejecting returns the group's A rows to unmatchedA, which then holds 3 records in this
        // fixture.
        QCOMPARE(state.result()->unmatchedA.size(), 3u);
        // The selection moved to the first group, which is shown.
        QCOMPARE(state.selectedMatchID(), state.result()->matches[0].id);
        QCOMPARE(labelText(inspector.details(), QStringLiteral("kindTitle")), QStringLiteral("1:1 Exact"));

        // Group 0 is now shown and is matched, so unlink is offered and removes one more group.
        QTest::mouseClick(inspector.button("unlinkButton"), Qt::LeftButton);
        QCOMPARE(state.result()->matches.size(), groups - 2);
        // The toast checked here follows the unlink, and its text uses the rejection wording.
        QCOMPARE(state.toastMessage(),
                 std::optional<std::string>("Rejected match \u2014 rows returned to Unmatched"));
    }
};

// The macro supplies main for this class, and the moc include adds the meta-object code for a
// Q_OBJECT class defined in a .cpp file.
TALLYFOLD_VIEW_TEST_MAIN(DetailInspectorViewTests)
#include "DetailInspectorViewTests.moc"
