#pragma once

#include <QScrollArea>

namespace tallyfold {

class AppState;
class RulesSection;
class SourceCardView;
class TemplatesSection;

// The window's sidebar: both source cards, the matching rules and the saved
// templates in one scrolling column on the window background.
class ConfigRailView : public QScrollArea {
    Q_OBJECT
  public:
    explicit ConfigRailView(AppState& state, QWidget* parent = nullptr);

    static constexpr int idealWidth = 300;
    QSize sizeHint() const override;

    SourceCardView* sourceCardA() const { return cardA_; }
    SourceCardView* sourceCardB() const { return cardB_; }
    RulesSection* rulesSection() const { return rules_; }
    TemplatesSection* templatesSection() const { return templates_; }

  private:
    SourceCardView* cardA_;
    SourceCardView* cardB_;
    RulesSection* rules_;
    TemplatesSection* templates_;
};

} // namespace tallyfold
