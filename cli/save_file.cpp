/*
 * Hands a byte string to Qt for writing and gives false with Qt's message in `error` when opening,
 * writing or committing fails; on success `error` is left untouched.
 */
#include "cli/save_file.h"

#include <QFile>
#include <QSaveFile>

namespace cli {

bool saveWhole(const std::string& path, std::string_view bytes, std::string& error) {
  QSaveFile file(QFile::decodeName(path.c_str()));
  if (!file.open(QIODevice::WriteOnly)) {
    error = file.errorString().toStdString();
    return false;
  }
  const qint64 size = static_cast<qint64>(bytes.size());
  // A short count is a failure too, so a part-written file is never committed.
  if (file.write(bytes.data(), size) != size) {
    error = file.errorString().toStdString();
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    error = file.errorString().toStdString();
    return false;
  }
  return true;
}

}  // namespace cli
