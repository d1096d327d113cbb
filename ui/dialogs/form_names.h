#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

#include "source_names.h"
#include "user_dialogs.h"

class QLabel;
class QLineEdit;

namespace kletko {

// "Имена без значений": the names that a pasted text uses without giving them a value, each with
// a field for its value (a number or a constant expression, as a #define takes it), and a button
// that reads values from a file of definitions through the user-dialog interface. OK with a
// field that holds no value shows why and keeps the window open; else it closes with the values
// in Values(): those typed, and every name the files read gave.
class FormNames : public QDialog {
  Q_OBJECT

 public:
  // `known` are the values given before, which a field's expression may use.
  FormNames(const QStringList& names, const SourceNames& known, UserDialogs& dialogs,
            QWidget* parent);

  const SourceNames& Values() const { return values_; }

 public slots:
  void accept() override;

 private:
  void ReadFile();
  // Takes a field's value into `values`; false, with the reason shown, when it holds none.
  bool TakeField(size_t index, SourceNames& values);
  // Shows a note or an error, or hides it when `text` is empty.
  void ShowIn(QLabel* label, const QString& text);

  QStringList names_;
  SourceNames known_;
  UserDialogs& dialogs_;
  std::vector<QLineEdit*> fields_;
  QLabel* note_ = nullptr;
  QLabel* error_ = nullptr;
  SourceNames from_files_;  // what the files read gave
  SourceNames values_;
};

}  // namespace kletko
