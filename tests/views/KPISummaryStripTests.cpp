/*
 * Tests the row of KPI tiles that summarises a reconciliation result. Most cases call kpiTiles
 * directly with a hand-built ReconciliationResult and check each tile's value, subtitle and tint
 * by its index. The last two build a KPISummaryStrip over an AppState from TestWorld. They check
 * that the strip redraws when the result, the currency symbol or a match changes, and that it
 * scrolls sideways under a plain wheel.
 */
#include "TestWorld.h"
#include "ViewTestSupport.h"
#include "Views/Window/KPISummaryStrip.h"

#include <QScrollBar>
#include <memory>

using namespace tallyfold;
using style::Tint;
using testing::pairGroup;
using testing::record;

// Lets QTest data columns hold Tint values, so rows can carry the expected tint.
Q_DECLARE_METATYPE(Tint)

namespace {

// A result of `matchedPairs` exact pairs out of `rowsA` + `rowsB` rows.
ReconciliationResult withRate(int matchedPairs, int rowsA, int rowsB) {
    // The row counts are set apart from the pairs, so any ratio can be posed: withRate(17, 20, 20)
    // gives 34 matched rows of 40.
    ReconciliationResult result;
    for (int i = 0; i < matchedPairs; ++i) {
        // Each pair holds one row from each side, so it adds two matched rows.
        result.matches.push_back(pairGroup(record(100), record(100, "", {}, 2, SourceSide::sourceB)));
    }
    result.sourceARowCount = rowsA;
    result.sourceBRowCount = rowsB;
    return result;
}

} // namespace

class KPISummaryStripTests : public QObject {
    Q_OBJECT

  private slots:
    void theMatchRateReadsOneDecimalAndItsTintFollowsTheFraction_data() {
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("rowsA");
        QTest::addColumn<int>("rowsB");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<Tint>("tint");
        // The rate is matched rows over rowsA + rowsB. With no rows it still reads 0.0% and is
        // orange.
        QTest::newRow("no rows") << 0 << 0 << 0 << "0.0%"
                                 << "0 of 0 rows" << Tint::orange;
        // Teal starts at exactly 0.85: 34 of 40 rows is teal.
        QTest::newRow("exactly 0.85") << 17 << 20 << 20 << "85.0%"
                                      << "34 of 40 rows" << Tint::teal;
        // 8498 of 10000 is 0.8498, which rounds to 85.0% in the text. The tint still reads the raw
        // fraction, so it stays orange.
        QTest::newRow("0.8499 reads 85.0% in orange") << 4249 << 5000 << 5000 << "85.0%"
                                                      << "8498 of 10000 rows" << Tint::orange;
        QTest::newRow("everything") << 3 << 3 << 3 << "100.0%"
                                    << "6 of 6 rows" << Tint::teal;
    }
    void theMatchRateReadsOneDecimalAndItsTintFollowsTheFraction() {
        QFETCH(int, pairs);
        QFETCH(int, rowsA);
        QFETCH(int, rowsB);
        QFETCH(QString, value);
        QFETCH(QString, subtitle);
        QFETCH(Tint, tint);
        // The tiles run in a fixed order, and index 0 is the match rate.
        const KPITile rate = kpiTiles(withRate(pairs, rowsA, rowsB), "$")[0];
        QCOMPARE(rate.title, QStringLiteral("Match Rate"));
        QCOMPARE(rate.value, value);
        QCOMPARE(rate.subtitle, subtitle);
        QCOMPARE(rate.tint, tint);
    }

    void anEmptyResultReadsZeroesWithBalancedTints() {
        ReconciliationResult empty;
        const auto tiles = kpiTiles(empty, "$");
        QCOMPARE(tiles[1].value, QStringLiteral("0"));
        QCOMPARE(tiles[2].value, QStringLiteral("0"));
        QCOMPARE(tiles[3].value, QStringLiteral("0"));
        QCOMPARE(tiles[3].subtitle, QStringLiteral("0 pending"));
        QCOMPARE(tiles[3].tint, Tint::secondary);
        QCOMPARE(tiles[4].value, QStringLiteral("0 / 0"));
        QCOMPARE(tiles[4].tint, Tint::teal);
        QCOMPARE(tiles[5].value, QStringLiteral("$0.00"));
        QCOMPARE(tiles[5].subtitle, QStringLiteral("0 ms \u00b7 0-drift cents"));
        QCOMPARE(tiles[5].tint, Tint::teal);
    }

