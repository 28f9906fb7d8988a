#pragma once

#include <QIcon>
#include <QObject>
#include <QTimer>

class QAbstractButton;

namespace tallyfold::style {

// Turns a button's icon into a small spinning progress indicator while work
// runs, and puts the button's own icon back afterwards.
class BusySpinner : public QObject {
    Q_OBJECT
  public:
    explicit BusySpinner(QAbstractButton& button);

    void start();
    void stop();
    bool isSpinning() const { return timer_.isActive(); }

  private:
    void showFrame();

    QAbstractButton& button_;
    QTimer timer_;
    QIcon restingIcon_;
    int frame_ = 0;
};

} // namespace tallyfold::style
