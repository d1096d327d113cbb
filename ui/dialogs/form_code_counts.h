#pragma once

#include <QWidget>
#include <functional>

#include "code_counts.h"
#include "document.h"

class QLabel;
class QRadioButton;
class QSettings;
class QTableView;

namespace kletko {

class CodeCountsModel;

// "Коды уровня": a window of its own with the codes that the current layer, or every layer,
// holds, one row a code with its symbol, label, count and share; the number of codes and cells
// under the table. A click on a header orders the rows by count or by code; a click on a row
// selects its code, a double click finds its first cell. It keeps its place and size between
// runs. The owner calls Follow at each tick; the counts follow each change at its cost.
class FormCodeCounts : public QWidget {
  Q_OBJECT

 public:
  // select_code(code) selects a code as a press on the palette does; find_first(code) finds the
  // first cell of a code.
  FormCodeCounts(Document& document, QSettings& settings, std::function<void(int)> select_code,
                 std::function<void(int)> find_first, QWidget* owner);
  ~FormCodeCounts() override;

  // Brings the table up to date with the document, when it is shown.
  void Follow();
  // Shows the window, restored to its kept place the first time, and brings it to the front.
  void ShowInFront();

  const CodeCounts& Counts() const { return counts_; }
  bool ShowsAllLayers() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void HeaderClicked(int section);
  void ShowOrder();
  void SelectRowOfSelectedCode();

  Document& document_;
  QSettings& settings_;
  std::function<void(int)> select_code_;
  std::function<void(int)> find_first_;
  CodeCounts counts_;
  CodeCountsModel* model_ = nullptr;
  QRadioButton* current_layer_ = nullptr;
  QRadioButton* all_layers_ = nullptr;
  QTableView* table_ = nullptr;
  QLabel* summary_ = nullptr;
  bool placed_ = false;
  // What the table shows.
  quint64 shown_change_count_ = ~quint64{0};
  quint64 shown_shapes_count_ = ~quint64{0};
  bool shown_all_layers_ = false;
  int shown_selected_code_ = -1;
};

}  // namespace kletko
