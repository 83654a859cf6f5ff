#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>

#include "platform/Messages.h"
#include "platform/OpenTransactions.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // A message, question or prompt while a transaction is open would keep every other program
  // waiting for the person's click: it fails the test that asked for it.
  platform::SetWaitInTransactionReport([](const QString& text) {
    ADD_FAILURE() << "asked for while a database transaction is open: " << text.toStdString();
  });
  // So would a turn of the event loop (the program's timers run in it).
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [] {
    if (platform::TransactionOpen()) ADD_FAILURE() << "the event loop turned while a database transaction is open";
  });
  return RUN_ALL_TESTS();
}
