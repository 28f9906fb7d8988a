/*
 * Builds a grid sheet from the symbol catalogue and hands it to the screenshot helper. It asserts
 * nothing; the output is meant to be looked at.
 */
#include "SymbolCatalogue.h"
#include "ViewTestSupport.h"
#include "Views/Kit/Label.h"
#include "Views/Kit/SymbolLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>

using namespace tallyfold;

// Every symbol at the sizes the windows use most, small and large, in its
// usual tint, with its name: one sheet to judge the artwork by eye.
class SymbolScreenshots : public QObject {
    Q_OBJECT

  private slots:
    void everySymbolInItsTint() {
        constexpr int columns = 3;
        QWidget sheet;
        // The background is filled so the window colour sits behind the symbols in the saved
        // images.
        sheet.setAutoFillBackground(true);
        // The sheet owns the layout, and through it every cell's widgets, so they all go when the
        // sheet goes out of scope.
        auto* grid = new QGridLayout(&sheet);
        grid->setContentsMargins(16, 16, 16, 16);
        grid->setHorizontalSpacing(28);
        grid->setVerticalSpacing(10);
        for (std::size_t i = 0; i < testing::kSymbolUses.size(); ++i) {
            const testing::SymbolUse& use = testing::kSymbolUses[i];
            auto* cell = new QHBoxLayout;
            cell->setSpacing(10);
            cell->addWidget(new style::SymbolLabel(use.symbol, 16, use.tint));
            cell->addWidget(new style::SymbolLabel(use.symbol, 32, use.tint));
            cell->addWidget(new style::Label(QString::fromLatin1(use.name),
                                             style::TextStyle::caption));
            cell->addStretch(1);
            // Entries fill the rows left to right, three per row: entry 7 lands in row 2, column
            // 1.
            grid->addLayout(cell, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
        }
        // The sheet is shown before saving so the layout has run and the widgets have real sizes.
        sheet.show();
        testing::saveScreenshots(sheet, QStringLiteral("symbols"));
    }
};

TALLYFOLD_VIEW_TEST_MAIN(SymbolScreenshots)
#include "SymbolScreenshots.moc"
