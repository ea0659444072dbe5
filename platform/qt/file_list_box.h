// A list of the files of one folder that match one mask: multiple selection, one focused entry,
// a change notification after each re-read and after a click that moves the focused entry, and
// dragging of its selection to a partner list.
#pragma once

#include <QByteArray>
#include <QListView>
#include <QPoint>
#include <functional>
#include <string>
#include <vector>

#include "platform/index/name_list.h"

class QMimeData;

namespace platform {

class FolderIndex;
class FileNameModel;

class FileListBox : public QListView {
  Q_OBJECT

 public:
  FileListBox(std::string folder, std::string mask, QWidget* parent = nullptr);
  ~FileListBox() override;

  const std::string& folder() const { return folder_; }
  const std::string& mask() const { return mask_; }

  // Reads the folder again: the entries are replaced, every selection is lost and listChange is
  // raised. A folder that cannot be read raises its file error and the entries stay.
  void reread();
  // The same from a scan of this list's folder already made, so that several lists bound to one
  // folder share one read of it.
  void reread(const FolderIndex& scan);
  // Reads the entries again from a scan made because the folder changed behind the program's
  // back: the selection, the focused entry and the top entry in view stay on every entry that is
  // still there. A list that reads as it did stays untouched and raises nothing, so that files
  // of other kinds coming and going (a set saved into the folder) leave it alone. True when the
  // entries changed.
  bool follow(const FolderIndex& scan);

  int count() const;
  // The entries, spelled as the file system spells them.
  const NameList& names() const;
  // One flag an entry.
  std::vector<bool> selection() const;
  bool isSelected(int row) const;
  void setSelected(int row, bool selected);
  // Adds these rows, in rising order, to the selection in one step.
  void selectRows(const std::vector<int>& rows);
  // The focused entry's row, or -1.
  int focusedRow() const;
  void setFocusedRow(int row);
  // The folder joined with the focused entry when that entry is selected; else empty.
  std::string fileName() const;

  // Decides whether a drag that comes from source may be dropped here. Without a handler the
  // list accepts nothing.
  void setDragOverHandler(std::function<bool(const FileListBox& source)> handler);
  // Decides whether files dragged from outside the program (a file manager's URLs) may be
  // dropped here. Without a handler the list takes none.
  void setFileDropHandler(std::function<bool()> accepts);
  // The data a drag of this list's selection carries; the caller owns it.
  QMimeData* createDragData() const;
  // The list a drag's data came from, while that list exists; else nullptr.
  static FileListBox* dragSourceOf(const QMimeData* data);

 signals:
  // A left press on an entry, or one that changed the selection or the focused entry, or a
  // keystroke that did; and the end of a left-button gesture that changed them after its press
  // (Qt clears or extends the selection as the mouse moves or is released), so that every change
  // by mouse is reported too. Other buttons select nothing and raise nothing, and neither does
  // the focused entry Qt sets when the list gains the focus.
  void listClick();
  // After each re-read, and after a listClick that moved the focused entry.
  void listChange();
  void listDblClick();
  // An accepted drop, delivered once the drag has ended.
  void listDragDrop(platform::FileListBox* source);
  // A drag of the selection begins.
  void dragStarted();
  // Files from outside the program were dropped, delivered once the drag has ended: their paths
  // in the bytes the programs keep names in.
  void filesDropped(std::vector<std::string> paths);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void fill(NameList names);
  // Replaces the entries without a word to anyone.
  void replaceEntries(NameList names);
  // Selects the rows of these names, focuses the row of focusedName and brings topName to the top
  // of the view, where they are listed.
  void restoreView(const std::vector<std::string_view>& selectedNames, std::string_view focusedName,
                   std::string_view topName);
  // True when the entry's name is wider than its row shows.
  bool isElided(const QModelIndex& index) const;
  void raiseClick();
  bool acceptsDrop(const QMimeData* data) const;
  bool acceptsFiles(const QMimeData* data) const;
  void armDrag(QPoint at);
  void beginSelectionDrag();

  std::string folder_;
  std::string mask_;
  FileNameModel* model_;
  QByteArray dragToken_;
  std::function<bool(const FileListBox&)> dragOverHandler_;
  std::function<bool()> fileDropHandler_;
  int lastFocusedRow_ = -1;
  // The selection or the focused entry changed since the last listClick.
  bool changedSinceClick_ = false;
  // A left press was taken and its release is still to come.
  bool leftGesture_ = false;
  bool dragArmed_ = false;
  bool pressSwallowed_ = false;
  QPoint pressPosition_;
};

}  // namespace platform
