#pragma once

#include "Models/SourceSide.h"

#include <QWidget>

class QComboBox;

namespace tallyfold {

class AppState;
class ColumnMappingSection;
class DropZone;
class SymbolButton;

// One source of the configuration rail: its title and open button, the drop
// zone, the preset menu and, once a file is loaded, the column mapping.
class SourceCardView : public QWidget {
    Q_OBJECT
  public:
    SourceCardView(AppState& state, SourceSide side, QWidget* parent = nullptr);

    SymbolButton* openButton() const { return openButton_; }
    DropZone* dropZone() const { return dropZone_; }
    QComboBox* presetMenu() const { return presetMenu_; }
    ColumnMappingSection* mappingSection() const { return mapping_; }

  private:
    void showPreset();

    AppState& state_;
    SourceSide side_;
    SymbolButton* openButton_;
    DropZone* dropZone_;
    QComboBox* presetMenu_;
    ColumnMappingSection* mapping_;
};

} // namespace tallyfold
