// The symbol editor driven through its buttons and canvas events, offscreen.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <cmath>
#include <memory>
#include <set>

#include "color_table.h"
#include "label_codec.h"
#include "modal_driver.h"
#include "picture_button.h"
#include "surface_view.h"
#include "symbol_builder.h"
#include "tool_edit.h"

namespace kletko {
namespace {

// Indices of the tool buttons Command1_0 to Command1_3. The element kind a tool records is its
// index plus one, as RecordingAShape checks.
enum Tool { kPointTool = 0, kLineTool = 1, kBoxTool = 2, kFilledBoxTool = 3 };

// Fills every slot with a colour-12 line whose ends depend on its index, so no two elements are
// equal. For example, element 3 runs from (3, 3) to (252, 200). A symbol with no empty slot loads
// with NextElement at 20.
Symbol TwentyShapes() {
  Symbol symbol{};
  for (int e = 0; e < kElementsPerSymbol; ++e)
    symbol[e] = Element(kLine, 12, e, e, 255 - e, 200);
  return symbol;
}

}  // namespace

// Each slot gets a fresh Document from init. The editor is kept across Open calls within one slot
// and deleted in cleanup.
class ToolEditTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Document> document_;
  // A QPointer, so it turns null when the editor is destroyed elsewhere, for example by its close
  // box. cleanup then deletes nothing.
  QPointer<ToolEdit> editor_;
  // Counts calls of the callback handed to the editor. The tests compare it with the number of
  // Command4 clicks.
  int stores_ = 0;

  // An editor shown without its modal loop, on `code`, as an opening activates it.
  ToolEdit& Open(int code) {
    // The code is set before Activate runs, because Activate loads whatever code is selected;
    // Label2 then shows that code.
    document_->SetSelectedCode(static_cast<uint8_t>(code));
    if (editor_.isNull())
      editor_ = new ToolEdit(
          *document_, [this] { ++stores_; }, nullptr);
    // Activate reloads the buffer, label and bar even when the same editor is reused, which
    // MovingBetweenCodes relies on.
    editor_->Activate();
    editor_->show();
    return *editor_;
  }
  template <typename Widget>
  Widget* Child(const char* name) {
    // findChild searches the whole tree by objectName. qFatal stops the run, so a renamed control
    // fails at once instead of dereferencing null.
    Widget* widget = editor_->findChild<Widget*>(QLatin1String(name));
    if (widget == nullptr)
      qFatal("no control %s", name);
    return widget;
  }
  void Click(const char* name) { QTest::mouseClick(Child<QPushButton>(name), Qt::LeftButton); }
  SurfaceView* Canvas() { return Child<SurfaceView>("TE"); }
  // A widget position showing canvas user position (x, y); any value, also outside.
  QPoint CanvasPoint(double x, double y) {
    // Scales user 0..255 onto the inner rectangle without the frame. With an inner width of 510, x
    // = 10 gives a 20-pixel offset. Negative or large values land outside the canvas, which the
    // clamping rows need.
    const QRect inner = Canvas()->contentsRect();
    return inner.topLeft() + QPoint(static_cast<int>(std::floor(x * inner.width() / 255.0)),
                                    static_cast<int>(std::floor(y * inner.height() / 255.0)));
  }
  // The user position that a press at CanvasPoint(x, y) reports, floored as the editor does.
  std::pair<int, int> FlooredAt(double x, double y) {
    // Maps the chosen pixel back through the surface's own ToUser. The expected coordinates then
    // match what the editor computes, since flooring to pixels does not return exactly x and y.
    const QPointF user =
        Canvas()->Surface().ToUser(QPointF(CanvasPoint(x, y) - Canvas()->contentsRect().topLeft()));
    return {static_cast<int>(std::floor(user.x())), static_cast<int>(std::floor(user.y()))};
  }
  // A press and a release with no moves between. The recorded shape depends only on these two
  // points.
  void Draw(double x1, double y1, double x2, double y2, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(Canvas(), button, {}, CanvasPoint(x1, y1));
    QTest::mouseRelease(Canvas(), button, {}, CanvasPoint(x2, y2));
  }
  // Buffer elements are counted from 1, while a stored Symbol counts from 0: Buffered(1) is
  // compared with Stored(to)[0].
  const SymbolElement& Buffered(int element) { return editor_->Buffer().Element(element); }
  const Symbol& Stored(int code) { return document_->Symbols().Shapes(code); }
  // Uses the same scaling as CanvasPoint but without the contents offset, since image pixel (0, 0)
  // is the inner top-left.
  QRgb CanvasPixel(double x, double y) {
    const QRect inner = Canvas()->contentsRect();
    return Canvas()->Surface().Image().pixel(
        static_cast<int>(std::floor(x * inner.width() / 255.0)),
        static_cast<int>(std::floor(y * inner.height() / 255.0)));
  }

