#include "Views/Window/LayeredStack.h"

namespace tallyfold {

LayeredStack::LayeredStack(QWidget* parent) : QWidget(parent) {}

void LayeredStack::addLayer(QWidget* layer) {
    layer->setParent(this);
    layer->setGeometry(rect());
    layer->raise();
    layers_.append(layer);
    updateGeometry();
}

// The first layer is the content; the layers above it float over it.
QSize LayeredStack::sizeHint() const {
    return layers_.isEmpty() ? QWidget::sizeHint() : layers_.first()->sizeHint();
}

QSize LayeredStack::minimumSizeHint() const {
    return layers_.isEmpty() ? QWidget::minimumSizeHint() : layers_.first()->minimumSizeHint();
}

void LayeredStack::resizeEvent(QResizeEvent*) {
    for (QWidget* layer : layers_) {
        layer->setGeometry(rect());
    }
}

} // namespace tallyfold
