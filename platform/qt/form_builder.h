// A window's controls made from its layout table: one row a control, with its place, caption,
// hint, font, colours and first state. Both programs' windows are built this way, and so is
// anything that must look like them, such as the start-up benchmark's replica window.
#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/qt/window_scaffold.h"

namespace platform {

enum class ControlKind {
  Label,     // one centred line of plain text that keeps its size
  Button,    // a push button; "&" marks its accelerator
  Picture,   // a PictureView
  List,      // a single-selection list of lines the window fills
  FileList,  // a FileListBox of the window's folder
};

// A font of the layout; an empty family stands for the window's own font.
struct LayoutFontChoice {
  QString family;
  int pixelSize = 0;
  FontFace face = FontFace::Regular;
};

struct FormRow {
  QString name{};  // the control's name on the form: "Label1", "Button2", "Image1" ...
  ControlKind kind = ControlKind::Label;
  QRect geometry{};
  QString caption{};  // labels and buttons
  QString hint{};     // the tool tip; none when empty
  LayoutFontChoice font{};
  std::optional<QColor> textColour{};
  // Only a label with a colour of its own fills its background: an opaque label would paint over
  // the letters of a neighbour it overlaps.
  std::optional<QColor> background{};
  bool offered = true;  // shown and enabled from the start
  // The longest texts the window puts in a label later: its font is fitted to them as well.
  QStringList laterTexts{};
  std::string mask{};  // a file list's: the names it lists
};

struct FormLayout {
  QSize clientSize;
  QString caption;
  LayoutFontChoice font;
  // In the order the controls are made, which is the order they lie in, the later over the
  // earlier, and the order the focus moves through those that take it.
  std::vector<FormRow> rows;
};

// Gives the window its fixed frame, its caption, its look and its font, and makes every row's
// control on it; file lists list the given folder.
void buildForm(QWidget& window, const FormLayout& layout, const std::string& folder = {});

// The control that the row of that name made, or nullptr when no row of that name made one of
// that type.
template <typename Control>
Control* formControl(const QWidget& window, const QString& name) {
  return window.findChild<Control*>(name, Qt::FindDirectChildrenOnly);
}

// In a member function of a window built from a layout: the member takes the control that the
// row of the member's own name made.
#define TAKE_FORM_CONTROL(member) \
  member = platform::formControl<std::remove_pointer_t<decltype(member)>>(*this, #member)

}  // namespace platform
