#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tallyfold {

class AppState;

// Asks for a template name and saves the current presets, mappings and rules
// under it. The name lives with the window (`name`), so it is edited here and
// emptied by both buttons; Escape and closing the window count as Cancel.
class SaveTemplateSheet : public QDialog {
    Q_OBJECT

  public:
    SaveTemplateSheet(AppState& state, QString& name, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

  private:
    void nameEdited(const QString& text);

    AppState& state_;
    QString& name_;
    QLineEdit* field_;
    QPushButton* save_;
};

} // namespace tallyfold
