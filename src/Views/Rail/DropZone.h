#pragma once

#include "Models/SourceSide.h"

#include <QWidget>

class QMimeData;

namespace tallyfold {

class AppState;
class ElidedLabel;
namespace style {
class Pill;
}

// The part of a source card that takes a file: a click (or Space) opens the
// side's open panel, a dropped local file is loaded into the side. Once the side
// holds a table it shows the file's name and its pills instead of the prompt.
class DropZone : public QWidget {
    Q_OBJECT
  public:
    DropZone(AppState& state, SourceSide side, QWidget* parent = nullptr);

    bool isDropTargeted() const { return isDropTargeted_; }
    QString fileName() const;      // the full name, however it is shortened on screen
    QStringList pillTexts() const; // the pills shown, in order

    // The local file a drag offers, or an empty text when it offers none: the
    // first local file among its URLs; remote URLs and plain text are not files.
    static QString firstLocalFile(const QMimeData* mime);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void refresh();
    void setDropTargeted(bool targeted);

    AppState& state_;
    SourceSide side_;
    bool isDropTargeted_ = false;
    QWidget* prompt_;
    QWidget* loaded_;
    ElidedLabel* fileName_;
    style::Pill* rowsPill_;
    style::Pill* delimiterPill_;
    style::Pill* preamblePill_;
};

} // namespace tallyfold
