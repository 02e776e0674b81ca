// The program's one window: ten number boxes, three captions, five buttons, and its surface as
// the print area. It provides the drill's DrillView; Command1 runs a whole drill inside its
// click handler, waiting for the pupil only in modal dialogs.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <string>

#include "drill/drill.h"
#include "drill/random_source.h"
#include "window/print_area.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quiz {

class Form1 : public QWidget, public drill::DrillView {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 1094;
  static constexpr int kClientHeight = 828;

  explicit Form1(drill::RandomSource& generator, QWidget* parent = nullptr);

  void SetBoxText(drill::Box box, const std::string& text) override;
  std::string GetBoxText(drill::Box box) const override;
  void PrintText(const std::string& text) override;
  void PrintLine(const std::string& text) override;
  void PrintLabelAndNumber(const std::string& label, int number) override;
  void EndLine() override;
  std::string AskText(const std::string& prompt, const std::string& title) override;
  bool AskYesNo(const std::string& question, const std::string& title) override;

  // Erases everything printed and puts the print position back at the top-left corner.
  void ClearPrintArea();

  const PrintArea& Printed() const { return print_area_; }
  bool DrillRunning() const { return drill_running_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void ConnectButtons();
  QPushButton* AddButton(const char* name, const QString& caption, const QRect& geometry,
                         const QFont& font);
  QLineEdit* AddBox(drill::Box box, const QRect& geometry);
  QLabel* AddCaption(const char* name, const QString& caption, const QRect& geometry);
  QLineEdit* BoxWidget(drill::Box box) const;

  void RunDrill();
  void PrintRule();
  void PrintAuthor();
  void PrintWebsite();
  void Print(const QString& text);

  drill::RandomSource& generator_;
  PrintArea print_area_;
  bool drill_running_ = false;
  std::array<QLineEdit*, drill::kAllBoxes.size()> boxes_{};
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command3_ = nullptr;
  QPushButton* command4_ = nullptr;
  QPushButton* command5_ = nullptr;
};

}  // namespace quiz
