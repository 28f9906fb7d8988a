#pragma once

#include <QList>
#include <QObject>

class QAction;
class QKeyEvent;
class QWidget;

namespace tallyfold {

// Keeps the menu commands' keys for the commands in every focus of one
// window. A text field would take Ctrl+Z as its own undo and Ctrl+E as "end
// of line", and the command would never hear them. A key whose command is
// disabled does nothing at all.
class CommandKeys : public QObject {
    Q_OBJECT
  public:
    CommandKeys(QWidget& window, QList<QAction*> commands);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool isCommandKey(const QKeyEvent& key) const;

    QWidget& window_;
    QList<QAction*> commands_;
};

} // namespace tallyfold
