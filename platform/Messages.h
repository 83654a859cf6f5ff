#pragma once
// The one message routine: every message box, Yes/No question and typed-value prompt of both
// programs goes through it. Windows use the dialog form (platform/ui/DialogMessages.h); tests use the
// scripted form, which records each text and answers from a queue.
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
  virtual void show(const QString& text, Icon icon = Icon::None, const QString& caption = kDefaultCaption) = 0;
  // A Yes/No question; true for Yes.
  virtual bool ask(const QString& text, Icon icon = Icon::Question, const QString& caption = kDefaultCaption) = 0;
  // A Yes/No question whose default button is No (Enter does not destroy anything); true for Yes.
  virtual bool askDefaultNo(const QString& text, Icon icon = Icon::Question, const QString& caption = kDefaultCaption) {
    return ask(text, icon, caption);
  }
  // A prompt for a typed value; nullopt when cancelled.
  virtual std::optional<QString> input(const QString& prompt, const QString& caption = kDefaultCaption,
                                       const QString& initial = QString()) = 0;
  // A prompt for a secret (a password): on screen the typed characters are masked; any other
  // routine answers as its input() does.
  virtual std::optional<QString> secret(const QString& prompt, const QString& caption = kDefaultCaption,
                                        const QString& initial = QString()) {
    return input(prompt, caption, initial);
  }
};

// Records what would have been shown and answers from queues (Yes and "" when they run dry).
class ScriptedMessages : public Messages {
 public:
  struct Shown {
    QString text;
    QString caption;
    Icon icon;
    bool defaultNo = false;  // a question whose default button is No
  };
  void show(const QString& text, Icon icon, const QString& caption) override;
  bool ask(const QString& text, Icon icon, const QString& caption) override;
  bool askDefaultNo(const QString& text, Icon icon, const QString& caption) override;
  std::optional<QString> input(const QString& prompt, const QString& caption, const QString& initial) override;

  std::deque<bool> answers;                   // for ask()
  std::function<void()> whileAsked;           // runs while a question is open (another program's work)
  std::deque<std::optional<QString>> inputs;  // for input()
  QVector<Shown> shown;                       // every text, in order, questions included

  QStringList texts() const;
  QString last() const { return shown.isEmpty() ? QString() : shown.back().text; }
  void clear() { shown.clear(); }
};

// The message of an export that wrote a file: the text, then the file's path on a line of its own.
QString NamingFile(const QString& text, const QString& path);

}  // namespace platform
