// The car manager's window: both car lists with their counts, the car picture, the car-limit
// indicator and the buttons, with every event wired to the car folder's rules.
#pragma once

#include <QFont>
#include <QPointer>
#include <QWidget>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "paddock/car_folder.h"
#include "paddock/undo_journal.h"
#include "paddock/window/glance/glance_host.h"
#include "platform/errors/handler_guard.h"
#include "platform/qt/start_up.h"
#include "platform/qt/widget_message_boxes.h"

class QAction;
class QFileSystemWatcher;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace platform {
class Progress;
class FileListBox;
class FolderIndex;
class PictureView;
}  // namespace platform

namespace paddock {

struct ReviewLook;
namespace packs {
struct InstallReport;
}  // namespace packs

class CarsAtAGlance;

// The program's title: the task bar text and the caption of the error box.
inline constexpr std::string_view kProgramTitle = "Paddock";
inline constexpr std::string_view kWindowCaption = "Paddock - the car management program for Viper";
inline constexpr std::string_view kNoCarSelected = "no car selected";

// What a file dialog of the window is set up with; the dialog opens when it is needed.
struct FileDialogSettings {
  std::string_view title;
  std::string_view filter;  // "description|pattern"
  std::string_view defaultExtension;
  bool mustExist;
};

class TForm1 : public QWidget, private GlanceHost {
  Q_OBJECT

 public:
  // Builds the window on the car folder (the working folder when empty), reads both lists and
  // runs the start-up sequence. Failures are reported in the error box; the window is built
  // all the same.
  explicit TForm1(std::string carFolder = {}, QWidget* parent = nullptr);
  // The same, with the reading and the start-up sequence left to startUp() when asked.
  TForm1(std::string carFolder, platform::StartUp when, QWidget* parent = nullptr);
  ~TForm1() override;

  // Reads both lists, runs the start-up sequence and begins to follow the car folder; once.
  void startUp();

  QLabel* Label1;                 // the title banner
  QLabel* Label2;                 // the version line under it
  QLabel* Label3;                 // "to activate" under the inactive count
  QLabel* Label4;                 // "to deactivate" under the active count
  QLabel* Label5;                 // the selected car's name, a set's name or the conflict alarm
  QLabel* Label6;                 // the count of inactive cars
  QLabel* Label7;                 // the count of active cars
  QLabel* Label8;                 // the car-limit indicator beside the active list
  platform::PictureView* Image1;  // the selected car's picture
  platform::FileListBox* FileListBox1;  // the inactive cars ("*.cat")
  platform::FileListBox* FileListBox2;  // the active cars ("*.car")
  QListWidget* ListBox1;                // a loaded set's lines while it is in review
  QPushButton* Button1;                 // Exit
  QPushButton* Button2;                 // Activate the inactive list's selection
  QPushButton* Button3;                 // Deactivate the active list's selection
  QPushButton* Button4;                 // Load a set
  QPushButton* Button5;                 // Save the active cars as a set
  QPushButton* Button6;                 // OK, load the set in review
  QPushButton* Button7;                 // Cancel the set in review
  QPushButton* Button8;                 // Deactivate all
  QPushButton* Button9;                 // start Rimwright, when it is present
  QPushButton* Button10;                // start Lapsmith, when it is present
  static constexpr FileDialogSettings OpenDialog1{"Select a car set!", "Viper Car Sets|*.set", "",
                                                  true};
  static constexpr FileDialogSettings SaveDialog1{"Save this set!", "Viper Car Set|*.set", "set",
                                                  false};

  // Event handlers.
  void FormCreate();
  void FormCloseQuery(bool& canClose);
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click();
  void Button10Click();
  void FileListBox1Click();
  void FileListBox2Click();
  void FileListBox1Change();
  void FileListBox2Change();
  void FileListBox1DblClick();
  void FileListBox2DblClick();
  bool FileListBox1DragOver(const platform::FileListBox& source) const;
  bool FileListBox2DragOver(const platform::FileListBox& source) const;
  void FileListBox1DragDrop();
  void FileListBox2DragDrop();
  void Image1Click();

  // Cars from downloads (main_window_packs.cpp): the dropped or chosen files, folders and
  // archives reviewed and installed into the state of the list they were dropped on.
  void addCars(const std::vector<std::string>& paths, CarState state);
  void addCarsFromDialog(CarState state);
  // Files named on the command line (or passed by the desktop launcher): car packs to review and
  // install as inactive cars, under the guard as every handler runs.
  void openFiles(const std::vector<std::string>& paths);

  // The list's selected cars to the trash, each with its picture (main_window_trash.cpp): the
  // lists' "Move to trash" and the Delete key.
  void moveToTrash(platform::FileListBox& list);
  // Takes back the program's last action of this run (main_window_undo.cpp): the lists' "Undo
  // ..." and Ctrl+Z.
  void undoLastAction();
  // The "Cars at a glance" window beside this one (main_window_glance.cpp): opened, or raised
  // when it is open already; nullptr while it is closed.
  void openCarsAtAGlance();
  CarsAtAGlance* carsAtAGlance() const;

 signals:
  // The car lists changed: read as new (the start-up, a move, a set's apply, an install) or
  // following the folder. Raised once both lists have changed, after their own notifications.
  void carListsChanged();

 private:
  // What the cars-at-a-glance window asks of this one (main_window_glance.cpp).
  void wireGlance();
  const platform::FolderIndex* glanceIndex() const override;
  const platform::NameList& glanceCars(CarState state) const override;
  std::string glanceMovesLocked() const override;
  void glanceMove(CarState from, const std::vector<std::string>& names,
                  platform::MessageBoxes& boxes) override;
  QString glanceLimitHint() const override;
  char glanceDecimalSeparator() const override { return decimalSeparator_; }
  std::string glanceRemovalLocked() const override;
  void glanceMoveToTrash(const std::vector<std::string>& names,
                         platform::MessageBoxes& boxes) override;
  std::string glanceUndoText() const override;
  bool glanceCanUndo() const override;
  void glanceUndo(platform::MessageBoxes& boxes) override;

