// The floor for start-up: a bare Qt window of the main window's size.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(806, 363);  // 12090 x 5445 twips at 96 dpi
  window.setWindowTitle("bare");
  window.show();
  return app.exec();
}
