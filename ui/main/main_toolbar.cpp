/*
 * Puts the main window's toolbar together from a fixed button table and maps button keys to
 * commands. BuildMainToolbar makes one icon-only action per keyed entry and a separator for each
 * empty key, and each click hands the key string to the caller. The caller can then turn that key
 * into a command with ToolbarCommandOfKey.
 */
#include "main_toolbar.h"

#include <QAction>
#include <QToolBar>
#include <array>
#include <utility>

#include "toolbar_pictures.h"

namespace kletko {

namespace {

struct ToolbarButton {
  const char* key;  // empty for a separator
  const char* tooltip;
};

// Order here is the order on the toolbar; every non-empty key should also appear in
// ToolbarPicture's table, or its button gets an empty icon.
constexpr std::array<ToolbarButton, 7> kButtons = {{
    {"New", "Новый"},
    {"Open", "Открыть"},
    {"Save", "Сохранить"},
    {"", ""},
    {"Cut", "Выразать"},
    {"Copy", "Копировать"},
    {"Paste", "Вставить"},
}};

}  // namespace

std::optional<MainCommand> ToolbarCommandOfKey(const QString& key) {
  using C = MainCommand;
  // Built once on first use and searched front to back, so a key listed twice would always yield
  // its first command.
  static const std::array<std::pair<const char*, MainCommand>, 6> kDispatch = {{
      {"New", C::New},
      {"Open", C::Open},
      {"Save", C::Save},
      {"Cut", C::Cut},
      {"Copy", C::Copy},
      {"Paste", C::Paste},
  }};
  for (const auto& [button_key, command] : kDispatch) {
    if (key == QLatin1String(button_key))
      return command;
  }
  return std::nullopt;
}

void BuildMainToolbar(QToolBar& toolbar, const std::function<void(const QString& key)>& dispatch) {
  toolbar.setIconSize(QSize(16, 16));
  toolbar.setToolButtonStyle(Qt::ToolButtonIconOnly);
  toolbar.setMovable(false);
  toolbar.setFloatable(false);
  for (const ToolbarButton& button : kButtons) {
    // An empty key makes a separator; its tooltip is never read.
    if (*button.key == '\0') {
      toolbar.addSeparator();
      continue;
    }
    const QString key = QString::fromUtf8(button.key);
    // The empty text leaves the picture as the only visible part, matching the icon-only style set
    // above.
    QAction* action = toolbar.addAction(ToolbarPicture(key), QString());
    // For example, the key "Save" gives the object name "tbSave", which lets the action be found
    // by name.
    action->setObjectName(QStringLiteral("tb") + key);
    action->setData(key);
    action->setToolTip(QString::fromUtf8(button.tooltip));
    // The toolbar is the connection's context, so the connection ends when the toolbar is
    // destroyed; the key is captured by value and outlives this loop.
    QObject::connect(action, &QAction::triggered, &toolbar, [dispatch, key] { dispatch(key); });
  }
}

}  // namespace kletko
