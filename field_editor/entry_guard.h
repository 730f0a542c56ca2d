#pragma once
// Keeps what is pasted, dropped or composed into a text box within the key
// filters and the box's maximum, whatever route the text takes (shortcut,
// context menu, middle click, drag and drop, input method). Typed keys are
// filtered before they arrive; this catches the rest.

#include <QString>
#include <QValidator>
#include <cstdint>
#include <functional>

class QLineEdit;

namespace field_editor {

class EntryGuard : public QValidator {
  Q_OBJECT

 public:
  struct Rules {
    std::function<bool()> digitsOnly;      // the box takes digits alone
    std::function<std::int32_t()> maximum;  // characters the box takes; 0: no maximum
  };

  // Installs itself on `box`.
  EntryGuard(QLineEdit* box, Rules rules);

  // Text the program puts into the box is not filtered.
  void assign(const QString& text);

  State validate(QString& input, int& pos) const override;

 private:
  QLineEdit* box_;
  Rules rules_;
  QString last_;  // the text before the edit that is being validated
  bool assigning_ = false;
};

}  // namespace field_editor
