#pragma once
// The main window with its field dialog over a small ais.txt: "Add", drive
// the dialog inside its modal loop, and look at what the window shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "composition/bar_box.h"
#include "composition/code_text_box.h"
#include "composition/main_window.h"
#include "field_editor/fochamp.h"
#include "platform/fonts.h"

namespace testsupport {

inline const char* const kAddCatalogue =
    "; rows 1 and 2 for the whole job\r\n"
    "01\tGTIN\t13\t1\t1\t0\r\n"
    "10\tBATCH/LOT\t20\t0\t0\t1\r\n";

class AddFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::registerBarcodeFont();
    ASSERT_TRUE(dir_.isValid());
    writeCatalogue(kAddCatalogue);
    composition::WindowServices services;
    services.cataloguePlaces = [this] {
      return std::vector<std::filesystem::path>{std::filesystem::path(QFile::encodeName(dir_.path()).toStdString()) /
                                                "ais.txt"};
    };
    window_ = std::make_unique<composition::FOean128>(std::move(services));
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  void writeCatalogue(const std::string& bytes) {
    QFile file(dir_.filePath(QStringLiteral("ais.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }

  field_editor::FOchamp* dialog() const { return window_->findChild<field_editor::FOchamp*>(); }

  template <typename T>
  T* windowControl(const char* name) const {
    // The dialog's controls are children of the window too; look at the window's own.
    for (T* found : window_->findChildren<T*>(QString::fromLatin1(name)))
      if (found->window() == window_.get()) return found;
    ADD_FAILURE() << name;
    return nullptr;
  }
  template <typename T>
  T* dialogControl(const char* name) const {
    return dialog()->findChild<T*>(QString::fromLatin1(name));
  }

  // Presses "&Ajouter / Add" and runs `drive` while the dialog is shown; a
  // dialog still shown after `guardMs` is cancelled, so no test hangs.
  void add(const std::function<void(field_editor::FOchamp&)>& drive, int guardMs = 5000) {
    bool driven = false, timedOut = false;
    QTimer::singleShot(0, window_.get(), [&] {
      field_editor::FOchamp* shown = dialog();
      ASSERT_NE(shown, nullptr);
      ASSERT_TRUE(shown->isVisible());
      driven = true;
      drive(*shown);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, window_.get(), [&] {
      timedOut = true;
      if (field_editor::FOchamp* stuck = dialog()) stuck->done(QDialog::Rejected);
    });
    guard.start(guardMs);
    QTest::mouseClick(windowControl<QPushButton>("BTajouter"), Qt::LeftButton);
    EXPECT_TRUE(driven);
    EXPECT_FALSE(timedOut) << "the dialog was still shown after " << guardMs << " ms";
  }

  // Picks catalogue row `row` with the mouse and types `value`, then Enter.
  void addFromRow(int row, const QString& value) {
    add([&](field_editor::FOchamp& d) {
      auto* list = d.findChild<QListWidget*>(QStringLiteral("COliste"));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
      auto* box = d.findChild<QLineEdit*>(QStringLiteral("COvaleur"));
      QTest::keyClicks(box, value);
      QTest::keyClick(box, Qt::Key_Return);
    });
  }

  QStringList rows() const {
    QStringList texts;
    const QAbstractItemModel* list = windowControl<QListView>("COliste")->model();
    for (int i = 0; i < list->rowCount(); ++i) texts << list->index(i, 0).data().toString();
    return texts;
  }

  // What label1 draws, on a box wide enough for the whole symbol and with a
  // white margin around it.
  QImage barBoxPicture() const {
    auto* bars = windowControl<composition::BarBox>("label1");
    bars->resize(3000, bars->height());
    const QImage shot = bars->viewport()->grab().toImage();
    QImage padded(shot.width() + 100, shot.height() + 20, QImage::Format_RGB32);
    padded.fill(Qt::white);
    QPainter(&padded).drawImage(50, 10, shot);
    return padded;
  }

  QTemporaryDir dir_;
  std::unique_ptr<composition::FOean128> window_;
};

}  // namespace testsupport
