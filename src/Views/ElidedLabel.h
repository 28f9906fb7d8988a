#pragma once

#include "Views/Style.h"

namespace tallyfold {

// A one-line label that shortens its text to the width it is given, with an
// ellipsis where `mode` says; the full text stays its tooltip.
class ElidedLabel : public style::Label {
    Q_OBJECT
  public:
    ElidedLabel(const QFont& font, style::Tint tint, Qt::TextElideMode mode, QWidget* parent = nullptr);
    void setFullText(const QString& text);
    QString fullText() const { return fullText_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void elide();

    QString fullText_;
    Qt::TextElideMode mode_;
};

} // namespace tallyfold
