#pragma once

#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "document.h"
#include "form_main.h"
#include "scripted_dialogs.h"
#include "surface_view.h"

namespace kletko::testing {

// A main window on a fresh document, with a scripted user-dialog fake and a settings store in
// a temporary folder.
class MainWindowFixture {
 public:
  MainWindowFixture();
  ~MainWindowFixture();

  // Re-creates the window on the same document and store, as a second start does.
  void Restart();

  template <typename T>
  T* Find(const char* name) const {
    return window->findChild<T*>(QLatin1String(name));
  }
  SurfaceView* Field() const { return Find<SurfaceView>("Field"); }
  SurfaceView* Tools() const { return Find<SurfaceView>("Tools"); }
  SurfaceView* Tool() const { return Find<SurfaceView>("Tool"); }
  QScrollBar* ScrollBar(const char* name) const { return Find<QScrollBar>(name); }

  // The centre of a view cell (counted from 0) on the field, in the field's widget pixels, as
  // laid out at the last redraw.
  QPoint FieldPointOfCell(double view_column, double view_row) const;
  // A point of the palette given in its user units, in widget pixels.
  QPoint PalettePoint(double x, double y) const;

  QTemporaryDir dir;
  QSettings settings;
  Document document;
  ScriptedDialogs dialogs;
  std::unique_ptr<FormMain> window;
};

// Mouse events as the window system sends them: a press or release names one button, a move
// the set of buttons held.
void SendPress(QWidget* widget, QPoint position, Qt::MouseButton button,
               Qt::MouseButtons held = Qt::NoButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void SendMove(QWidget* widget, QPoint position, Qt::MouseButtons held,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void SendRelease(QWidget* widget, QPoint position, Qt::MouseButton button,
                 Qt::MouseButtons held = Qt::NoButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void SendKey(QWidget* widget, int qt_key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A turn of the wheel at `position`: angle_delta in eighths of a degree, 120 a notch; down is
// negative.
void SendWheel(QWidget* widget, QPoint position, QPoint angle_delta,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Closes the modal window that opens next, once it is shown; returns its object name.
void CloseNextModal(QString* object_name);

}  // namespace kletko::testing