 private slots:
  // Runs before every slot and every data row, so no document or store count leaks between cases.
  void init() {
    document_ = std::make_unique<Document>();
    stores_ = 0;
  }
  void cleanup() { delete editor_.data(); }

  // Command2_15 at (8 + 32·7, 72 + 32) puts the palette on a 32-pixel pitch with eight buttons per
  // row: index 15 is column 7 of row 1.
  void ControlsCarryTheirNamesAndCaptions() {
    ToolEdit& editor = Open(0);
    QCOMPARE(editor.objectName(), QStringLiteral("ToolEdit"));
    QCOMPARE(editor.windowTitle(), QString::fromUtf8("Редактор условных обозначений"));
    QCOMPARE(editor.size(), QSize(790, 440));
    const std::pair<const char*, const char*> captions[] = {
        {"Command3", "Удалить последий элемент"},
        {"Command6", "Очистиь полностью"},
        {"Command7_0", "<<"},
        {"Command7_1", ">>"},
        {"Command4", "Сохранить"},
        {"Command5", "Закрыть"},
    };
    for (const auto& [name, caption] : captions)
      QCOMPARE(Child<QPushButton>(name)->text(), QString::fromUtf8(caption));
    QCOMPARE(Child<QCheckBox>("Check1")->text(),
             QString::fromUtf8("Автоматичкски сохранять перед сменой/закрытием редактора"));
    QCOMPARE(Child<QLabel>("Label3")->text(), QString::fromUtf8("Массштабирование сетки"));
    QCOMPARE(Child<QWidget>("TE")->parentWidget()->objectName(), QStringLiteral("Frame3"));
    QCOMPARE(Child<QWidget>("Command2_15")->geometry(), QRect(8 + 32 * 7, 72 + 32, 25, 25));
    QCOMPARE(Child<QWidget>("Frame4")->geometry(), QRect(424, 352, 361, 81));
  }

  // Code 65 has no shapes, so NextElement is 1 and the bar shows 1 of its range 1 to 20.
  void ActivationLoadsAndPaints() {
    document_->SetShapes(65, MakeSymbol({}));
    Label label{};
    label[0] = 0xC0;  // "А"
    label[2] = 'b';   // a gap at byte 2 closes up
    document_->SetLabel(65, label);
    ToolEdit& editor = Open(65);
    QCOMPARE(Child<QLabel>("Label2")->text(), QStringLiteral("65"));
    QCOMPARE(Child<QLineEdit>("Text1")->text(), QString::fromUtf8("Аb"));
    QCOMPARE(editor.Buffer().NextElement(), 1);
    const QProgressBar* bar = Child<QProgressBar>("ProgressBar1");
    QCOMPARE(bar->minimum(), 1);
    QCOMPARE(bar->maximum(), 20);
    QCOMPARE(bar->value(), 1);
    // Each palette button's face matches the colour table at its own index.
    for (int i = 0; i < 16; ++i) {
      const auto* button = Child<PictureButton>(QStringLiteral("Command2_%1").arg(i).toLatin1());
      QCOMPARE(button->FaceColor().rgb(), ColorTable(static_cast<uint8_t>(i)));
    }
    // The label is stored back without the gap.
    Click("Command4");
    // The stored label is the encoding of the text box's text, so the byte-2 gap is gone from the
    // document.
    QCOMPARE(document_->Symbols().LabelOf(65), TextToLabel(QString::fromUtf8("Аb")));
    QCOMPARE(document_->Modified(), true);
  }

