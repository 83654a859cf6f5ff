#pragma once
// The one message routine: every message box, Yes/No question and typed-value prompt of both
// programs goes through it. Windows use the dialog form (platform/ui/DialogMessages.h); tests use the
// scripted form, which records each text and answers from a queue. Nothing here waits for a person
// while the thread holds a database transaction open (see Messages' protected part).
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

namespace platform {

inline const QString kDefaultCaption = QStringLiteral("Meridex系统");

enum class Icon { None, Information, Exclamation, Critical, Question };

class Messages {
 public:
  virtual ~Messages() = default;
  // A message with an OK button.
  void show(const QString& text, Icon icon = Icon::None, const QString& caption = kDefaultCaption);
  // A Yes/No question; true for Yes.
  bool ask(const QString& text, Icon icon = Icon::Question, const QString& caption = kDefaultCaption);
  // A Yes/No question whose default button is No (Enter does not destroy anything); true for Yes.
  bool askDefaultNo(const QString& text, Icon icon = Icon::Question, const QString& caption = kDefaultCaption);
  // A prompt for a typed value; nullopt when cancelled.
  std::optional<QString> input(const QString& prompt, const QString& caption = kDefaultCaption,
                               const QString& initial = QString());
  // A prompt for a secret (a password): on screen the typed characters are masked.
  std::optional<QString> secret(const QString& prompt, const QString& caption = kDefaultCaption,
                                const QString& initial = QString());

 protected:
  // Each form of the routine. The calls above come here only while the thread holds no database
  // transaction open, except a message, which comes here all the same and must then not wait for
  // the person (a question asked then is answered No, a prompt cancelled, without asking).
  virtual void showMessage(const QString& text, Icon icon, const QString& caption) = 0;
  virtual bool askQuestion(const QString& text, Icon icon, const QString& caption, bool defaultNo) = 0;
  virtual std::optional<QString> askValue(const QString& prompt, const QString& caption, const QString& initial,
                                          bool secret) = 0;
  // For a routine that hands its texts on to another one (checked once, by the first).
  static void showMessageOn(Messages& to, const QString& text, Icon icon, const QString& caption) {
    to.showMessage(text, icon, caption);
  }
  static bool askQuestionOn(Messages& to, const QString& text, Icon icon, const QString& caption, bool defaultNo) {
    return to.askQuestion(text, icon, caption, defaultNo);
  }
  static std::optional<QString> askValueOn(Messages& to, const QString& prompt, const QString& caption,
                                           const QString& initial, bool secret) {
    return to.askValue(prompt, caption, initial, secret);
  }
};

// What is done when a message, question or prompt is asked for while the thread holds a database
// transaction open (platform/OpenTransactions.h): a fault of the caller, which must decide inside,
// commit or roll back, and only then tell. By default a warning in the program's log; the tests
// make it a failure of the test that asked. Gets the text that was asked for; returns the report it
// replaces.
using WaitInTransactionReport = std::function<void(const QString& text)>;
WaitInTransactionReport SetWaitInTransactionReport(WaitInTransactionReport report);

// Records what would have been shown and answers from queues (Yes and "" when they run dry).
class ScriptedMessages : public Messages {
 public:
  struct Shown {
    QString text;
    QString caption;
    Icon icon;
    bool defaultNo = false;  // a question whose default button is No
    bool question = false;   // a Yes/No question
  };
  std::deque<bool> answers;                   // for ask()
  std::function<void()> whileAsked;           // runs while a question is open (another program's work)
  std::function<void()> whileShown;           // runs while a message is open (another program's work)
  std::deque<std::optional<QString>> inputs;  // for input()
  QVector<Shown> shown;                       // every text, in order, questions included

  QStringList texts() const;
  QString last() const { return shown.isEmpty() ? QString() : shown.back().text; }
  void clear() { shown.clear(); }

 protected:
  void showMessage(const QString& text, Icon icon, const QString& caption) override;
  bool askQuestion(const QString& text, Icon icon, const QString& caption, bool defaultNo) override;
  std::optional<QString> askValue(const QString& prompt, const QString& caption, const QString& initial,
                                  bool secret) override;
};

// The message of an export that wrote a file: the text, then the file's path on a line of its own.
QString NamingFile(const QString& text, const QString& path);

}  // namespace platform
