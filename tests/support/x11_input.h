#pragma once
// Real input on the X server the test runs on: xdotool moves the pointer,
// clicks and types through XTEST, xclip reads the selections as any other
// program would. Both run while this process's event loop goes on.

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace testsupport {

inline QByteArray runAlongside(const QString& program, const QStringList& arguments) {
  QProcess process;
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  process.start(program, arguments);
  loop.exec();
  EXPECT_EQ(process.state(), QProcess::NotRunning) << program.toStdString() << " did not finish";
  if (process.state() != QProcess::NotRunning) process.kill(), process.waitForFinished();
  EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput();
}

inline QByteArray xclipOutput(const QStringList& arguments) { return runAlongside(QStringLiteral("xclip"), arguments); }

inline QByteArray clipboardAs(const char* target) {
  return xclipOutput({"-o", "-selection", "clipboard", "-t", QString::fromLatin1(target)});
}

// xdotool's commands in one run, then time for the events to arrive.
inline void xdotool(const QStringList& commands) {
  runAlongside(QStringLiteral("xdotool"), commands);
  QTest::qWait(150);
}

// Where a point of `widget` is on the screen, as xdotool's arguments.
inline QStringList at(const QWidget* widget, QPoint point) {
  const QPoint global = widget->mapToGlobal(point);
  // No --sync: it waits for a motion that never comes when the pointer is there already.
  return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}

// The X input focus on `window`, so that xdotool's keys reach it.
inline void focusWindow(QWidget* window) {
  xdotool({QStringLiteral("windowfocus"), QString::number(window->winId())});
}

}  // namespace testsupport