  // Before any Activate the bar keeps a maximum of 99. The tool starts at kind 1 and colour 15,
  // the defaults the third opening of the close-box test checks again.
  void BarRangeBeforeTheFirstActivation() {
    // An empty callback; editor_ takes the pointer so cleanup deletes it.
    auto* editor = new ToolEdit(*document_, {}, nullptr);
    editor_ = editor;
    const auto* bar = editor->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    QCOMPARE(bar->maximum(), 99);
    QCOMPARE(editor->CurrentKind(), uint8_t{1});
    QCOMPARE(editor->CurrentColor(), uint8_t{15});
  }

  // Loading stops at the first kNone element, index 2. Two shapes enter the buffer, so NextElement
  // is 3.
  void SymbolWithAGapLoadsOnlyTheShapesBeforeIt() {
    Symbol symbol =
        MakeSymbol({Element(kPoint, 9, 10, 10), Element(kBox, 12, 20, 20, 60, 60),
                    Element(kNone, 5, 1, 2, 3, 4), Element(kFilledBox, 10, 100, 100, 200, 200)});
    document_->SetShapes(7, symbol);
    ToolEdit& editor = Open(7);
    QCOMPARE(editor.Buffer().NextElement(), 3);
    // User point (20, 40) lies on the left edge of the box from (20, 20) to (60, 60), drawn in
    // colour 12.
    QCOMPARE(CanvasPixel(20, 40), ColorTable(12));
    QCOMPARE(CanvasPixel(150, 150), kCellBackColor);  // the box behind the gap is not drawn
    Click("Command4");
    // Storing clears the kind of every slot from NextElement on. The filled box keeps its colour
    // and corners but gets kind 0.
    Symbol expected = symbol;
    expected[3].SetField(kFieldKind, 0);  // its other fields stay
    QCOMPARE(Stored(7), expected);
    QCOMPARE(document_->Modified(), true);
  }

  // With all twenty slots used, NextElement stays at 20. Command1_2 picks the box tool, and the
  // new box overwrites element 20 instead of adding one, leaving element 19 as loaded.
  void TwentyShapesFillTheBarAndTheNextReplacesTheLast() {
    document_->SetShapes(3, TwentyShapes());
    ToolEdit& editor = Open(3);
    QCOMPARE(editor.Buffer().NextElement(), 20);
    QCOMPARE(Child<QProgressBar>("ProgressBar1")->value(), 20);
    Click("Command1_2");
    Draw(5, 6, 7, 8);
    QCOMPARE(editor.Buffer().NextElement(), 20);
    QCOMPARE(Buffered(20), Element(kBox, 15, FlooredAt(5, 6).first, FlooredAt(5, 6).second,
                                   FlooredAt(7, 8).first, FlooredAt(7, 8).second));
    QCOMPARE(Buffered(19), TwentyShapes()[18]);
  }

