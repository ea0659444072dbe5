// The patcher's one window: the version check and the patch of "race.bin" behind three
// buttons, with the outcome of each shown in the label below it.
#pragma once

#include <QWidget>
#include <string>
#include <string_view>

#include "gridfill/game_patch.h"
#include "platform/errors/handler_guard.h"
#include "platform/qt/start_up.h"
#include "platform/qt/widget_message_boxes.h"

class QLabel;
class QPushButton;

namespace gridfill {

// The program's title: the task bar's and the error box's caption.
inline constexpr std::string_view kProgramTitle = "Gridfill";
// What the check and the patch report below their buttons.
inline constexpr char kCorrectVersionText[] = "Correct version of race.bin! Click Apply patch!";
inline constexpr char kWrongVersionText[] = "Wrong version of race.bin! Aborting! Click Exit!";
inline constexpr char kPatchedText[] = "Congratulations! Race.bin successfully patched!";

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // gameFolder holds "race.bin"; empty means the working folder at the time of each click.
  explicit TForm1(std::string gameFolder = {}, QWidget* parent = nullptr);
  // The same, with the start-up (FormCreate) left to startUp() when asked.
  TForm1(std::string gameFolder, platform::StartUp when, QWidget* parent = nullptr);

  // Runs the start-up; once.
  void startUp();

  QLabel* Label1;        // the title "Gridfill"
  QLabel* Label2;        // "a patch for Viper Racing"
  QLabel* Label3;        // what the patch does
  QLabel* Label4;        // the one version the patch fits
  QPushButton* Button1;  // Check version!
  QLabel* Label5;        // the version check's result
  QPushButton* Button2;  // Apply patch!
  QLabel* Label6;        // the patch's result
  QPushButton* Button3;  // Exit
  QLabel* Label7;        // the freeware and contact line

  void FormCreate();
  void Button1Click();
  void Button3Click();
  void Button2Click();

 private:
  // The controls as the layout table places them (patcher_window_layout.cpp).
  void createControls();
  void showVersion(VersionCheckResult result);

  std::string gameFolder_;
  platform::WidgetMessageBoxes boxes_;
  platform::HandlerGuard guard_{kProgramTitle, boxes_};
  bool started_ = false;
};

}  // namespace gridfill