    // Exact and manual pairs count together on tile 1, and batched pairs on tile 2. Fuzzy
    // candidates count on tile 3 whatever their status.
    void groupTilesCountTheirKindsAndFuzzyFollowsThePendingCount() {
        ReconciliationResult result;
        const auto a = record(100);
        const auto b = record(100, "", {}, 2, SourceSide::sourceB);
        result.matches.push_back(pairGroup(a, b, MatchKind::exactOneToOne));
        result.matches.push_back(pairGroup(a, b, MatchKind::manual));
        result.matches.push_back(pairGroup(a, b, MatchKind::batchedOneToN));
        // Only this pending fuzzy pair counts toward "1 pending", which turns tile 3 orange. With
        // none pending it is secondary.
        result.matches.push_back(pairGroup(a, b, MatchKind::fuzzyCandidate, MatchStatus::pendingReview));
        result.matches.push_back(pairGroup(a, b, MatchKind::fuzzyCandidate, MatchStatus::approved));
        // One unmatched B row and no unmatched A rows give "0 / 1", and any unmatched row turns
        // tile 4 red.
        result.unmatchedB.push_back(b);
        // 12.5 ms sits exactly halfway, so the subtitle reads "12", not "13".
        result.durationMs = 12.5;
        auto tiles = kpiTiles(result, "$");
        QCOMPARE(tiles[1].value, QStringLiteral("2"));
        QCOMPARE(tiles[2].value, QStringLiteral("1"));
        QCOMPARE(tiles[3].value, QStringLiteral("2"));
        QCOMPARE(tiles[3].subtitle, QStringLiteral("1 pending"));
        QCOMPARE(tiles[3].tint, Tint::orange);
        QCOMPARE(tiles[4].value, QStringLiteral("0 / 1"));
        QCOMPARE(tiles[4].tint, Tint::red);
        QCOMPARE(tiles[5].subtitle,
                 QStringLiteral("12 ms \u00b7 0-drift cents")); // printf rounds half to even
    }

    void theNetVarianceCarriesItsSign_data() {
        QTest::addColumn<qint64>("aCents");
        QTest::addColumn<qint64>("bCents");
        QTest::addColumn<QString>("value");
        QTest::addColumn<Tint>("tint");
        // The variance is A minus B: 150000 - 100 = 149900 cents, shown as +$1,499.00 with a
        // thousands separator. Any nonzero variance is primary, and zero is teal.
        QTest::newRow("A above B") << qint64(150000) << qint64(100) << "+$1,499.00" << Tint::primary;
        QTest::newRow("B above A") << qint64(100) << qint64(405) << "-$3.05" << Tint::primary;
        QTest::newRow("balanced") << qint64(777) << qint64(777) << "$0.00" << Tint::teal;
    }
    void theNetVarianceCarriesItsSign() {
        QFETCH(qint64, aCents);
        QFETCH(qint64, bCents);
        QFETCH(QString, value);
        QFETCH(Tint, tint);
        ReconciliationResult result;
        result.unmatchedA.push_back(record(aCents));
        result.unmatchedB.push_back(record(bCents, "", {}, 2, SourceSide::sourceB));
        const KPITile variance = kpiTiles(result, "$")[5];
        QCOMPARE(variance.value, value);
        QCOMPARE(variance.tint, tint);
    }

    void theStripFollowsTheResultAndTheCurrencyTouchesOnlyTheVariance() {
        testing::TestWorld world;
        auto state = world.makeState();
        // Two pairs over 2 + 3 rows: 4 of 5 rows gives 80.0%.
        ReconciliationResult result = withRate(2, 2, 3);
        result.unmatchedB.push_back(record(-1234, "", {}, 2, SourceSide::sourceB));
        state->setResult(result);
        KPISummaryStrip strip(*state);
        const auto dollars = strip.shown();
        // The strip shows titles in capitals, unlike the plain kpiTiles titles.
        QCOMPARE(dollars[0].title, QStringLiteral("MATCH RATE"));
        QCOMPARE(dollars[0].value, QStringLiteral("80.0%"));
        // No unmatched A rows minus the unmatched B row of -1234 cents gives +1234, so +$12.34.
        QCOMPARE(dollars[5].value, QStringLiteral("+$12.34"));

        // After this change, only tile 5, the variance, may differ.
        state->setCurrencySymbol("\u00a5");
        const auto yen = strip.shown();
        for (std::size_t i = 0; i < 5; ++i) {
            QCOMPARE(yen[i].value, dollars[i].value);
            QCOMPARE(yen[i].subtitle, dollars[i].subtitle);
        }
        QCOMPARE(yen[5].value, QStringLiteral("+\u00a512.34"));

        // Rejecting one pair leaves 2 of 5 rows, so 40.0%, and the strip picks it up with no
        // explicit refresh.
        state->rejectMatch(state->result()->matches[0].id);
        QCOMPARE(strip.shown()[0].value, QStringLiteral("40.0%"));
    }

    void aNarrowStripScrollsSidewaysWithoutScrollBars() {
        testing::TestWorld world;
        auto state = world.makeState();
        state->setResult(withRate(1, 1, 1));
        KPISummaryStrip strip(*state);
        // At 400 pixels wide the tiles overflow, so the hidden scroll bar gets a positive range.
        strip.resize(400, strip.height());
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        QCOMPARE(strip.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(strip.horizontalScrollBar()->maximum() > 0);
        // The wheel turns only vertically (-240), yet sending it to the viewport must move the
        // horizontal bar.
        QWheelEvent wheel(QPointF(10, 10), strip.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -240),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(strip.viewport(), &wheel);
        QVERIFY(strip.horizontalScrollBar()->value() > 0);
    }
};

TALLYFOLD_VIEW_TEST_MAIN(KPISummaryStripTests)
#include "KPISummaryStripTests.moc"