  // A -1 in an expected column is replaced at compare time by the floored landing coordinate. A
  // point records where the release landed. Releases outside the canvas are held to 0 or 255. A
  // box drawn up and left keeps the press as its first corner.
  void RecordingAShape_data() {
    QTest::addColumn<int>("tool");
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QPointF>("release");
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("y1");
    QTest::addColumn<int>("x2");
    QTest::addColumn<int>("y2");
    // -1 stands for "where the press or release landed", floored.
    QTest::newRow("point at the release")
        << int{kPointTool} << QPointF(10, 10) << QPointF(100, 50) << -1 << -1 << 0 << 0;
    QTest::newRow("box drawn up and left")
        << int{kBoxTool} << QPointF(200, 180) << QPointF(30, 20) << -1 << -1 << -1 << -1;
    QTest::newRow("release left and above")
        << int{kLineTool} << QPointF(50, 60) << QPointF(-40, -3) << -1 << -1 << 0 << 0;
    QTest::newRow("release right and below")
        << int{kFilledBoxTool} << QPointF(50, 60) << QPointF(300, 1000) << -1 << -1 << 255 << 255;
    QTest::newRow("line click without moving")
        << int{kLineTool} << QPointF(77, 88) << QPointF(77, 88) << -1 << -1 << -1 << -1;
  }
  // Command2_9 picks colour 9. The right button records a shape just as the left one does.
  void RecordingAShape() {
    QFETCH(int, tool);
    QFETCH(QPointF, press);
    QFETCH(QPointF, release);
    Open(0);
    Click(QStringLiteral("Command1_%1").arg(tool).toLatin1());
    Click("Command2_9");
    Draw(press.x(), press.y(), release.x(), release.y(), Qt::RightButton);
    const auto [px, py] = FlooredAt(press.x(), press.y());
    const auto [rx, ry] = FlooredAt(release.x(), release.y());
    const auto value = [](int expected, int landed) { return expected == -1 ? landed : expected; };
    const bool point = tool == kPointTool;
    QFETCH(int, x1);
    QFETCH(int, y1);
    QFETCH(int, x2);
    QFETCH(int, y2);
    const SymbolElement& recorded = Buffered(1);
    QCOMPARE(recorded.Kind(), uint8_t(tool + 1));
    QCOMPARE(recorded.Color(), uint8_t{9});
    // A point's X1 and Y1 come from the release; every other tool takes them from the press.
    QCOMPARE(int{recorded.X1()}, value(x1, point ? rx : px));
    QCOMPARE(int{recorded.Y1()}, value(y1, point ? ry : py));
    if (!point) {
      QCOMPARE(int{recorded.X2()}, value(x2, rx));
      QCOMPARE(int{recorded.Y2()}, value(y2, ry));
    }
    // One recorded shape moves NextElement and the bar value from 1 to 2.
    QCOMPARE(editor_->Buffer().NextElement(), 2);
    QCOMPARE(Child<QProgressBar>("ProgressBar1")->value(), 2);
  }

