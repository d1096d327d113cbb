/*
 * Asks for a value for each listed name, one label and field a row, in a scroll area when there
 * are more than twelve. ReadFile evaluates a chosen file's definitions over the known values and
 * those of files read before. It fills the fields whose names the file gave a new value and keeps
 * every name it changed in from_files_. accept evaluates the fields top to bottom, stopping at the
 * first that fails. On success it returns the file values overlaid with each listed name's value.
 */
#include "form_names.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "define_expression.h"

namespace kletko {

namespace {

constexpr char kTitle[] = "Имена без значений";
constexpr char kPrompt[] =
    "Вставляемый текст берёт эти имена из другого файла. Задайте их значения (число или "
    "выражение, как в #define) или прочитайте их из файла с определениями. Значения "
    "запоминаются до закрытия программы.";
constexpr char kFromFileText[] = "Из &файла...";
constexpr char kOkText[] = "OK";
constexpr char kCancelText[] = "Отмена";
constexpr char kFileTitle[] = "Файл с определениями имён";
constexpr char kFileFilter[] = "Все файлы (*)";
constexpr char kCannotRead[] = "Файл «%1» не удаётся прочитать.";
constexpr char kReadSome[] = "Из файла «%1» прочитано имён: %2.";
constexpr char kReadNone[] = "В файле «%1» нет определений имён.";
constexpr char kReadNoneOfThese[] = "Из файла «%1» прочитано имён: %2, но ни одного из этих.";
constexpr char kNoValue[] = "Не задано значение имени %1.";
constexpr char kBadValue[] =
    "Значение имени %1 — не число и не выражение из чисел и имён, у которых есть значение.";

// Files of definitions are read whole; a header of names is far smaller.
constexpr qint64 kMaxFileBytes = qint64{64} * 1024 * 1024;
// More names than this scroll.
constexpr int kNamesWithoutScrolling = 12;

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

}  // namespace

FormNames::FormNames(const QStringList& names, const SourceNames& known, UserDialogs& dialogs,
                     QWidget* parent)
    : QDialog(parent), names_(names), known_(known), dialogs_(dialogs) {
  setObjectName(QStringLiteral("FormNames"));
  setWindowTitle(Text(kTitle));
  auto* prompt = new QLabel(Text(kPrompt), this);
  prompt->setWordWrap(true);

  // Made without a parent: it gets one either from the scroll area's setWidget or from setParent
  // below.
  auto* grid_widget = new QWidget;
  auto* grid = new QGridLayout(grid_widget);
  for (qsizetype i = 0; i < names_.size(); ++i) {
    auto* label = new QLabel(names_[i], grid_widget);
    label->setObjectName(QStringLiteral("NameLabel_%1").arg(i));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* field = new QLineEdit(grid_widget);
    field->setObjectName(QStringLiteral("NameValue_%1").arg(i));
    field->setAccessibleName(names_[i]);
    field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    label->setBuddy(field);
    grid->addWidget(label, static_cast<int>(i), 0);
    grid->addWidget(field, static_cast<int>(i), 1);
    // fields_[i] belongs to names_[i]; ReadFile and TakeField rely on that pairing.
    fields_.push_back(field);
  }
  grid->setColumnStretch(1, 1);

  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("NamesNote"));
  note_->setWordWrap(true);
  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("NamesError"));
  error_->setWordWrap(true);
  error_->setStyleSheet(QStringLiteral("color: #c00000"));

  auto* from_file = new QPushButton(Text(kFromFileText), this);
  from_file->setObjectName(QStringLiteral("cmdFromFile"));
  // With auto-default off, Enter on this focused button still presses OK, the default.
  from_file->setAutoDefault(false);
  auto* ok = new QPushButton(Text(kOkText), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(Text(kCancelText), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  cancel->setAutoDefault(false);
  connect(from_file, &QPushButton::clicked, this, &FormNames::ReadFile);
  connect(ok, &QPushButton::clicked, this, &FormNames::accept);
  connect(cancel, &QPushButton::clicked, this, &FormNames::reject);
  // Editing any field hides the last error.
  for (QLineEdit* field : fields_)
    connect(field, &QLineEdit::textEdited, this, [this] { ShowIn(error_, QString()); });
  // The note and the error take room only while they say something.
  note_->hide();
  error_->hide();

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(from_file);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  if (names_.size() > kNamesWithoutScrolling) {
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(grid_widget);
    scroll->setWidgetResizable(true);
    // Room for about twelve rows: a 24-name grid with a 600-pixel hint gets a minimum of 600 * 12
    // / 24 = 300 pixels.
    scroll->setMinimumHeight(grid_widget->sizeHint().height() * kNamesWithoutScrolling /
                             static_cast<int>(names_.size()));
    layout->addWidget(scroll, 1);
  } else {
    grid_widget->setParent(this);
    grid->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_widget);
  }
  layout->addWidget(note_);
  layout->addWidget(error_);
  layout->addLayout(buttons);
  // At least 440 pixels wide, whatever the hint says.
  resize(std::max(sizeHint().width(), 440), sizeHint().height());
  if (!fields_.empty())
    fields_.front()->setFocus();
}

