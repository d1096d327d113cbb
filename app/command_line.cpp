/*
 * Turns the editor's arguments into an EditorRequest in one left-to-right pass. Parse shares
 * index_ with TakeOption, which may use up the next argument as a value. TakeOption or TakeFile
 * returns false to stop at once, after Finish or Fail has replaced the whole request. So the first
 * argument that stops the pass wins: in "a b --help" the second file is reported, not the help.
 * Qt's options are only recognised and skipped, keeping -platform and -display for the display
 * check.
 */
#include "command_line.h"

#include <QFileInfo>
#include <array>
#include <string_view>

#include "editor_texts.h"

namespace kletko {

namespace {

// How a Qt option takes its value: none, in the next argument, after an "=", or either way.
enum class ValueForm { kNone, kNext, kEquals, kNextOrEquals };

// One entry of kQtOptions: the name without dashes and how its value is given.
struct QtOption {
  std::string_view name;
  ValueForm form;
};

// The options that QGuiApplication and QApplication take out of the command line themselves.
constexpr std::array<QtOption, 18> kQtOptions = {{
    {"platform", ValueForm::kNext},
    {"platformpluginpath", ValueForm::kNext},
    {"platformtheme", ValueForm::kNext},
    {"plugin", ValueForm::kNext},
    {"qwindowgeometry", ValueForm::kNext},
    {"qwindowicon", ValueForm::kNext},
    {"qwindowtitle", ValueForm::kNext},
    {"session", ValueForm::kNext},
    {"display", ValueForm::kNext},
    {"geometry", ValueForm::kNext},
    {"style", ValueForm::kNextOrEquals},
    {"stylesheet", ValueForm::kNextOrEquals},
    {"qmljsdebugger", ValueForm::kEquals},
    {"reverse", ValueForm::kNone},
    {"widgetcount", ValueForm::kNone},
    {"nograb", ValueForm::kNone},
    {"dograb", ValueForm::kNone},
    {"sync", ValueForm::kNone},
}};

// kNone and kNext reject "name=value", so "-reverse=1" and "-platform=xcb" count as unknown, while
// kEquals needs the "=".
bool Accepts(const QtOption& option, bool with_equals) {
  switch (option.form) {
    case ValueForm::kNone:
    case ValueForm::kNext:
      return !with_equals;
    case ValueForm::kEquals:
      return with_equals;
    case ValueForm::kNextOrEquals:
      return true;
  }
  return false;
}

const QtOption* FindQtOption(const QString& name) {
  for (const QtOption& option : kQtOptions) {
    if (name == QLatin1String(option.name.data(), static_cast<qsizetype>(option.name.size())))
      return &option;
  }
  return nullptr;
}

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

EditorRequest BadUsage(const QString& error) {
  EditorRequest request;
  request.action = EditorRequest::Action::BadUsage;
  request.error = error;
  return request;
}

class Parser {
 public:
  explicit Parser(const QStringList& arguments) : arguments_(arguments) {}

  EditorRequest Parse() {
    bool options_ended = false;
    for (index_ = 0; index_ < arguments_.size(); ++index_) {
      const QString& argument = arguments_[index_];
      // A lone "-" is not an option but a file name, and after "--" every argument, even another
      // "--", is a file.
      const bool is_option = !options_ended && argument.size() > 1 && argument[0] == u'-';
      if (!options_ended && argument == QLatin1String("--")) {
        options_ended = true;
      } else if (is_option) {
        if (!TakeOption(argument))
          return request_;
      } else if (!TakeFile(argument)) {
        return request_;
      }
    }
    return request_;
  }

 private:
  // Returns false when the parsing is over: help, version or an error.
  bool TakeOption(const QString& argument) {
    if (argument == QLatin1String("-h") || argument == QLatin1String("--help"))
      return Finish(EditorRequest::Action::Help);
    if (argument == QLatin1String("-v") || argument == QLatin1String("--version"))
      return Finish(EditorRequest::Action::Version);
    // Qt takes its options with one dash or two.
    const QString body = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    // For "--style=fusion" the body is "style=fusion", equals is 5 and the name is "style";
    // without "=" equals is -1.
    const qsizetype equals = body.indexOf(u'=');
    const QString name = equals < 0 ? body : body.left(equals);
    const QtOption* option = FindQtOption(name);
    if (option == nullptr || !Accepts(*option, equals >= 0))
      return Fail(Text(editor_texts::kUnknownOption).arg(argument));
    if (option->form == ValueForm::kNone)
      return true;
    QString value = body.mid(equals + 1);
    if (equals < 0) {
      if (index_ + 1 >= arguments_.size())
        return Fail(Text(editor_texts::kMissingValue).arg(argument));
      // The pre-increment moves index_ past the value, so the loop does not read it as a file.
      value = arguments_[++index_];
    }
    if (name == QLatin1String("platform"))
      request_.platform = value;
    // An empty value counts as no display given.
    if (name == QLatin1String("display"))
      request_.display_given = !value.isEmpty();
    return true;
  }

  bool TakeFile(const QString& argument) {
    if (argument.isEmpty())
      return Fail(Text(editor_texts::kEmptyName));
    // The error names the first file as typed, not its absolute path.
    if (!request_.file.isEmpty())
      return Fail(Text(editor_texts::kTwoFiles).arg(first_name_, argument));
    first_name_ = argument;
    // Relative names are resolved against the current folder at parsing time.
    request_.file = QFileInfo(argument).absoluteFilePath();
    return true;
  }

  bool Finish(EditorRequest::Action action) {
    // Starts from a fresh request, so a file or platform read before help or version is dropped.
    request_ = EditorRequest();
    request_.action = action;
    return false;
  }

  bool Fail(const QString& error) {
    request_ = BadUsage(error);
    return false;
  }

  // Held by reference, so the list must outlive the Parser, as it does in ParseEditorArguments.
  const QStringList& arguments_;
  qsizetype index_ = 0;
  EditorRequest request_;
  QString first_name_;
};

}  // namespace

EditorRequest ParseEditorArguments(const QStringList& arguments) {
  return Parser(arguments).Parse();
}

}  // namespace kletko
