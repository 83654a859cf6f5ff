#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>

#include "platform/Messages.h"
#include "platform/OpenTransactions.h"

namespace {

// A transaction still counted as open when a test has ended (its fixture gone) was left so by the
// database layer: every later box of the process would count as asked inside a transaction. The
// test that left it fails, not a later one, and the count starts again from none.
class NoTransactionLeftOpen : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (!platform::TransactionOpen()) return;
    ADD_FAILURE() << "a database transaction is still counted as open after the test";
    while (platform::TransactionOpen()) platform::NoteTransactionEnded();
  }
};

}  // namespace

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
  // Appended last, it hears of a test's end first: the failure is the test's own, before its result is printed.
  ::testing::UnitTest::GetInstance()->listeners().Append(new NoTransactionLeftOpen);
  return RUN_ALL_TESTS();
}
