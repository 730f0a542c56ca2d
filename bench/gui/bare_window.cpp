// The floor for start-up: a bare Qt window of the main window's size. With
// --with-text it also shows one caption, so it pays the font system's
// start-up as every window that shows text does.

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(806, 363);  // 12090 x 5445 twips at 96 dpi
  window.setWindowTitle("bare");
  if (argc > 1 && std::strcmp(argv[1], "--with-text") == 0) {
    auto* caption = new QLabel(QStringLiteral("Voici le résultat / Here is the result :"), &window);
    caption->move(16, 96);
  }
  window.show();
  return app.exec();
}
