#pragma once

#include <QWidget>

namespace tallyfold {

class AppState;

// What the detail area shows before the first result: what the workbench
// does, the two ways to begin (the demo, a Source A file) and three features.
class EmptyStateView : public QWidget {
    Q_OBJECT

  public:
    explicit EmptyStateView(AppState& state, const QString& openKeys, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    AppState& state_;
};

} // namespace tallyfold