  // A release with no press records nothing. A press at widget (1, 1) lies on the frame, outside
  // the contents rectangle, so it starts nothing either.
  void PressOnTheBorderOrReleaseAloneRecordsNothing() {
    ToolEdit& editor = Open(0);
    QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, CanvasPoint(10, 10));
    QTest::mousePress(Canvas(), Qt::LeftButton, {}, QPoint(1, 1));  // on the sunken border
    QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, CanvasPoint(10, 10));
    QCOMPARE(editor.Buffer().NextElement(), 1);
    // Two buttons: the first release records, the second finds no press.
    QTest::mousePress(Canvas(), Qt::LeftButton, {}, CanvasPoint(10, 10));
    // The right press does not record anything on its own. The right release then records a shape,
    // which leaves no pending press for the left release.
    QTest::mousePress(Canvas(), Qt::RightButton, {}, CanvasPoint(20, 20));
    QTest::mouseRelease(Canvas(), Qt::RightButton, {}, CanvasPoint(30, 30));
    QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, CanvasPoint(40, 40));
    QCOMPARE(editor.Buffer().NextElement(), 2);
  }

  // shapes is how many elements the stored symbol has; next_after is NextElement after one delete;
  // drawn_after is the number of buffer slots before next_after with a nonzero kind. Five shapes
  // load with NextElement 6, and one delete leaves 5 with four drawn. With none or one shape,
  // NextElement stays at 1.
  void DeleteLast_data() {
    QTest::addColumn<int>("shapes");
    QTest::addColumn<int>("next_after");
    QTest::addColumn<int>("drawn_after");
    QTest::newRow("none") << 0 << 1 << 0;
    QTest::newRow("one") << 1 << 1 << 0;
    QTest::newRow("five") << 5 << 5 << 4;
    QTest::newRow("twenty") << 20 << 19 << 18;
  }
  void DeleteLast() {
    QFETCH(int, shapes);
    QFETCH(int, next_after);
    QFETCH(int, drawn_after);
    Symbol symbol = TwentyShapes();
    // Blanking from index shapes on makes loading stop there.
    for (int e = shapes; e < kElementsPerSymbol; ++e)
      symbol[e] = SymbolElement{};
    document_->SetShapes(1, symbol);
    ToolEdit& editor = Open(1);
    Click("Command3");
    QCOMPARE(editor.Buffer().NextElement(), next_after);
    int drawn = 0;
    for (int e = 1; e < next_after; ++e)
      drawn += editor.Buffer().Element(e).Kind() != 0;
    QCOMPARE(drawn, drawn_after);
    if (shapes == 20) {
      // Element 20 stays behind and shows again once a new shape brings the count back.
      QCOMPARE(Buffered(20), TwentyShapes()[19]);
      // The default point tool writes into slot 19, bringing NextElement back to 20. Storing then
      // writes the point as Stored[18] and the untouched line as Stored[19].
      Draw(1, 1, 2, 2);
      QCOMPARE(editor.Buffer().NextElement(), 20);
      Click("Command4");
      QCOMPARE(Stored(1)[19], TwentyShapes()[19]);
      QCOMPARE(Stored(1)[18].Kind(), kPoint);
    }
  }

  // Command6 empties only the buffer; the document changes on Command4, which writes an all-kNone
  // symbol together with the typed label.
  void ClearThenStoreKeepsTheTypedLabel() {
    document_->SetShapes(40, TwentyShapes());
    ToolEdit& editor = Open(40);
    Child<QLineEdit>("Text1")->setText(QStringLiteral("wall"));
    Click("Command6");
    QCOMPARE(editor.Buffer().NextElement(), 1);
    QCOMPARE(document_->Symbols().Shapes(40), TwentyShapes());  // nothing stored yet
    Click("Command4");
    for (const SymbolElement& element : Stored(40))
      QCOMPARE(element.Kind(), kNone);
    QCOMPARE(LabelToText(document_->Symbols().LabelOf(40)), QStringLiteral("wall"));
    QCOMPARE(stores_, 1);
  }

  // Each character arrives as its own key event with Key_unknown and the character as text, as
  // typing would.
  void LongLabelIsCutToTenOnStoring() {
    Open(2);
    QLineEdit* text = Child<QLineEdit>("Text1");
    for (QChar character : QString::fromUtf8("Двенадцатьзн"))
      QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, QString(character), {});
    QCOMPARE(text->text().size(), 12);  // no limit while typing
    Click("Command4");
    QCOMPARE(text->text(), QString::fromUtf8("Двенадцать"));
    QCOMPARE(LabelToText(document_->Symbols().LabelOf(2)), QString::fromUtf8("Двенадцать"));
  }

  // An unchanged store leaves Modified false but still calls the callback, which redraws the
  // palette and preview.
  void StoringMarksModifiedOnlyWhenSomethingChanged() {
    Open(5);
    Click("Command4");
    QCOMPARE(document_->Modified(), false);
    QCOMPARE(stores_, 1);  // the palette and preview are redrawn anyway
    Draw(3, 3, 9, 9);
    Click("Command4");
    QCOMPARE(document_->Modified(), true);
    QCOMPARE(stores_, 2);
  }

  // << at 0 and >> at 255 stay on the same code. Otherwise the code moves by one, as 100 goes to
  // 101 or 99. auto_store sets Check1.
  void MovingBetweenCodes_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("next");
    QTest::addColumn<bool>("auto_store");
    QTest::addColumn<int>("to");
    QTest::newRow("<< at 0, storing") << 0 << false << true << 0;
    QTest::newRow(">> at 255, storing") << 255 << true << true << 255;
    QTest::newRow("<< at 0, not storing") << 0 << false << false << 0;
    QTest::newRow(">> from 100, storing") << 100 << true << true << 101;
    QTest::newRow("<< from 100, not storing") << 100 << false << false << 99;
  }
  void MovingBetweenCodes() {
    QFETCH(int, from);
    QFETCH(bool, next);
    QFETCH(bool, auto_store);
    QFETCH(int, to);
    // The box is stored at the code reached, or at from when there is no move, so a reload shows
    // something other than the drawing.
    document_->SetShapes(to == from ? from : to, MakeSymbol({Element(kBox, 1, 1, 1, 9, 9)}));
    Open(from);
    Child<QCheckBox>("Check1")->setChecked(auto_store);
    // A fresh editor has the point tool, so after clearing and drawing, buffer element 1 holds a
    // point.
    Click("Command6");
    Draw(50, 50, 60, 60);
    Child<QLineEdit>("Text1")->setText(QStringLiteral("x"));
    Click(next ? "Command7_1" : "Command7_0");
    QCOMPARE(int{document_->SelectedCode()}, to);
    QCOMPARE(Child<QLabel>("Label2")->text(), QString::number(to));
    // A point or line at Stored(from)[0] shows that the automatic store ran before the move.
    QCOMPARE(Stored(from)[0].Kind() == kLine || Stored(from)[0].Kind() == kPoint, auto_store);
    QCOMPARE(LabelToText(document_->Symbols().LabelOf(from)) == QStringLiteral("x"), auto_store);
    // The editor shows the symbol of the code it is on now; staying without storing keeps the
    // drawing unstored in the editor.
    if (to != from || auto_store) {
      QCOMPARE(Buffered(1), Stored(to)[0]);
      QCOMPARE(editor_->Buffer().NextElement(), Stored(to)[0].Kind() == 0 ? 1 : 2);
    } else {
      QCOMPARE(Buffered(1).Kind(), kPoint);
    }
  }

  // A slider value v draws lines at k·256/(v+1) for k from 0 to v. At 3, the step is 256/4 = 64,
  // giving 0, 64, 128 and 192. At 0 only the edge line remains.
  void GridLines_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<double>>("lines");
    QTest::newRow("0") << 0 << QList<double>{0};
    QTest::newRow("2") << 2 << QList<double>{0, 256.0 / 3, 512.0 / 3};
    QTest::newRow("3") << 3 << QList<double>{0, 64, 128, 192};
    QList<double> eleven;
    for (int k = 0; k <= 10; ++k)
      eleven << k * 256.0 / 11;
    QTest::newRow("10") << 10 << eleven;
  }
  void GridLines() {
    QFETCH(int, value);
    QFETCH(QList<double>, lines);
    Open(0);
    Child<QSlider>("Slider1")->setValue(value);
    const QImage& image = Canvas()->Surface().Image();
    const int width = image.width();
    const int height = image.height();
    std::set<int> expected_columns;
    std::set<int> expected_rows;
    for (double p : lines) {
      // Converts each user line position to an image pixel with the same floor(p·size/255) scaling
      // the canvas helpers use.
      expected_columns.insert(static_cast<int>(std::floor(p * width / 255)));
      expected_rows.insert(static_cast<int>(std::floor(p * height / 255)));
    }
    // Sampled along user position 30, where none of these grids has a line.
    const int across = 30 * height / 255;
    const int down = 30 * width / 255;
    std::set<int> columns;
    std::set<int> rows;
    for (int x = 0; x < width; ++x) {
      if (image.pixel(x, across) == kGridLineColor)
        columns.insert(x);
    }
    for (int y = 0; y < height; ++y) {
      if (image.pixel(down, y) == kGridLineColor)
        rows.insert(y);
    }
    QCOMPARE(columns, expected_columns);
    QCOMPARE(rows, expected_rows);
  }

  void ToolPreviewShowsTheCurrentToolInItsColour() {
    // Command1_3 picks the filled box and Command2_12 colour 12. The preview's centre takes that
    // colour while its corner keeps the background.
    Open(0);
    Click("Command1_3");
    Click("Command2_12");
    const QImage& preview = Child<SurfaceView>("TOOL")->Surface().Image();
    QCOMPARE(preview.pixel(preview.width() / 2, preview.height() / 2), ColorTable(12));
    QCOMPARE(preview.pixel(1, 1), kCellBackColor);
    // With the point tool, exactly one preview pixel is in colour 12.
    Click("Command1_0");
    int lit = 0;
    for (int y = 0; y < preview.height(); ++y) {
      for (int x = 0; x < preview.width(); ++x)
        lit += preview.pixel(x, y) == ColorTable(12);
    }
    QCOMPARE(lit, 1);
  }

  void EscapeDoesNotClose() {
    ToolEdit& editor = Open(0);
    QTest::keyClick(&editor, Qt::Key_Escape);
    QVERIFY(editor.isVisible());
  }

  // "Закрыть" hides the window and keeps its settings; the close box destroys it without storing,
  // and the next opening starts afresh.
  void CloseButtonKeepsTheWindowCloseBoxDestroysIt() {
    // OpenSymbolEditor fills this pointer. Each WhenModalOpens callback runs inside the modal
    // loop, and OpenSymbolEditor returns when that loop ends.
    QPointer<ToolEdit> editor;
    document_->SetSelectedCode(9);
    testing::WhenModalOpens([](QWidget* window) {
      auto* edit = qobject_cast<ToolEdit*>(window);
      QTest::mouseClick(edit->findChild<QPushButton*>(QStringLiteral("Command1_2")),
                        Qt::LeftButton);
      QTest::mouseClick(edit->findChild<QPushButton*>(QStringLiteral("Command2_4")),
                        Qt::LeftButton);
      edit->findChild<QSlider*>(QStringLiteral("Slider1"))->setValue(7);
      auto* canvas = edit->findChild<SurfaceView*>(QStringLiteral("TE"));
      // Raw widget points, not CanvasPoint, since the callback has no access to the fixture's
      // editor.
      QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(30, 30));
      QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(90, 90));
      QTest::mouseClick(edit->findChild<QPushButton*>(QStringLiteral("Command5")), Qt::LeftButton);
    });
    // Command5 only hides the window. With Check1 on by default, the box is stored at code 9 and
    // the editor keeps tool kind 3.
    OpenSymbolEditor(editor, *document_, {}, nullptr);
    QVERIFY(!editor.isNull());
    QVERIFY(!editor->isVisible());
    QCOMPARE(Stored(9)[0].Kind(), kBox);  // auto-store on "Закрыть"
    QCOMPARE(editor->CurrentKind(), uint8_t{3});

    // The second opening reuses the hidden editor, so the tool, colour 4 and grid value 7 carry
    // over.
    document_->SetSelectedCode(10);
    testing::WhenModalOpens([this](QWidget* window) {
      auto* edit = qobject_cast<ToolEdit*>(window);
      QCOMPARE(edit->CurrentKind(), uint8_t{3});
      QCOMPARE(edit->CurrentColor(), uint8_t{4});
      QCOMPARE(edit->findChild<QSlider*>(QStringLiteral("Slider1"))->value(), 7);
      auto* canvas = edit->findChild<SurfaceView*>(QStringLiteral("TE"));
      QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(30, 30));
      QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(90, 90));
      // The close box stores nothing: code 10 is still empty inside the loop and after it, and the
      // editor is destroyed, nulling the pointer.
      edit->close();  // the title-bar close box
      QCOMPARE(Stored(10)[0].Kind(), kNone);
    });
    OpenSymbolEditor(editor, *document_, {}, nullptr);
    QVERIFY(editor.isNull());
    QCOMPARE(Stored(10)[0].Kind(), kNone);

    // With the old editor gone, the third opening builds a new one with the default tool, colour
    // and grid, and Check1 checked.
    testing::WhenModalOpens([](QWidget* window) {
      auto* edit = qobject_cast<ToolEdit*>(window);
      QCOMPARE(edit->CurrentKind(), uint8_t{1});
      QCOMPARE(edit->CurrentColor(), uint8_t{15});
      QCOMPARE(edit->findChild<QSlider*>(QStringLiteral("Slider1"))->value(), 0);
      QVERIFY(edit->findChild<QCheckBox*>(QStringLiteral("Check1"))->isChecked());
      edit->close();
    });
    OpenSymbolEditor(editor, *document_, {}, nullptr);
    QVERIFY(editor.isNull());
  }
};

}  // namespace kletko

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(kletko::ToolEditTest)
#include "tool_edit_test.moc"
