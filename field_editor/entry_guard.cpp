/*
 * Compares the box's new text with the last accepted one to isolate what an edit inserted, then
 * filters and shortens just that part. The validator rewrites the input and answers Acceptable, so
 * an edit is trimmed rather than refused.
 */
#include "field_editor/entry_guard.h"

#include <QLineEdit>
#include <algorithm>
#include <string>

#include "field_editor/key_filters.h"

namespace field_editor {

EntryGuard::EntryGuard(QLineEdit* box, Rules rules) : QValidator(box), box_(box), rules_(std::move(rules)) {
  last_ = box_->text();
  connect(box_, &QLineEdit::textChanged, this, [this](const QString& text) { last_ = text; });
  box_->setValidator(this);
}

void EntryGuard::assign(const QString& text) {
  // setText runs the validator before it returns, so the flag must surround the call.
  assigning_ = true;
  box_->setText(text);
  assigning_ = false;
}

QValidator::State EntryGuard::validate(QString& input, int& pos) const {
  if (assigning_) return Acceptable;

  // The edit replaced the middle of the old text: find what it put there.
  const qsizetype shorter = std::min(last_.size(), input.size());
  qsizetype head = 0;
  while (head < shorter && last_[head] == input[head]) ++head;
  // Stopping at shorter - head keeps prefix and suffix from overlapping: "11" to "111" gives head
  // 2, tail 0, one inserted character.
  qsizetype tail = 0;
  while (tail < shorter - head && last_[last_.size() - 1 - tail] == input[input.size() - 1 - tail]) ++tail;
  const qsizetype insertedLength = input.size() - head - tail;
  if (insertedLength == 0) return Acceptable;  // only removed characters

  const std::u32string inserted = input.mid(head, insertedLength).toStdU32String();
  QString kept = QString::fromStdU32String(keptOfInserted(inserted, rules_.digitsOnly()));
  if (const std::int32_t maximum = rules_.maximum(); maximum > 0) {
    // With maximum 5, pasting "99" into "1234" leaves room for one.
    const qsizetype room = std::max<qsizetype>(0, maximum - (input.size() - insertedLength));
    kept.truncate(room);
  }
  if (kept.size() == insertedLength) return Acceptable;  // everything went in

  input = input.left(head) + kept + input.right(tail);
  pos = static_cast<int>(head + kept.size());
  return Acceptable;
}

}  // namespace field_editor
