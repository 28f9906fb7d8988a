#pragma once

#include "Views/Kit/Label.h"

namespace tallyfold {

// A label that shortens its text to the width it is given, with an ellipsis
// where `mode` says; the full text stays its tooltip. It shows one line, or
// with more allowed, wraps at word boundaries and ends its last line in the
// ellipsis when the text needs more.
class ElidedLabel : public style::Label {
    Q_OBJECT
  public:
    ElidedLabel(const QFont& font, style::Tint tint, Qt::TextElideMode mode, QWidget* parent = nullptr);
    void setFullText(const QString& text);
    QString fullText() const { return fullText_; }
    // Lines wrap only where the text is cut at its end (Qt::ElideRight).
    void setMaximumLines(int lines);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void elide();
    QStringList linesFor(int width) const;

    QString fullText_;
    Qt::TextElideMode mode_;
    int maximumLines_ = 1;
};

} // namespace tallyfold
