#pragma once

#include <QWidget>

namespace tallyfold {

// Children laid over each other, each filling the whole widget; a child
// added later lies above the earlier ones.
class LayeredStack : public QWidget {
    Q_OBJECT

  public:
    explicit LayeredStack(QWidget* parent = nullptr);
    void addLayer(QWidget* layer);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QList<QWidget*> layers_;
};

} // namespace tallyfold
