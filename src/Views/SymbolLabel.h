#pragma once

#include "Views/Style.h"

#include <QLabel>
#include <optional>
#include <string>
#include <string_view>

namespace tallyfold {

// A symbol shown as a small picture, in a tint that follows the palette; with
// no tint the theme's own colours are kept (for symbols the theme colours).
class SymbolLabel : public QLabel {
    Q_OBJECT
  public:
    SymbolLabel(std::string_view symbolName, std::optional<style::Tint> tint, int side = 14,
                QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void render();

    std::string symbolName_;
    std::optional<style::Tint> tint_;
    int side_;
};

} // namespace tallyfold