// Reads the definitions of a file: the listed names it gives fill their fields, and every name
// it gives is kept.
void FormNames::ReadFile() {
  const QString path = dialogs_.ChooseFileToOpen(Text(kFileTitle), Text(kFileFilter));
  // An empty path leaves the fields, note and kept values as they were.
  if (path.isEmpty())
    return;
  const QString shown = QFileInfo(path).fileName();
  QFile file(path);
  QByteArray text;
  // Directories fail isFile, and a file over 64 MiB is refused before any read. The assignment
  // runs only when the earlier checks pass, and a read shorter than the file's size counts as a
  // failure.
  const bool read = QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) &&
                    file.size() <= kMaxFileBytes && (text = file.readAll()).size() == file.size();
  if (!read) {
    dialogs_.ShowError(Text(kCannotRead).arg(shown));
    return;
  }
  // The file's expressions may use the known values and those of files read before. `before` is
  // the snapshot that tells what this file added or changed.
  SourceNames names = known_;
  for (const auto& [name, value] : from_files_.All())
    names.Set(name, value);
  const SourceNames before = names;
  const int taken =
      AddNamesOfText(std::string_view(text.constData(), static_cast<size_t>(text.size())), names);
  int filled = 0;
  for (size_t i = 0; i < fields_.size(); ++i) {
    const std::string name = names_[static_cast<qsizetype>(i)].toStdString();
    const std::optional<int64_t> value = names.ValueOf(name);
    // A field is filled only when the file changed its name's value. If N was already 4 and the
    // file defines N as 4, the field is left alone and not counted.
    if (value && value != before.ValueOf(name)) {
      fields_[i]->setText(QString::number(*value));
      ++filled;
    }
  }
  // Every name this file changed is kept, listed or not, and overrides what an earlier file gave.
  for (const auto& [name, value] : names.All()) {
    if (before.ValueOf(name.toStdString()) != value)
      from_files_.Set(name, value);
  }
  ShowIn(error_, QString());
  // Three outcomes: the file gave no names, it gave names but none that filled a field, or it
  // filled some fields.
  if (taken == 0)
    ShowIn(note_, Text(kReadNone).arg(shown));
  else if (filled == 0)
    ShowIn(note_, Text(kReadNoneOfThese).arg(shown).arg(taken));
  else
    ShowIn(note_, Text(kReadSome).arg(shown).arg(taken));
}

void FormNames::ShowIn(QLabel* label, const QString& text) {
  label->setText(text);
  label->setVisible(!text.isEmpty());
  // A wrapped line takes the height its width needs: the window grows rather than the fields
  // getting thinner.
  layout()->activate();
  // The height is measured after the layout takes the new text; the window only grows, never
  // shrinks.
  const int wanted = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                   : layout()->totalSizeHint().height();
  if (height() < wanted)
    resize(width(), wanted);
}

bool FormNames::TakeField(size_t index, SourceNames& values) {
  const QString& name = names_[static_cast<qsizetype>(index)];
  // Surrounding spaces are dropped, so a field of blanks counts as empty.
  const QByteArray text = fields_[index]->text().trimmed().toUtf8();
  if (text.isEmpty()) {
    ShowIn(error_, Text(kNoValue).arg(name));
    return false;
  }
  const DefineValue value =
      EvaluateDefine(std::string_view(text.constData(), static_cast<size_t>(text.size())),
                     [&](std::string_view other) { return values.ValueOf(other); });
  if (!value.ok) {
    ShowIn(error_, Text(kBadValue).arg(name));
    return false;
  }
  // Stored so the fields below can refer to this name.
  values.Set(name.toUtf8(), value.value);
  return true;
}

void FormNames::accept() {
  SourceNames values = known_;
  for (const auto& [name, value] : from_files_.All())
    values.Set(name, value);
  for (size_t i = 0; i < fields_.size(); ++i) {
    // The first field that fails is selected and focused; the fields after it are not checked.
    if (!TakeField(i, values)) {
      fields_[i]->selectAll();
      fields_[i]->setFocus();
      return;
    }
  }
  // Starting from from_files_ keeps every name the files gave. The listed names then overlay it
  // with the typed values, which win over file values.
  values_ = from_files_;
  for (const QString& name : names_) {
    const QByteArray key = name.toUtf8();
    // Every listed name was set by TakeField in the loop above, so the value is present.
    values_.Set(key, *values.ValueOf(key.toStdString()));
  }
  QDialog::accept();
}

}  // namespace kletko