  void closeEvent(QCloseEvent* event) override;
  // A change of the user's regional settings brings a new decimal separator.
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // What bringing the lists up to date with the car folder does to the player's selection.
  enum class Selection {
    // Both lists are read as new, the inactive one first: the selection is lost and each raises
    // its change notification. After a move, each half of a set's apply and an install.
    Lost,
    // The lists follow the folder: the selection, the focused entry and the top entry in view
    // stay on every car still there, and a list that reads as it did stays untouched. When the
    // folder changed behind the program's back: the watcher's notice, a set's test, a drop.
    Kept,
  };
  // The one way the window comes up to date with the car folder, and the one place where its
  // lists change after they were first read: the folder is read again only when it changed since
  // the window last read it (the program's own renames count, as the read confirms them), then
  // the lists are brought up to date from that read as the selection asks. Gives the index they
  // were read from.
  platform::FolderIndex& updateListsFromCarFolder(Selection selection);
  // The selection preview: the picture and name of the list's focused, selected car.
  void previewSelection(const platform::FileListBox& list);
  void showCountCaptions();
  void updateLimitIndicator();
  void showPicture(std::string_view name);
  // Shows each sibling tool's button when its program is present in the scan of the car folder.
  void offerPresentTools(const platform::FolderIndex& scan);
  // The index the lists were read from; when no read of the folder has succeeded yet, the folder
  // is read now and the lists with it.
  platform::FolderIndex& carFolderIndex();
  // A change made behind the program's back brings one update of the lists a moment later,
  // however many files it touched; the program's own renames, read already, bring none.
  void watchCarFolder();
  // Locks the window for a car found in both states; the lock lasts until the program ends.
  void enterConflictLock(const Conflict& conflict);
  // Label5 names a car, a set or a conflict; the name is kept as the bytes it came as, for the
  // picture's click to read that very file.
  void showLabel5(std::string text);
  // Label5 as an alarm on red, and back on the button face.
  void showLabel5Alarm(const std::string& text);
  void clearLabel5Alarm();

  // The controls as the layout table places them (main_window_layout.cpp).
  void createControls();
  // In tab order, which is also the order an accelerator shared by two buttons picks them in.
  std::vector<QPushButton*> buttonsInTabOrder() const;
  void wireEvents();
  // File drops from outside and the lists' "Add cars..." menu.
  void wirePackDrops();
  bool packDropsAllowed() const;
  ReviewLook reviewLook();
  // "Move to trash" and "Undo ..." in the lists' menu, with the Delete key and Ctrl+Z.
  void wireTrashAndUndo();
  void updateTrashAndUndoActions();
  // The cars (names as the lists spell them) to the trash, each with its picture, and the last
  // action taken back, the boxes shown in the window that asked.
  void moveCarsToTrash(const std::vector<std::string>& cars, platform::MessageBoxes& boxes);
  void undoLastAction(platform::MessageBoxes& boxes);
  // What undo takes back: the renames of a move ("activating 3 cars"), of another action named
  // whole, and the cars an install wrote or put in the place of older ones.
  void recordMoves(std::string_view verb, const std::vector<CarRename>& done);
  void recordRenames(std::string action, const std::vector<CarRename>& done);
  void recordInstall(const packs::InstallReport& report);
  void selectInstalledCars(const std::vector<std::string>& names, CarState state);
  // Set review: the set's lines for approval, with the buttons that would change the cars
  // disabled; and back to the normal state.
  void enterSetReview();
  void leaveSetReview(std::initializer_list<QWidget*> reviewControls);
  // Reads, shows and tests a set; false when the player cancelled.
  bool loadSet(const std::string& path, platform::Progress& progress);
  bool showSetLines(platform::Progress& progress);
  // The buttons that would change the cars or leave the window while a set is in review.
  std::array<QPushButton*, 8> buttonsLockedInReview() const;
  // Shows and enables a control, or disables and hides it.
  static void offer(QWidget* control, bool offered);
  // The user's decimal separator, for the figures of the picture's click.
  void readDecimalSeparator();

  platform::WidgetMessageBoxes boxes_;
  platform::HandlerGuard guard_{kProgramTitle, boxes_};
  // The index the lists were last read from: moves, the re-reads after them and the selection
  // preview use it instead of reading the whole folder again.
  std::unique_ptr<platform::FolderIndex> index_;
  QFileSystemWatcher* folderWatcher_ = nullptr;
  QTimer* followTimer_ = nullptr;
  // While a drop or a set's load runs, its progress lets the window handle events: the lists
  // follow the folder only once it has ended, as it brings them up to date itself, and a follow
  // in its midst would read the folder for nothing (a drop's new cars arrive as a stream of
  // notices) and change the lists under it.
  bool followDeferred_ = false;
  std::string label5Text_{kNoCarSelected};
  // Label5's font as laid out, which each new text is fitted from.
  QFont label5Font_;
  // The lines of the set in review, as the set file spells them; ListBox1 shows them.
  std::vector<std::string> setLines_;
  char decimalSeparator_ = '.';
  // The program's own actions of this run, for undo.
  UndoJournal journal_;
  QAction* undoAction_ = nullptr;
  bool started_ = false;
  QPointer<QWidget> glance_;  // the CarsAtAGlance while it is open
};

}  // namespace paddock
