#pragma once

#include <QWidget>

class QToolButton;

namespace tallyfold {

class AppState;
namespace style {
class Label;
}

// The failure text of the latest action across the top of the detail area,
// two lines at most, with a button that dismisses it. Shown while the state
// has a banner text.
class ErrorBanner : public QWidget {
    Q_OBJECT

  public:
    explicit ErrorBanner(AppState& state, QWidget* parent = nullptr);
    QString text() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void refresh();
    void elide();

    AppState& state_;
    QString message_;
    style::Label* label_;
    QToolButton* dismiss_;
};

} // namespace tallyfold
